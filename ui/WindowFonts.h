#pragma once

#include <QFont>
#include <QStringList>

namespace brikon {

// The window was laid out with Windows fonts at 96 dpi; where they are missing
// the fallbacks keep the metrics close, and the pixel heights stay as designed.
struct FontSpec {
    const char* const* Families{nullptr};
    int PixelHeight{0};
    bool Bold{false};
    bool Underline{false};
};

// The fallbacks are about as wide as the fonts they stand for, so texts fit the
// places they were laid out for; DejaVu Sans, wider, comes last.
inline constexpr const char* SansSerifFamilies[] = {
    "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans", nullptr};
inline constexpr const char* TahomaFamilies[] = {
    "Tahoma", "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans", nullptr};

inline constexpr FontSpec WindowFont{SansSerifFamilies, 11, false, false};
inline constexpr FontSpec CounterFont{SansSerifFamilies, 16, true, false};
inline constexpr FontSpec LinkFont{TahomaFamilies, 12, true, true};

QFont MakeFont(const FontSpec& look);

}  // namespace brikon
