#pragma once

#include "engine/GameEngine.h"
#include "engine/GameTimer.h"
#include "engine/GameWindow.h"
#include "forms/MainFormLayout.h"
#include "ui/ErrorBox.h"
#include "window/QtTickScheduler.h"
#include "window/SettingsMenu.h"
#include "window/WellRenderer.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QCheckBox;
class QLabel;
class QPushButton;

namespace brikon {

class BuiltControls;
class ImageControl;

// The timer's interval as the form stores it; FormCreate sets the level's
// period before the first tick can come.
inline constexpr std::uint16_t StoredTimerInterval = 300;
inline constexpr QSize ClientSize{forms::MainForm.Client.Width, forms::MainForm.Client.Height};

// The main window's controls, built from its layout table (forms/MainFormLayout.h).
struct MainFormControls {
    explicit MainFormControls(const BuiltControls& built);

    QPushButton* B_fond;
    ImageControl* Image;
    ImageControl* Image1;
    QLabel* Label1;
    QLabel* L_Score;
    QLabel* Label3;
    QLabel* L_Niveau;
    QLabel* Label2;
    QLabel* L_Lignes;
    ImageControl* Image2;
    QLabel* Label4;
    QPushButton* SpeedButton1;
    QLabel* Label5;
    QPushButton* SpeedButton2;
    QPushButton* PauzaTSpeedButton;
    ImageControl* Image3;
    QPushButton* Button1;
    QCheckBox* Pause1;
};

// The main window. It is the engine's window and the engine itself, so every
// game operation is one of its methods and there is one game state.
class TForm1 : public QWidget, public GameWindow, public GameEngine {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr, SeedClock clock = MonotonicClockSeed,
                    std::unique_ptr<TickScheduler> scheduler = std::make_unique<QtTickScheduler>());
    ~TForm1() override;

    // GameWindow
    void SetTimerInterval(std::uint16_t milliseconds) override;
    void SetTimerEnabled(bool enabled) override;
    bool TimerEnabled() const override;
    void SetCounterCaption(CounterLabel label, const std::string& text) override;
    void SetPauseCaption(const std::string& caption) override;
    void SetPauseEnabled(bool enabled) override;
    bool PauseChecked() const override;
    void SetPauseChecked(bool checked) override;
    void Draw() override;
    void DrawPreview() override;
    void DrawBackground() override;
    void ShowGameOverDialog() override;

    void FormCreate();
    void SpeedButton1Click();
    void Label5Click();
    void Button1Click();
    void CheckedRefresh();

    GameTimer TTimer1;
    SettingsMenu Menu{};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every event that reaches the game comes through here: the ticks the
    // timer slept through first, then the handler under the error guard.
    template <typename Handler>
    void Handle(Handler&& handler) {
        TTimer1.Settle();
        RunHandler(this, std::forward<Handler>(handler));
        TTimer1.Review();
    }

    void SetUpLooks();
    void ConnectHandlers();
    void OpenSite();
    QLabel* CounterLabelFor(CounterLabel label) const;
    void ShowWell(const WellFrame& frame);

    struct ShownWell {
        WellFrame Frame{};
        qint64 SurfaceKey{0};
    };

    std::unique_ptr<MainFormControls> Form{};
    WellRenderer Renderer{LoadWellPictures()};
    std::optional<ShownWell> OnWell{};
    bool Centred{false};
};

}  // namespace brikon
