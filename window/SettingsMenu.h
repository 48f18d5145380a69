#pragma once

#include <QAction>
#include <QMenu>

#include <array>
#include <cstdint>

namespace brikon {

inline constexpr int LevelItemCount = 9;        // starting levels 1..9
inline constexpr int DifficultyItemCount = 10;  // starting rows 0..9

// Item names by the number each one sets.
inline constexpr std::array<const char*, LevelItemCount> LevelItemNames{"N11", "N21", "N31", "N41", "N51",
                                                                        "N61", "N71", "N81", "N91"};
inline constexpr std::array<const char*, DifficultyItemCount> DifficultyItemNames{"N01", "N12", "N22", "N32", "N42",
                                                                                  "N52", "N62", "N72", "N82", "N92"};

// The settings menu `MainMenu1`: its only top-level item `Jeu1` is hidden and
// the menu is attached to nothing visible, so the player can never open it.
struct SettingsMenu {
    QMenu* MainMenu1{nullptr};
    QMenu* Jeu1{nullptr};
    QMenu* Niveaudedpart1{nullptr};
    QMenu* Dificult1{nullptr};
    std::array<QAction*, LevelItemCount> LevelItems{};            // index: level - 1
    std::array<QAction*, DifficultyItemCount> DifficultyItems{};  // index: difficulty
};

// Builds the menu as a child of owner, with N11 and N01 checked.
SettingsMenu BuildSettingsMenu(QWidget* owner);

}  // namespace brikon
