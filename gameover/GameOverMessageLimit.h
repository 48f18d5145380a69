#pragma once

#include <QPlainTextEdit>

#include <optional>

class QMimeData;

namespace brikon {

// The message field: holds at most MaxLength characters as dialog/MessageLength.h
// counts them (a line break is the two characters the site receives), whatever
// inserts them (typing, paste, drop, input method). What does not fit is cut
// from the end of the inserted text, so a paste keeps the part that fits and a
// key that would overflow does nothing.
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
