#include "gameover/GameOverMessageLimit.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace brikon {
namespace {

bool IsLineBreak(QChar character) {
    return character == u'\n' || character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
}

qsizetype CharacterLength(QChar character) {
    return IsLineBreak(character) ? 2 : 1;
}

// How many leading characters of `inserted` stay once `excess` is cut from its end;
// a surrogate pair goes whole, never half of it.
qsizetype KeptLength(const QString& inserted, qsizetype excess) {
    qsizetype kept = inserted.size();
    while (excess > 0 && kept > 0) {
        --kept;
        excess -= CharacterLength(inserted[kept]);
    }
    if (kept > 0 && inserted[kept - 1].isHighSurrogate()) {
        --kept;
    }
    return kept;
}

void CutOverflow(QTextDocument& document, qsizetype limit, int position, int added) {
    const QString text = document.toPlainText();
    const qsizetype excess = MessageLength(text) - limit;
    if (excess <= 0) {
        return;
    }
    // A change at the start of the document reports its closing paragraph mark too.
    const qsizetype insertedLength = std::min<qsizetype>(added, text.size() - position);
    const qsizetype kept = KeptLength(text.mid(position, insertedLength), excess);
    QTextCursor cursor(&document);
    cursor.joinPreviousEditBlock();
    cursor.setPosition(position + static_cast<int>(kept));
    cursor.setPosition(position + static_cast<int>(insertedLength), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

}  // namespace

qsizetype MessageLength(const QString& plainText) {
    return plainText.size() + std::count_if(plainText.begin(), plainText.end(), IsLineBreak);
}

void LimitMessageLength(QPlainTextEdit& edit, qsizetype limit) {
    QTextDocument* document = edit.document();
    QObject::connect(document, &QTextDocument::contentsChange, &edit,
                     [document, limit](int position, int /*removed*/, int added) {
                         if (added > 0) {
                             CutOverflow(*document, limit, position, added);
                         }
                     });
}

}  // namespace brikon
