/*
 * Loads the background and the tile pictures, checking each one's size before it is stored. The
 * first failure throws, so a caller never gets a partly filled set.
 */
#include "resources/Pictures.h"
#include "window/ProgramPicture.h"
#include "window/WellRenderer.h"

#include <stdexcept>
#include <string>

namespace brikon {

namespace {

QImage LoadPicture(const char* path, QSize size) {
    QImage picture = LoadProgramPicture(path);
    if (picture.size() != size) {
        throw std::runtime_error(std::string("The picture ") + path + " has the wrong size");
    }
    return picture;
}

}  // namespace

WellPictures LoadWellPictures() {
    WellPictures pictures;
    pictures.Background = LoadPicture(WellBackgroundPicture, BackgroundPictureSize);
    for (std::size_t type = 0; type < pictures.Tiles.size(); ++type) {
        // The index is the piece type, so TilePictures must keep the order of the types.
        pictures.Tiles[type] = LoadPicture(TilePictures[type], TilePictureSize);
    }
    return pictures;
}

}  // namespace brikon
