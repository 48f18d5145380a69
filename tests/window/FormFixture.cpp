#include "tests/window/FormFixture.h"

#include "engine/Random.h"
#include "engine/Shapes.h"

#include <QDialog>
#include <QMessageBox>

namespace brikon::test {

std::uint32_t SeedForEveryPiece(std::uint8_t type) {
    for (std::uint32_t seed = 0;; ++seed) {
        RandomGenerator random{seed};
        if (random.RandomBelow(PieceTypes) == type) {
            return seed;
        }
    }
}

bool FormTest::TickUntilNextPiece() {
    constexpr int mostTicksOfOnePiece = 40;
    for (int tick = 0; tick < mostTicksOfOnePiece; ++tick) {
        if (!Scheduler->Fire() || !Form->State.Playing) {
            return true;
        }
        if (Form->State.BlinkCount == 0 && Form->State.PieceY == EntryRow) {
            return true;
        }
    }
    return false;
}

ModalCloser::ModalCloser(std::function<void(QWidget*)> inspect) : Inspect(std::move(inspect)) {
    constexpr int pollMilliseconds = 5;
    QObject::connect(&Poll, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (Inspect) {
            Inspect(modal);
        }
        ++ClosedCount;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
    Poll.start(pollMilliseconds);
}

ModalCloser::~ModalCloser() = default;

}  // namespace brikon::test
