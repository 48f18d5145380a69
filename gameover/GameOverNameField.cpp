#include "gameover/GameOverNameField.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace brikon {
namespace {

bool BreaksTheLine(QChar character) {
    return character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
           character == QChar::ParagraphSeparator;
}

// Every edit of a QLineEdit passes its validator, which may rewrite the text;
// a rewrite of the same length leaves the cursor where the edit put it.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        input = AsOneLine(std::move(input));
        return Acceptable;
    }
};

}  // namespace

QString AsOneLine(QString text) {
    std::replace_if(text.begin(), text.end(), BreaksTheLine, QChar(u' '));
    return text;
}

void KeepOnOneLine(QLineEdit& edit) {
    edit.setValidator(new OneLineValidator(&edit));
}

}  // namespace brikon
