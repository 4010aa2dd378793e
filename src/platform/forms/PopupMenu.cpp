#include "platform/forms/PopupMenu.h"

#include <QMenu>

namespace platform {

PopupMenu::PopupMenu(QWidget* owner) : m_menu(std::make_unique<QMenu>(owner)) {}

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

QAction* execPopup(QMenu& menu, QPoint screenPoint, bool fromKeyboard)
{
    if (fromKeyboard) {
        QAction* first = nullptr;
        for (QAction* a : menu.actions()) {
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                first = a;
                break;
            }
        }
        // Made current once the menu is up: the toolkit clears it as it opens.
        if (first)
            QMetaObject::invokeMethod(&menu, [m = &menu, first] { m->setActiveAction(first); }, Qt::QueuedConnection);
    }
    return menu.exec(screenPoint);
}

void PopupMenu::Popup(QPoint screenPoint, bool fromKeyboard)
{
    // Our own items run once the menu has closed; the window's items have
    // run their Click already.
    if (QAction* chosen = execPopup(*m_menu, screenPoint, fromKeyboard)) {
        const auto command = m_commands.constFind(chosen);
        if (command != m_commands.cend() && *command)
            (*command)();
    }
}

} // namespace platform
