#include "ui/WindowFonts.h"

namespace brikon {

QFont MakeFont(const FontSpec& look) {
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
