#include "gameover/GameOverMessageLimit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace brikon {
namespace {

// The characters the edit turns into a line break, and the places each break takes.
constexpr char16_t FrameStart = 0xFDD0;
constexpr char16_t FrameEnd = 0xFDD1;
constexpr qsizetype BreakLength = 2;

bool IsLineBreak(QChar character) {
    switch (character.unicode()) {
        case u'\n':
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case FrameStart:
        case FrameEnd: return true;
        default: return false;
    }
}

// The characters from `at` that make one unit: a CR LF or a surrogate pair.
qsizetype UnitSize(QStringView text, qsizetype at) {
    const bool pair = at + 1 < text.size() && ((text[at] == u'\r' && text[at + 1] == u'\n') ||
                                               (text[at].isHighSurrogate() && text[at + 1].isLowSurrogate()));
    return pair ? 2 : 1;
}

qsizetype UnitLength(QStringView text, qsizetype at, qsizetype size) {
    return IsLineBreak(text[at]) ? BreakLength : size;
}

}  // namespace

qsizetype MessageLength(QStringView text) {
    qsizetype length = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype size = UnitSize(text, at);
        length += UnitLength(text, at, size);
        at += size;
    }
    return length;
}

qsizetype FittingLength(QStringView text, qsizetype room) {
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype size = UnitSize(text, at);
        room -= UnitLength(text, at, size);
        if (room < 0) {
            break;
        }
        at += size;
    }
    return at;
}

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
    const qsizetype room = *MaxLength - (MessageLength(text) - MessageLength(inserted));
    const qsizetype kept = FittingLength(inserted, room);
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
    const qsizetype room = *MaxLength - MessageLength(toPlainText()) + MessageLength(textCursor().selectedText());
    const qsizetype kept = FittingLength(pasted, room);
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
