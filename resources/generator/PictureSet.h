#pragma once

#include <QString>
#include <QStringList>

namespace brikon {

// Draws every picture the game carries and writes each into its own file in `folder`, which must
// exist. Returns the file names written; throws std::runtime_error naming the file that failed.
QStringList WritePictures(const QString& folder);

}  // namespace brikon
