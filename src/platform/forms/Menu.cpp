/*
 * Wraps QAction and QMenu as menu items. Each MenuItem is a QObject child of its bar or parent
 * item, holds the action it was made with, and relays the action's triggered signal as Click
 * through dispatchEvent. submenu() creates sub-menus on first use, turning the item into a menu
 * title. Pop-up-only items carry a dynamic property on their action and are visible only while
 * PopupMenu runs.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/PopupMenu.h"

#include "platform/FailurePolicy.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

MenuItem::MenuItem(QObject* parent, QAction* action) : QObject(parent), m_action(action)
{
    // Click goes through dispatchEvent with no widget, both when the user chooses the item and
    // when choose() triggers it.
    connect(m_action, &QAction::triggered, this, [this] { dispatchEvent(nullptr, [this] { emit Click(); }); });
}

QString MenuItem::Caption() const { return m_action->text(); }
void MenuItem::setCaption(const QString& caption) { m_action->setText(caption); }
bool MenuItem::Checked() const { return m_action->isChecked(); }
void MenuItem::setChecked(bool on)
{
    // Setting a check state makes the item checkable, so any item can become a check item.
    m_action->setCheckable(true);
    m_action->setChecked(on);
}
bool MenuItem::Enabled() const { return m_action->isEnabled(); }
void MenuItem::setEnabled(bool on) { m_action->setEnabled(on); }
bool MenuItem::Visible() const { return m_action->isVisible(); }
void MenuItem::setVisible(bool on) { m_action->setVisible(on); }
void MenuItem::setShortcut(const QKeySequence& keys) { m_action->setShortcut(keys); }
void MenuItem::choose() { m_action->trigger(); }

namespace {
const char* const kPopupOnly = "popupOnly";
}

void MenuItem::setPopupOnly(bool on)
{
    m_action->setProperty(kPopupOnly, on);
    // Hidden from the menu bar; PopupMenu shows it only for the pop-up's duration.
    m_action->setVisible(!on);
}

QMenu* MenuItem::submenu()
{
    if (!m_menu) {
        // The menu has no parent; the connection below schedules its deletion when this item is
        // destroyed.
        m_menu = new QMenu;
        m_menu->setTitle(m_action->text());
        // A separator shows wherever the menu's design puts one, last item included.
        m_menu->setSeparatorsCollapsible(false);
        m_action->setMenu(m_menu);
        connect(this, &QObject::destroyed, m_menu, &QObject::deleteLater);
    }
    return m_menu;
}

MenuItem* MenuItem::addItem(const QString& name, const QString& caption)
{
    QAction* action = submenu()->addAction(caption);
    auto* item = new MenuItem(this, action);
    item->setObjectName(name);
    return item;
}

void MenuItem::addSeparator()
{
    submenu()->addSeparator();
}

void MenuItem::PopupMenu(QPoint screenPoint, bool fromKeyboard)
{
    QList<QAction*> popupOnly;
    for (QAction* a : submenu()->actions())
        if (a->property(kPopupOnly).toBool())
            popupOnly << a;
    // Collected first, then shown, and hidden again once execPopup returns, so the menu bar never
    // sees them.
    for (QAction* a : popupOnly)
        a->setVisible(true);
    execPopup(*submenu(), screenPoint, fromKeyboard);
    for (QAction* a : popupOnly)
        a->setVisible(false);
}

MenuBar::MenuBar(FormWindow& window) : QObject(&window), m_bar(new QMenuBar(&window))
{
    window.setMenuBarWidget(m_bar);
}

MenuItem* MenuBar::addMenu(const QString& name, const QString& caption)
{
    // The bar's action has no menu until the first addItem or addSeparator calls submenu().
    QAction* action = m_bar->addAction(caption);
    auto* item = new MenuItem(this, action);
    item->setObjectName(name);
    return item;
}

} // namespace platform
