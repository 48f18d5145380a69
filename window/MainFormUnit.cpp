/*
 * Joins the game engine to its Qt window: input and ticks go in, and the engine's calls to the
 * window come back as captions, button states and pictures. Clicks, menu choices and keys pass
 * through Handle, which settles slept ticks, runs the method under the error guard and lets the
 * timer doze again. The window is itself the engine, so handlers and drawing read one state
 * through CurrentState. Construction has an order: controls and menu first, then the connections,
 * and FormCreate last.
 */
#include "window/MainFormUnit.h"

#include "engine/Keys.h"
#include "gameover/GameOverUnit.h"
#include "resources/Pictures.h"
#include "ui/ErrorBox.h"
#include "ui/FormBuilder.h"
#include "ui/SiteHost.h"
#include "ui/WindowPlacement.h"
#include "window/ImageControl.h"
#include "window/ProgramPicture.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <utility>

namespace brikon {

namespace {

// The host is letters, digits, '.', '-' and ':' (the build refuses anything
// else), so every QString of it comes from here, read as Latin-1.
QString SiteHostText() {
    return QString::fromLatin1(SiteHost.data(), static_cast<qsizetype>(SiteHost.size()));
}

// Qt's keys as the engine knows them; any other key names none of the game's keys.
GameKey GameKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return GameKey::Enter;
        case Qt::Key_Escape: return GameKey::Escape;
        case Qt::Key_Left: return GameKey::Left;
        case Qt::Key_Up: return GameKey::Up;
        case Qt::Key_Right: return GameKey::Right;
        case Qt::Key_Down: return GameKey::Down;
        default: return GameKey::None;
    }
}

// The factory makes the form's image controls ImageControl objects, the type MainFormControls asks
// for when it looks them up by name.
std::unique_ptr<MainFormControls> BuildMainForm(QWidget& form) {
    const ControlFactories factories{
        .Image = [](const forms::ControlLayout&, QWidget& parent) { return new ImageControl(&parent); },
    };
    return std::make_unique<MainFormControls>(BuildForm(form, forms::MainForm, factories));
}

}  // namespace

MainFormControls::MainFormControls(const BuiltControls& built)
    : B_fond(built.Get<QPushButton>("B_fond")),
      Image(built.Get<ImageControl>("Image")),
      Image1(built.Get<ImageControl>("Image1")),
      Label1(built.Get<QLabel>("Label1")),
      L_Score(built.Get<QLabel>("L_Score")),
      Label3(built.Get<QLabel>("Label3")),
      L_Niveau(built.Get<QLabel>("L_Niveau")),
      Label2(built.Get<QLabel>("Label2")),
      L_Lignes(built.Get<QLabel>("L_Lignes")),
      Image2(built.Get<ImageControl>("Image2")),
      Label4(built.Get<QLabel>("Label4")),
      SpeedButton1(built.Get<QPushButton>("SpeedButton1")),
      Label5(built.Get<QLabel>("Label5")),
      SpeedButton2(built.Get<QPushButton>("SpeedButton2")),
      PauzaTSpeedButton(built.Get<QPushButton>("PauzaTSpeedButton")),
      Image3(built.Get<ImageControl>("Image3")),
      Button1(built.Get<QPushButton>("Button1")),
      Pause1(built.Get<QCheckBox>("Pause1")) {}

// The engine is a base class, so it receives the window before TTimer1 and Form are constructed;
// calls back to the window must wait until the body runs. The timer is enabled from the start, but
// its ticks need the event loop, by which time ConnectHandlers has set the handler.
TForm1::TForm1(QWidget* parent, SeedClock clock, std::unique_ptr<TickScheduler> scheduler)
    : QWidget(parent),
      GameEngine(static_cast<GameWindow&>(*this), std::move(clock)),
      TTimer1(StoredTimerInterval, true, std::move(scheduler)),
      Form(BuildMainForm(*this)) {
    Menu = BuildSettingsMenu(this);
    SetUpLooks();
    ConnectHandlers();
    Handle([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::SetUpLooks() {
    // CustomizeWindowHint turns off the default title bar, so the buttons named here are the ones
    // shown: there is no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Every control refuses the focus and the window takes it, to see every key.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QString::fromLatin1(forms::MainCaptionPrefix) + SiteHostText());
    QIcon icon;
    for (const char* path : IconPictures) {
        icon.addPixmap(QPixmap::fromImage(LoadProgramPicture(path)));
    }
    setWindowIcon(icon);
    Form->Label5->setText(SiteHostText());
    // The label's rectangle is also its click area in eventFilter, so it has to fit the new text.
    Form->Label5->adjustSize();

    Form->Image2->SetTransparentPicture(LoadProgramPicture(LogoPicture));
    Form->Image3->SetPicture(LoadProgramPicture(HeaderStripPicture).convertToFormat(QImage::Format_RGB32));
}

void TForm1::ConnectHandlers() {
    // Ticks skip Handle: a schedule that is ticking has no doze to settle, and GameTimer calls
    // Review itself after the handler. The slept-through count skips it too, because it is
    // delivered from inside Settle.
    TTimer1.SetOnTimer([this] { RunHandler(this, [this] { TTimer1Timer(); }); });
    TTimer1.SetDozeWhile([this] { return TicksUnseen(); },
                         [this](std::uint32_t count) { RunHandler(this, [this, count] { UnseenTicks(count); }); });
    connect(Form->SpeedButton1, &QPushButton::clicked, this, [this] { Handle([this] { SpeedButton1Click(); }); });
    connect(Form->SpeedButton2, &QPushButton::clicked, this, [this] { Handle([this] { SpeedButton2Click(); }); });
    connect(Form->PauzaTSpeedButton, &QPushButton::clicked, this,
            [this] { Handle([this] { PauzaTSpeedButtonClick(); }); });
    connect(Form->Button1, &QPushButton::clicked, this, [this] { Handle([this] { Button1Click(); }); });
    // QLabel has no clicked signal, so the window watches the label's mouse events.
    Form->Label5->installEventFilter(this);
    // The items keep the form's names (N11 for level 1, N01 for no starting rows).
    for (int level = 1; level <= LevelItemCount; ++level) {
        // The loop variable is captured by value, since the action fires long after the loop has
        // ended.
        connect(Menu.LevelItems[level - 1], &QAction::triggered, this, [this, level] {
            Handle([this, level] {
                SetStartLevel(static_cast<std::uint8_t>(level));
                CheckedRefresh();
            });
        });
    }
    for (int difficulty = 0; difficulty < DifficultyItemCount; ++difficulty) {
        connect(Menu.DifficultyItems[difficulty], &QAction::triggered, this, [this, difficulty] {
            Handle([this, difficulty] {
                SetDifficulty(static_cast<std::uint8_t>(difficulty));
                CheckedRefresh();
            });
        });
    }
}

void TForm1::FormCreate() {
    setFixedSize(ClientSize);
    InitialiseGame();
}

// GameWindow

void TForm1::SetTimerInterval(std::uint16_t milliseconds) {
    TTimer1.SetInterval(milliseconds);
}

void TForm1::SetTimerEnabled(bool enabled) {
    TTimer1.SetEnabled(enabled);
}

bool TForm1::TimerEnabled() const {
    return TTimer1.Enabled();
}

QLabel* TForm1::CounterLabelFor(CounterLabel label) const {
    switch (label) {
        case CounterLabel::Score: return Form->L_Score;
        case CounterLabel::Level: return Form->L_Niveau;
        case CounterLabel::Lines: return Form->L_Lignes;
    }
    // Reached just for a value outside the enumerators, which then falls back to the score label.
    return Form->L_Score;
}

void TForm1::SetCounterCaption(CounterLabel label, const std::string& text) {
    QLabel* counter = CounterLabelFor(label);
    counter->setText(QString::fromStdString(text));
    // Without this a caption that grows, say from 90 to 100, could be cut off at the old width.
    counter->adjustSize();
}

void TForm1::SetPauseCaption(const std::string& caption) {
    Form->PauzaTSpeedButton->setText(QString::fromStdString(caption));
}

void TForm1::SetPauseEnabled(bool enabled) {
    Form->PauzaTSpeedButton->setEnabled(enabled);
}

bool TForm1::PauseChecked() const {
    return Form->Pause1->isChecked();
}

void TForm1::SetPauseChecked(bool checked) {
    Form->Pause1->setChecked(checked);
}

void TForm1::Draw() {
    ShowWell(WellRenderer::Frame(CurrentState()));
}

void TForm1::DrawPreview() {
    Renderer.DrawPreview(Form->Image1->Canvas(QImage::Format_RGB32), CurrentState());
    Form->Image1->Changed();
}

void TForm1::DrawBackground() {
    // A default frame takes the same route as a game frame, so repeating it costs no repaint.
    ShowWell(WellFrame{});
}

// The timer ticks before the first game as well, moving a piece nobody sees:
// a frame equal to the one on the surface is neither drawn again nor sent to
// the screen. Whoever else writes on the surface changes its cache key.
void TForm1::ShowWell(const WellFrame& frame) {
    if (OnWell && OnWell->Frame == frame && OnWell->SurfaceKey == Form->Image->Picture().cacheKey()) {
        return;
    }
    Renderer.Draw(Form->Image->Canvas(QImage::Format_RGB32), frame);
    Form->Image->Changed();
    // The key is read after drawing because writing to a QImage changes it; an earlier key would
    // make the next equal frame look foreign and be drawn again.
    OnWell = ShownWell{frame, Form->Image->Picture().cacheKey()};
}

void TForm1::ShowGameOverDialog() {
    TGameOverTForm dialog(this, Form->L_Score->text(), SiteHostText());
    // Blocks in an event loop of its own until the dialog closes, so timers and repaints go on
    // meanwhile.
    dialog.exec();
}

// Commands

void TForm1::OpenSite() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + SiteHostText()));
}

void TForm1::SpeedButton1Click() {
    OpenSite();
}

void TForm1::Label5Click() {
    OpenSite();
}

void TForm1::Button1Click() {
    const bool wasEnabled = TTimer1.Enabled();
    // The dialog's event loop would still deliver ticks, so the game is halted while it is open.
    // The earlier state is put back afterwards: a timer that was off stays off, and one that was
    // on starts with a full period.
    TTimer1.SetEnabled(false);
    ShowGameOverDialog();
    TTimer1.SetEnabled(wasEnabled);
}

// Makes the menu's check marks follow the state by clearing them and then setting one per group.
// Levels count from 1 and difficulties from 0, so StartLevel 1 and Difficulty 0 both mark index 0.
// A value out of range leaves its group unmarked.
void TForm1::CheckedRefresh() {
    const GameState& state = CurrentState();
    for (QAction* item : Menu.LevelItems) {
        item->setChecked(false);
    }
    for (QAction* item : Menu.DifficultyItems) {
        item->setChecked(false);
    }
    if (state.StartLevel >= 1 && state.StartLevel <= LevelItemCount) {
        Menu.LevelItems[state.StartLevel - 1]->setChecked(true);
    }
    if (state.Difficulty < DifficultyItemCount) {
        Menu.DifficultyItems[state.Difficulty]->setChecked(true);
    }
}

// Events

// Every control refuses the focus, so the window sees every key, as a key preview would.
void TForm1::keyPressEvent(QKeyEvent* event) {
    const GameKey key = GameKeyOf(event->key());
    // Unmapped keys are passed on too, as GameKey::None, and auto-repeated presses arrive like
    // fresh ones.
    Handle([this, key] { FormKeyDown(key); });
    event->accept();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again after the window was hidden, and centring then would undo a move
    // by the player. Embedded in another widget, the window keeps the place its parent gives it.
    if (Centred || !isWindow()) {
        return;
    }
    Centred = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QMargins frame = ExpectedFrame(*this, QMargins());
        // size() leaves out the frame, so it is added before centring: a client 400 wide with
        // borders of 8 is centred as 416. virtualGeometry spans the whole desktop, so with several
        // screens the middle is that of them together.
        PlaceFrame(*this, CentredTopLeft(screen->virtualGeometry(), size().grownBy(frame)), frame);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Form->Label5 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the label, so a release after dragging off it opens nothing.
        if (mouse->button() == Qt::LeftButton && Form->Label5->rect().contains(mouse->position().toPoint())) {
            Handle([this] { Label5Click(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brikon
