#include "gameover/GameOverMessageLimit.h"

#include "dialog/MessageLength.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace brikon {
namespace {

// dialog/MessageLength.h on Qt's strings, which are UTF-16 too.
std::u16string_view Utf16(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

qsizetype LengthOf(QStringView text) {
    return static_cast<qsizetype>(MessageLength(Utf16(text)));
}

// A field that was over the limit before the change leaves no room at all.
qsizetype FittingIn(QStringView text, qsizetype room) {
    return room <= 0 ? 0 : static_cast<qsizetype>(FittingLength(Utf16(text), static_cast<std::size_t>(room)));
}

}  // namespace

LimitedMessageEdit::LimitedMessageEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int /*removed*/, int added) {
        if (MaxLength && added > 0) {
            CutOverflow(position, added);
        }
    });
}

void LimitedMessageEdit::SetMaxLength(qsizetype limit) {
    MaxLength = limit;
}

void LimitedMessageEdit::CutOverflow(int position, int added) {
    const QString text = toPlainText();
    // A change at the start of the document reports its closing paragraph mark too.
    const qsizetype insertedLength = std::min<qsizetype>(added, text.size() - position);
    const QStringView inserted = QStringView(text).mid(position, insertedLength);
    const qsizetype room = *MaxLength - (LengthOf(text) - LengthOf(inserted));
    const qsizetype kept = FittingIn(inserted, room);
    if (kept == insertedLength) {
        return;
    }
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    cursor.setPosition(position + static_cast<int>(kept));
    cursor.setPosition(position + static_cast<int>(insertedLength), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

void LimitedMessageEdit::insertFromMimeData(const QMimeData* source) {
    if (!MaxLength || source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString pasted = source->text();
    const qsizetype room = *MaxLength - LengthOf(toPlainText()) + LengthOf(textCursor().selectedText());
    const qsizetype kept = FittingIn(pasted, room);
    if (kept == 0 && !pasted.isEmpty()) {
        // Nothing fits, yet a paste replaces the selection all the same.
        textCursor().removeSelectedText();
        return;
    }
    QMimeData fitting;
    fitting.setText(pasted.left(kept));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

}  // namespace brikon
