#pragma once

#include <QFont>
#include <QStringList>

namespace brikon {

// The window was laid out with Windows fonts at 96 dpi. Where they are missing
// the program's own Liberation Sans stands in: close enough in width that every
// text fits the place it was laid out for, and the same on every machine. The
// pixel heights stay as designed.
struct FontSpec {
    const char* const* Families{nullptr};
    int PixelHeight{0};
    bool Bold{false};
    bool Underline{false};
};

inline constexpr const char* SansSerifFamilies[] = {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans",
                                                    nullptr};
inline constexpr const char* TahomaFamilies[] = {"Tahoma", "Liberation Sans", nullptr};

inline constexpr FontSpec WindowFont{SansSerifFamilies, 11, false, false};
inline constexpr FontSpec CounterFont{SansSerifFamilies, 16, true, false};
inline constexpr FontSpec LinkFont{TahomaFamilies, 12, true, true};

// The font of that look; the program's own fonts are made known to Qt at the first call.
QFont MakeFont(const FontSpec& look);

}  // namespace brikon
