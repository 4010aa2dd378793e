#pragma once
// A pop-up menu made for one right click: items with their own commands,
// then the items of a menu of the window (its Edit menu, say), which run
// their own commands as they do from the menu bar.

#include "platform/forms/Menu.h"

#include <QHash>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace platform {

class PopupMenu {
public:
    // `owner`, which must outlive the menu, is the widget it belongs to: a
    // screen reader then takes the menu for part of that window, not for a
    // window of its own.
    explicit PopupMenu(QWidget* owner = nullptr);
    ~PopupMenu();
    void addItem(const QString& caption, const std::function<void()>& run, bool enabled = true);
    void addSeparator();
    // The items of `menu`'s sub-menu, as they stand when the pop-up shows.
    void addItemsOf(MenuItem& menu);
    // Shows the menu at a screen point and returns when it closes, after the
    // chosen item's command has run; from the keyboard, with its first item
    // current.
    void Popup(QPoint screenPoint, bool fromKeyboard = false);

private:
    std::unique_ptr<QMenu> m_menu;
    QHash<QAction*, std::function<void()>> m_commands;
};

// Runs a menu as a pop-up at a screen point until it closes and returns the
// chosen action (none when it was dismissed). Opened from the keyboard, the
// first item that can be chosen is current from the start.
QAction* execPopup(QMenu& menu, QPoint screenPoint, bool fromKeyboard);

} // namespace platform
