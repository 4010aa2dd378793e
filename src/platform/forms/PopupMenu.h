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

namespace platform {

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    void addItem(const QString& caption, const std::function<void()>& run, bool enabled = true);
    void addSeparator();
    // The items of `menu`'s sub-menu, as they stand when the pop-up shows.
    void addItemsOf(MenuItem& menu);
    // Shows the menu at a screen point and returns when it closes, after the
    // chosen item's command has run.
    void Popup(QPoint screenPoint);

private:
    std::unique_ptr<QMenu> m_menu;
    QHash<QAction*, std::function<void()>> m_commands;
};

} // namespace platform
