#include "ui/WindowFonts.h"

#include "resources/Fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

#include <algorithm>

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

// Qt asks fontconfig about every family of a font that it cannot find, at a
// millisecond or so each while the window is laid out; a family the machine
// does not have is better left out of the font beforehand. Where several
// foundries make a family, Qt lists it once per foundry as "Family [Foundry]".
bool Installed(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    const QString qualified = family + QStringLiteral(" [");
    return std::any_of(installed.begin(), installed.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0 || name.startsWith(qualified, Qt::CaseInsensitive);
    });
}

}  // namespace

QFont MakeFont(const FontSpec& look) {
    [[maybe_unused]] static const bool BundledFontsLoaded = LoadBundledFonts();
    QStringList families;
    for (const char* const* family = look.Families; family != nullptr && *family != nullptr; ++family) {
        const QString name = QString::fromLatin1(*family);
        if (name == QLatin1String(BundledFontFamily) || Installed(name)) {
            families << name;
        }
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
