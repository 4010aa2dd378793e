#include "platform/forms/PopupMenu.h"

#include <QMenu>

namespace platform {

PopupMenu::PopupMenu() : m_menu(std::make_unique<QMenu>()) {}

PopupMenu::~PopupMenu() = default;

void PopupMenu::addItem(const QString& caption, const std::function<void()>& run, bool enabled)
{
    QAction* action = m_menu->addAction(caption);
    action->setEnabled(enabled);
    m_commands.insert(action, run);
}

void PopupMenu::addSeparator()
{
    m_menu->addSeparator();
}

void PopupMenu::addItemsOf(MenuItem& menu)
{
    m_menu->addActions(menu.submenu()->actions());
}

void PopupMenu::Popup(QPoint screenPoint)
{
    // Our own items run once the menu has closed; the window's items have
    // run their Click already.
    if (QAction* chosen = m_menu->exec(screenPoint)) {
        const auto command = m_commands.constFind(chosen);
        if (command != m_commands.cend() && *command)
            (*command)();
    }
}

} // namespace platform
