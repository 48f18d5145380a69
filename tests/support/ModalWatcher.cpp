/*
 * A repeating timer looks for a visible active modal window and answers it from inside the event
 * loop that exec() runs. The callback and the notes on a message box both come before the closing,
 * so they catch the window as it stood on the screen.
 */
#include "tests/support/ModalWatcher.h"

#include "ui/MessageBoxLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>

#include <utility>

namespace brikon::test {

ModalWatcher::ModalWatcher(Answers answers, std::function<void(QWidget*)> inspect)
    : Which(answers), Inspect(std::move(inspect)) {
    // The timer is also the context object, so the connection ends with it.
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
        const QLabel* label = MessageBoxLabel(*box);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // The values follow the order of SeenMessageBox's members.
        SeenBoxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat(),
                             box->frameGeometry(), box->screen()->availableGeometry(),
                             label != nullptr ? label->font() : QFont(),
                             label != nullptr ? label->alignment() : Qt::Alignment(), box->buttons().size(),
                             ok != nullptr && !ok->icon().isNull()});
        // A message box without OK falls through to reject(), being a QDialog too.
        if (ok != nullptr) {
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
