#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>

#include <optional>

class QMimeData;

namespace brikon {

// The message goes out with CR LF line breaks, so its limit counts each break
// as the two characters the site receives. A break is whatever the edit makes
// one of: CR LF, a lone CR or LF, and the Unicode line and paragraph separators.
qsizetype MessageLength(QStringView text);

// How many leading characters of `text` fit in `room` places as MessageLength
// counts them; a surrogate pair or a CR LF goes whole or not at all.
qsizetype FittingLength(QStringView text, qsizetype room);

// The message field: holds at most MaxLength characters as MessageLength
// counts them, whatever inserts them (typing, paste, drop, input method). What
// does not fit is cut from the end of the inserted text, so a paste keeps the
// part that fits and a key that would overflow does nothing.
class LimitedMessageEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LimitedMessageEdit(QWidget* parent = nullptr);

    void SetMaxLength(qsizetype limit);

protected:
    // A paste is cut before it is inserted: the edit would otherwise lay out
    // all of a huge clipboard only to have most of it removed again.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void CutOverflow(int position, int added);

    std::optional<qsizetype> MaxLength{};
};

}  // namespace brikon
