#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

// The floor for the game's start-up and idle figures: a plain Qt window with
// one label and one button, or with nothing at all when started with "--empty".
int main(int argc, char* argv[]) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    QApplication application(argc, argv);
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
