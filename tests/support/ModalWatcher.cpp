#include "tests/support/ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <utility>

namespace brikon::test {

ModalWatcher::ModalWatcher(Answers answers, std::function<void(QWidget*)> inspect)
    : Which(answers), Inspect(std::move(inspect)) {
    QObject::connect(&Poll, &QTimer::timeout, &Poll, [this] { AnswerShownModal(); });
    Poll.start(PollMilliseconds);
}

void ModalWatcher::AnswerShownModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr && Which == Answers::MessageBoxes) {
        return;
    }
    if (Inspect) {
        Inspect(modal);
    }
    ++ClosedCount;
    if (box != nullptr) {
        SeenBoxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat(),
                             box->frameGeometry(), box->screen()->availableGeometry()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

}  // namespace brikon::test
