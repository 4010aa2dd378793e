#pragma once
// Menus: a form's menu bar, its menus and items, and pop-up menus. An item
// raises Click when chosen; Checked, Enabled and Visible are its settings.

#include "platform/forms/FormWindow.h"

#include <QKeySequence>
#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

class MenuItem : public QObject {
    Q_OBJECT
public:
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool on);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    void setShortcut(const QKeySequence& keys);
    // An item shown only while its menu is shown as a pop-up (PopupMenu),
    // not when the menu opens from the menu bar.
    void setPopupOnly(bool on);
    // Chooses the item as the user would (Click follows when it is enabled).
    void choose();

    // A sub-menu under this item (the item becomes a menu title).
    MenuItem* addItem(const QString& name, const QString& caption);
    void addSeparator();

    // Shows the item's sub-menu as a pop-up at a screen point, and returns
    // when the menu closes (after the chosen item's Click has run). Opened
    // from the keyboard, its first item is current, as a menu opened from
    // the menu bar has it, so that the keys move from there and a screen
    // reader says where the user is.
    void PopupMenu(QPoint screenPoint, bool fromKeyboard = false);

signals:
    void Click();

private:
    friend class MenuBar;
    friend class PopupMenu;
    MenuItem(QObject* parent, QAction* action);
    QMenu* submenu();

    QAction* m_action;
    QMenu* m_menu = nullptr;
};

class MenuBar : public QObject {
    Q_OBJECT
public:
    explicit MenuBar(FormWindow& window);
    // A menu title on the bar; its items are added to it.
    MenuItem* addMenu(const QString& name, const QString& caption);

private:
    QMenuBar* m_bar;
};

} // namespace platform
