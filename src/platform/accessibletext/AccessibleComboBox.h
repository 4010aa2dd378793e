#pragma once
// A closed list box (a combo box that takes no typing) as a screen reader
// reads it: its chosen item is its value and its text.
//
// Orca 43 reads a combo box's value from its selected child or, failing
// that, from its text; the toolkit's combo box offers neither, so Orca said
// "Colour: combo box" and not which colour. This interface offers the
// chosen item as a read-only text, its actions to open the list, and the
// combo box's states; an editable combo box keeps the toolkit's interface,
// whose edit field already tells the value.

#include <QAccessibleWidget>

class QComboBox;

namespace platform {

class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleComboBox(QComboBox* combo);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface: the chosen item's text, read-only.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The widget's actions: open the list, as Alt+Down does.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* combo() const;
    QString current() const;
};

// Every combo box of the program that takes no typing (the toolkit's
// dialogs' included) gets this interface.
void giveAccessibleValueToComboBoxes();

} // namespace platform
