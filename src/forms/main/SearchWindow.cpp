/*
 * A search window built from plain Qt widgets: a line edit, a push button and a read-only plain
 * text box stacked in a vertical layout. Enter in the line edit and a click on the button both
 * call runSearch. runSearch passes the app folder and the typed text to searchDictionary, writes
 * the lowered word back into the line edit, and then shows one of three results: the
 * interpretation in the answer box, a not-found message box, or a warning that names the
 * unreadable file and the reason.
 */
#include "SearchWindow.h"

#include "DictionarySearch.h"
#include "NotFoundNotice.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

SearchWindow::SearchWindow(QString appFolder, QWidget* parent)
    : QWidget(parent)
    , m_appFolder(std::move(appFolder))
    , m_wordd(new QLineEdit(this))
    , m_answer(new QPlainTextEdit(this))
    , m_search(new QPushButton(tr("SEARCH && DISPLAY"), this))
{
    setWindowTitle(QStringLiteral("Dream Dictionary"));
    setObjectName(QStringLiteral("frm_Main"));
    m_wordd->setObjectName(QStringLiteral("wordd"));
    m_answer->setObjectName(QStringLiteral("answer"));
    m_answer->setReadOnly(true);
    m_wordd->setToolTip(QStringLiteral("Insert search words or symbols here!"));
    m_answer->setToolTip(QStringLiteral("Definitions and interpretations are displayed here"));
    m_search->setToolTip(QStringLiteral("Press to search interpretations. "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wordd);
    layout->addWidget(m_search);
    layout->addWidget(m_answer);
    resize(520, 360);

    // Both signals lead to the same slot, so Enter and the button run exactly the same search.
    connect(m_wordd, &QLineEdit::returnPressed, this, &SearchWindow::runSearch);
    connect(m_search, &QPushButton::clicked, this, &SearchWindow::runSearch);
    m_wordd->setFocus();
}

void SearchWindow::runSearch()
{
    const SearchOutcome outcome = searchDictionary(m_appFolder, m_wordd->text());
    // The lowered word is written back before the switch, so the box shows it for every kind of
    // outcome, including a file error.
    m_wordd->setText(outcome.loweredWord);
    switch (outcome.kind) {
    case SearchOutcome::Kind::Found:
        m_answer->setPlainText(outcome.interpretation);
        break;
    case SearchOutcome::Kind::NotFound: {
        const dict::NotFoundNotice& notice = dict::notFoundNotice();
        // The signal goes out before the modal box opens, so a direct receiver runs before the
        // box's event loop blocks this call.
        emit notFoundShown();
        // The reply is not read: Retry and Cancel both just close the box, and Retry is the
        // default button.
        QMessageBox::information(this, QString::fromStdString(notice.caption).trimmed(),
                                 QString::fromStdString(notice.prompt),
                                 QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
        break;
    }
    case SearchOutcome::Kind::FileError:
        QMessageBox::warning(this, tr("Dictionary not readable"),
                             tr("The dream dictionary could not be read.\n\nFile: %1\nReason: %2\n\n"
                                "Check that the file exists and that you may read it, then search again.")
                                 .arg(outcome.errorPath, outcome.errorReason));
        break;
    }
}

} // namespace forms
