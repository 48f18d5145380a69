#include "ui/WindowFonts.h"

#include "resources/Fonts.h"

#include <QFontDatabase>

namespace brikon {
namespace {

// A font that cannot be loaded leaves its family to the system's fonts.
bool LoadBundledFonts() {
    bool loaded = true;
    for (const char* file : BundledFontFiles) {
        loaded = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 && loaded;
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
