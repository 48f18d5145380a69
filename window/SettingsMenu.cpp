/*
 * Builds a menu tree of checkable, numbered items and returns pointers to its parts. Each submenu
 * and item gets an object name, by which Qt can find it as well as through the returned struct.
 */
#include "window/SettingsMenu.h"

namespace brikon {

namespace {

QMenu* AddSubmenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* submenu = parent->addMenu(QString::fromLatin1(caption));
    submenu->setObjectName(QString::fromLatin1(name));
    return submenu;
}

QAction* AddItem(QMenu* menu, const char* name, int number) {
    // The ampersand makes the digit the item's keyboard mnemonic.
    QAction* item = menu->addAction(QStringLiteral("&") + QString::number(number));
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    return item;
}

}  // namespace

SettingsMenu BuildSettingsMenu(QWidget* owner) {
    SettingsMenu menu;
    // The owner deletes this menu and, through it, the submenus and items, so the returned
    // pointers must not be used after the owner is gone.
    menu.MainMenu1 = new QMenu(owner);
    menu.MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    menu.Jeu1 = AddSubmenu(menu.MainMenu1, "Jeu1", "menu");
    menu.Jeu1->menuAction()->setVisible(false);
    menu.Niveaudedpart1 = AddSubmenu(menu.Jeu1, "Niveaudedpart1", "Level");
    menu.Dificult1 = AddSubmenu(menu.Jeu1, "Dificult1", "Dificulty");
    for (int level = 1; level <= LevelItemCount; ++level) {
        // Levels count from 1 and the arrays from 0: level 9 sits at index 8.
        menu.LevelItems[level - 1] = AddItem(menu.Niveaudedpart1, LevelItemNames[level - 1], level);
    }
    for (int difficulty = 0; difficulty < DifficultyItemCount; ++difficulty) {
        menu.DifficultyItems[difficulty] = AddItem(menu.Dificult1, DifficultyItemNames[difficulty], difficulty);
    }
    menu.LevelItems[0]->setChecked(true);
    menu.DifficultyItems[0]->setChecked(true);
    return menu;
}

}  // namespace brikon
