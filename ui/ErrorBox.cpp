#include "ui/ErrorBox.h"

#include "errorbox/ErrorBoxText.h"
#include "ui/MessageBoxLabel.h"
#include "ui/WindowFonts.h"
#include "ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace brikon {
namespace {

// A message box grows with its text and has no upper bound on its height: a
// server's status line of some kilobytes would push OK off the screen. Such a
// text goes into a scrolling view in the label's place, in a box that fits
// the screen; a text that fits leaves the box as it always was.
class ScreenBoundMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box to its text
        if (!event->spontaneous()) {
            FitOnScreen();
            // Qt places the box by its own size, a little above the middle; the platform's box
            // stands centred by its outer size, as the program's other boxes do.
            CentreOnScreen(*this, parentWidget());
        }
    }

    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);  // a new font or style sizes the box anew, from the hidden label
        if (ScrollingText != nullptr && isVisible()) {
            setFixedSize(BoundedSize);
        }
    }

private:
    // The window frame's share of the screen; guessed from the style while
    // the window manager has not framed the box yet.
    QSize FrameExtra() const {
        const QSize extra = frameGeometry().size() - size();
        if (!extra.isEmpty()) {
            return extra;
        }
        const int border = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        return {border, border + style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)};
    }

    void FitOnScreen() {
        const QRect available = screen()->availableGeometry();
        const QSize room = available.size() - FrameExtra();
        auto* grid = qobject_cast<QGridLayout*>(layout());
        QLabel* label = MessageBoxLabel(*this);
        if ((width() <= room.width() && height() <= room.height()) || grid == nullptr || label == nullptr) {
            return;
        }
        ReplaceLabel(*grid, *label);
        // Well inside the screen, whatever frame the window manager adds later.
        const int tallest = std::min(room.height(), static_cast<int>(available.height() * TallestShare));
        const int boxWidth = std::min(width(), room.width());
        setFixedSize(boxWidth, tallest);
        grid->activate();
        const int textHeight = static_cast<int>(std::ceil(ScrollingText->document()->size().height()));
        BoundedSize = QSize(boxWidth, std::min(tallest, tallest - ScrollingText->viewport()->height() + textHeight));
        setFixedSize(BoundedSize);
    }

    void ReplaceLabel(QGridLayout& grid, QLabel& label) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid.getItemPosition(grid.indexOf(&label), &row, &column, &rowSpan, &columnSpan);
        ScrollingText = new QTextEdit(this);
        ScrollingText->setPlainText(text());
        ScrollingText->setReadOnly(true);
        ScrollingText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        ScrollingText->setFrameShape(QFrame::NoFrame);
        ScrollingText->setFont(label.font());
        QPalette looks = ScrollingText->palette();
        looks.setColor(QPalette::Base, looks.color(QPalette::Window));
        ScrollingText->setPalette(looks);
        label.hide();
        grid.addWidget(ScrollingText, row, column, rowSpan, columnSpan);
    }

    static constexpr double TallestShare = 2.0 / 3.0;  // of the screen's available height

    QTextEdit* ScrollingText{nullptr};
    QSize BoundedSize{};
};

}  // namespace

QString ApplicationTitle() {
    return QString::fromUtf8(ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void ShowDefaultErrorBox(QWidget* parent, const QString& message) {
    ScreenBoundMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                              QString::fromUtf8(WithFullStop(message.toStdString())), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // A window does not take its owner's font by itself; the program's boxes all show its own.
    box.setFont(parent != nullptr ? parent->window()->font() : MakeFont(forms::WindowFont));
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

}  // namespace brikon
