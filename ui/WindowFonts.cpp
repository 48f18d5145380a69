#include "ui/WindowFonts.h"

#include "resources/Fonts.h"
#include "resources/ProgramResource.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace brikon {
namespace {

// A font that cannot be loaded leaves its family to the system's fonts. The
// font database reads the files where they lie in the program rather than
// from a copy of some 800 KB made at every start.
bool LoadBundledFonts() {
    bool loaded = true;
    for (const char* file : BundledFontFiles) {
        loaded = QFontDatabase::addApplicationFontFromData(ProgramResourceBytes(file)) >= 0 && loaded;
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

QFont MakeFont(const forms::FontLook& look) {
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
