#pragma once
// A plain window with the search box, the answer box and a search button.
// It stands in until the shaped main window with its picture buttons exists.

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace forms {

class SearchWindow : public QWidget {
    Q_OBJECT
public:
    explicit SearchWindow(QString appFolder, QWidget* parent = nullptr);

    QLineEdit* wordd() const { return m_wordd; }
    QPlainTextEdit* answer() const { return m_answer; }
    QPushButton* searchButton() const { return m_search; }

    // Runs one search exactly as Enter or the button does.
    void runSearch();

signals:
    void notFoundShown();

private:
    QString m_appFolder;
    QLineEdit* m_wordd;
    QPlainTextEdit* m_answer;
    QPushButton* m_search;
};

} // namespace forms
