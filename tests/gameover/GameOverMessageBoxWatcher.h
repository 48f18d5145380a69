/*
 * Polls for a modal message box, records what it shows and then closes it, so that a test can run
 * code that blocks in a box's exec(). The timer works there because exec() runs a nested event
 * loop that still delivers timeouts. The records are copies and outlive the boxes.
 */
#pragma once

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>

#include <vector>

namespace brikon::test {

struct SeenMessageBox {
    QString Title{};
    QString Text{};
    QMessageBox::Icon Icon{QMessageBox::NoIcon};
    QMessageBox::StandardButtons Buttons{};
    Qt::TextFormat Format{Qt::AutoText};
    QRect Frame{};   // outer frame, as shown
    QRect Screen{};  // available area of its screen
    QFont TextFont{};
    Qt::Alignment TextAlignment{};
    qsizetype ButtonCount{};
    bool ButtonHasIcon{};
};

// Answers every message box that comes up modally while it lives, as the
// player would with OK, and remembers what each showed.
class MessageBoxWatcher {
public:
    MessageBoxWatcher() {
        // The connection goes with Poll, a member, so the captured pointer is not used after the
        // watcher is gone.
        QObject::connect(&Poll, &QTimer::timeout, [this] { AnswerShownBox(); });
        Poll.start(PollMilliseconds);
    }

    // A live reference: the vector may grow whenever events are processed, which invalidates
    // references to its elements.
    const std::vector<SeenMessageBox>& Seen() const { return SeenBoxes; }

private:
    static constexpr int PollMilliseconds = 5;

    void AnswerShownBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Other modal windows are left alone, and a box not yet visible waits for a later tick.
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // Recorded before the click, which may close and destroy the box.
        SeenBoxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat(),
                             box->frameGeometry(), box->screen()->availableGeometry(),
                             label != nullptr ? label->font() : QFont(),
                             label != nullptr ? label->alignment() : Qt::Alignment(), box->buttons().size(),
                             ok != nullptr && !ok->icon().isNull()});
        if (ok != nullptr) {
            ok->click();
        } else {
            // Without an OK button the box still has to end, or its exec() would keep blocking.
            box->reject();
        }
    }

    QTimer Poll{};
    std::vector<SeenMessageBox> SeenBoxes{};
};

}  // namespace brikon::test
