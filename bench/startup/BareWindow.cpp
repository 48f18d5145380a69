#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

// The floor for the game's start-up and idle figures: a plain Qt window with
// one label and one button; with "--empty" nothing at all; with "--ticking"
// also a timer that wakes it every 500 ms and does nothing, as the game's
// timer does before the first game.
int main(int argc, char* argv[]) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    const bool ticking = argc > 1 && std::strcmp(argv[1], "--ticking") == 0;
    QApplication application(argc, argv);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    constexpr int idleTickMilliseconds = 500;
    if (ticking) {
        timer.start(idleTickMilliseconds);
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    if (!empty) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("A label"), &window));
        layout->addWidget(new QPushButton(QStringLiteral("A button"), &window));
    }
    window.resize(408, 408);
    window.show();
    return application.exec();
}
