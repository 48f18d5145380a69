#pragma once

#include <QString>

class QLineEdit;

namespace brikon {

// The name as one line: every control character (line breaks, tabs, ...) and
// Unicode line or paragraph separator becomes a blank, one for one, as a
// single-line edit already shows them.
QString AsOneLine(QString text);

// Keeps the name field one line of text whatever puts text into it: paste,
// drop, input method or code. Blanks replace the breaks one for one, so the
// field's character limit counts the text as it ends up.
void KeepOnOneLine(QLineEdit& edit);

}  // namespace brikon
