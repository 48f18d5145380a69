/*
 * Turns the single argument into an existing folder, has the pictures written there and prints the
 * path of each file, one per line. The exit code is 0 on success, 1 when the folder or a picture
 * fails, and 2 for a wrong argument count.
 */
#include "resources/generator/PictureSet.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

// Draws the game's pictures from code into a folder: brikon_picture_generator <folder>
int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: brikon_picture_generator <folder>\n");
        return 2;
    }
    try {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        // WritePictures needs an existing folder; mkpath creates missing parents too and also
        // succeeds when the folder is already there.
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "brikon_picture_generator: cannot create the folder %s\n", argv[1]);
            return 1;
        }
        for (const QString& name : brikon::WritePictures(folder)) {
            std::printf("%s\n", qPrintable(QDir(folder).filePath(name)));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brikon_picture_generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
