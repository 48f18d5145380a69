/*
 * Builds a QFont from a plain description, sized in pixels rather than points.
 */
#include "WindowFonts.h"

namespace brikon {

QFont MakeFont(const FontSpec& spec) {
    QStringList families;
    // The list ends at a null entry; a null list gives no families.
    for (const char* const* family = spec.Families; family != nullptr && *family != nullptr; ++family) {
        families << QString::fromLatin1(*family);
    }
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(spec.PixelHeight);
    font.setBold(spec.Bold);
    font.setUnderline(spec.Underline);
    return font;
}

}  // namespace brikon
