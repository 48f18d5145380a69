#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>

#include <optional>

class QMimeData;

namespace brikon {

// The message's length and what fits of a text in the room left, as
// dialog/MessageLength.h counts them (a line break is the two characters the
// site receives), for Qt's strings.
qsizetype MessageLength(QStringView text);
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
