#pragma once
// The message bar: a note with a few choices, shown inside a window next to
// what it is about (above a text, as editors tell of a file they found in an
// odd state), instead of a dialog in front of the window.
//
// It never takes the keyboard: the user goes on typing where they were, and
// no key typed there answers it. A choice is made by clicking it or by its
// access key (Alt with the underlined letter, "&" in its text), which work
// only while the bar is shown.

#include <QFrame>
#include <QStringList>

#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace widgets {

class MessageBar : public QFrame {
    Q_OBJECT
public:
    // Hidden until Show.
    explicit MessageBar(QWidget* parent);

    // Shows the note with its choices, replacing what the bar showed.
    void Show(const QString& text, const QStringList& choices);
    QString Text() const;
    QStringList Choices() const;
    // The button of a choice (0-based); nullptr when there is no such choice.
    QAbstractButton* Choice(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // The user chose choice `index` (0-based). The bar stays shown; whoever
    // asked hides it or shows the next note.
    void ButtonClick(int index);

private:
    QLabel* m_icon;
    QLabel* m_text;
    QHBoxLayout* m_buttons;
    std::vector<QAbstractButton*> m_choices; // the first m_count are shown
    int m_count = 0;
};

} // namespace widgets
