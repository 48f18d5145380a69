#include "ui/WindowFonts.h"

#include "resources/Fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

namespace brikon {
namespace {

// The font files lie in the program as they are: the font database reads them
// there rather than from a copy of some 800 KB made at every start.
QByteArray FontData(const char* file) {
    const QResource resource(QString::fromLatin1(file));
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}

// A font that cannot be loaded leaves its family to the system's fonts.
bool LoadBundledFonts() {
    bool loaded = true;
    for (const char* file : BundledFontFiles) {
        loaded = QFontDatabase::addApplicationFontFromData(FontData(file)) >= 0 && loaded;
    }
    return loaded;
}

}  // namespace

QFont MakeFont(const FontSpec& look) {
    [[maybe_unused]] static const bool BundledFontsLoaded = LoadBundledFonts();
    QStringList families;
    for (const char* const* family = look.Families; family != nullptr && *family != nullptr; ++family) {
        families << QString::fromLatin1(*family);
    }
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(look.PixelHeight);
    font.setBold(look.Bold);
    font.setUnderline(look.Underline);
    return font;
}

}  // namespace brikon
