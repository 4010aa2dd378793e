#pragma once
// A small dialog beside a text window, not modal: what to find, what to
// replace it with, match case, whole words, and a line that says what the
// last search did. It only asks; the window that owns it does the finding
// when it raises one of its events.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* window);

    // Shows the dialog for finding, or with the replace box and buttons for
    // replacing, with what to find selected and the focus in it.
    void ShowFind(bool replacing);
    bool Replacing() const { return m_replacing; }

    QString FindWhat() const;
    void setFindWhat(const QString& text);
    QString ReplaceWith() const;
    void setReplaceWith(const QString& text);
    bool MatchCase() const;
    bool WholeWords() const;
    // The line under the boxes: what the last search found or did not.
    QString Note() const;
    void setNote(const QString& note);

signals:
    void FindNext();
    void FindPrevious();
    void Replace();
    void ReplaceAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* m_find;
    QLabel* m_replaceLabel;
    QLineEdit* m_replace;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWords;
    QLabel* m_note;
    QPushButton* m_findNext;
    QPushButton* m_findPrevious;
    QPushButton* m_replaceOne;
    QPushButton* m_replaceAll;
    bool m_replacing = false;
};

} // namespace widgets
