#pragma once

#include "forms/FormLayout.h"

namespace brikon::forms {

// Where the designed Windows fonts are missing, the program's own Liberation
// Sans stands in: close enough in width that every text fits the place it was
// laid out for. The pixel heights stay as designed.
inline constexpr const char* SansSerifFamilies[] = {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans",
                                                    nullptr};
inline constexpr const char* TahomaFamilies[] = {"Tahoma", "Liberation Sans", nullptr};

inline constexpr FontLook WindowFont{SansSerifFamilies, 11, false, false};
inline constexpr FontLook CounterFont{SansSerifFamilies, 16, true, false};
inline constexpr FontLook LinkFont{TahomaFamilies, 12, true, true};
inline constexpr FontLook DialogFont{TahomaFamilies, 11, false, false};
inline constexpr FontLook HeadingFont{TahomaFamilies, 15, true, false};

}  // namespace brikon::forms
