#pragma once

#include <QString>

class QPlainTextEdit;

namespace brikon {

// The message goes out with CR LF line breaks, so its limit counts each break
// as the two characters the site receives.
qsizetype MessageLength(const QString& plainText);

// Keeps the edit's text within `limit` (as MessageLength counts it) whatever
// inserts it: typing, paste, drop or input method. What does not fit is cut
// from the end of the inserted text, so a paste keeps the part that fits and a
// key that would overflow does nothing.
void LimitMessageLength(QPlainTextEdit& edit, qsizetype limit);

}  // namespace brikon
