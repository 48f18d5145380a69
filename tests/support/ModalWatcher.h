#pragma once

#include <QFont>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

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

// Answers the modal windows that come up while it lives, as the player would: a message box with
// OK, any other dialog with Esc. It polls, because exec() runs inside the code under test.
class ModalWatcher {
public:
    enum class Answers {
        MessageBoxes,  // only message boxes; a modal dialog under test stays open
        EveryModal,    // whatever is modal: the game-over dialog, an error box
    };

    explicit ModalWatcher(Answers answers = Answers::MessageBoxes, std::function<void(QWidget*)> inspect = {});

    // The message boxes answered, in order.
    const std::vector<SeenMessageBox>& Seen() const { return SeenBoxes; }
    // Every modal window answered.
    int Closed() const { return ClosedCount; }

private:
    static constexpr int PollMilliseconds = 5;

    void AnswerShownModal();

    Answers Which{Answers::MessageBoxes};
    std::function<void(QWidget*)> Inspect{};
    QTimer Poll{};
    std::vector<SeenMessageBox> SeenBoxes{};
    int ClosedCount{0};
};

}  // namespace brikon::test
