#pragma once
// A list of suggestions under a one-line text box, as the user types: at
// most a handful of lines, gone again when the box loses the focus or Esc
// is pressed. The keyboard stays in the box: Down and Up move through the
// list, Enter on a chosen line puts it into the box and then reaches the
// box as an ordinary Enter; Enter with no line chosen is just an Enter. A
// click on a line puts it into the box and raises Chosen.
//
// The list is a child of the box's window, drawn over whatever lies below
// the box, in the box's colours and font.

#include "platform/forms/TextBox.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

class QListWidget;

namespace widgets {

class CompletionList : public QFrame {
    Q_OBJECT
public:
    CompletionList(platform::TextBox& box, QWidget* window, const QFont& font, platform::ColorRef foreColor,
                   platform::ColorRef backColor);

    // Shows these lines under the box (none: hides the list).
    void SetItems(const QStringList& items);
    QStringList Items() const { return m_items; }
    bool Shown() const { return !isHidden(); }
    // Clicks a line as the user would.
    void ClickItem(int index);

signals:
    // The user changed the box's text by typing or pasting (not the program).
    void TextEdited(const QString& text);
    // A line was clicked; its text is in the box already.
    void Chosen(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void leaveList();
    void choose(int index);

    QPointer<platform::TextBox> m_box;
    QPointer<QObject> m_editor; // the box's editor, whose keys and focus are watched
    QListWidget* m_list;
    QStringList m_items;
    QString m_offeredFor; // the box's text the lines were offered for
    int m_rowHeight = 0;  // pixels
};

} // namespace widgets
