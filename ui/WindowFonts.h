#pragma once

#include "forms/Fonts.h"
#include "forms/FormLayout.h"

#include <QFont>

namespace brikon {

// The font of that look: the first of its families the machine has, the
// program's own Liberation Sans in any case, at the look's pixel height. The
// program's own fonts are made known to Qt at the first call.
QFont MakeFont(const forms::FontLook& look);

}  // namespace brikon
