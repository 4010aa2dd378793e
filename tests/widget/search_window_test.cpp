/*
 * Tests the dictionary search both as a plain function and through its window. Each test writes a
 * dictionary file into a temporary directory and then either calls forms::searchDictionary on it
 * or drives a forms::SearchWindow built on that directory. The outcome rows check the kind of
 * result, the lowered word and the length of the answer. The window tests check that Enter and the
 * button give the same answer, and that a failed search still lowers the word, keeps the earlier
 * answer and raises one notice each time.
 */
#include "DictionarySearch.h"
#include "SearchWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using forms::SearchOutcome;

class SearchWindowTest : public QObject {
    Q_OBJECT

private:
    // One directory serves every test function of this object, so each writeDictionary call
    // truncates and replaces whatever an earlier test left there.
    QTemporaryDir m_dir;

    void writeDictionary(const QByteArray& bytes)
    {
        QFile f(forms::dictionaryPath(m_dir.path()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lowered");
        QTest::addColumn<int>("answerLength");

        // The interpretation after the tab is 2000 characters, yet the row expects 1900, so the
        // search shortens long answers to 1900 characters.
        const QByteArray longLine = "long\t" + QByteArray(2000, 'x') + "\r\n";
        // "Loyal friend" is 12 characters; the window test shows the answer comes back lowered as
        // "loyal friend".
        QTest::newRow("found") << QByteArray("dog\tLoyal friend\r\n") << "Dog" << int(SearchOutcome::Kind::Found) << "dog" << 12;
        QTest::newRow("not found still lowers") << QByteArray("cat\ty\r\n") << "DOG" << int(SearchOutcome::Kind::NotFound) << "dog" << 0;
        QTest::newRow("2000 characters show 1900") << longLine << "LONG" << int(SearchOutcome::Kind::Found) << "long" << 1900;
    }

    void outcomes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(int, kind);
        QFETCH(QString, lowered);
        QFETCH(int, answerLength);
        writeDictionary(file);
        const SearchOutcome out = forms::searchDictionary(m_dir.path(), typed);
        QCOMPARE(int(out.kind), kind);
        QCOMPARE(out.loweredWord, lowered);
        QCOMPARE(out.interpretation.size(), answerLength);
    }

    void missingDictionaryIsReportedWithPathAndReason()
    {
        QTemporaryDir empty;
        const SearchOutcome out = forms::searchDictionary(empty.path(), QStringLiteral("Cat"));
        QCOMPARE(int(out.kind), int(SearchOutcome::Kind::FileError));
        QCOMPARE(out.loweredWord, QStringLiteral("cat"));
        // The expected path joins vesk.txt to the searched directory, and the reason text must not
        // be empty.
        QCOMPARE(out.errorPath, QDir(empty.path()).filePath(QStringLiteral("vesk.txt")));
        QVERIFY(!out.errorReason.isEmpty());
    }

    void enterAndButtonSearchAlike()
    {
        writeDictionary("dog\tLoyal friend\r\n");
        forms::SearchWindow w(m_dir.path());
        w.show();
        w.wordd()->setText(QStringLiteral("Dog"));
        QTest::keyClick(w.wordd(), Qt::Key_Return);
        QCOMPARE(w.wordd()->text(), QStringLiteral("dog"));
        QCOMPARE(w.answer()->toPlainText(), QStringLiteral("loyal friend"));

        w.answer()->clear();
        w.wordd()->setText(QStringLiteral("DOG"));
        QTest::mouseClick(w.searchButton(), Qt::LeftButton);
        QCOMPARE(w.answer()->toPlainText(), QStringLiteral("loyal friend"));
    }

    void failedSearchKeepsTheAnswerAndShowsTheNotice()
    {
        writeDictionary("dog\tLoyal friend\r\n");
        forms::SearchWindow w(m_dir.path());
        w.show();
        w.wordd()->setText(QStringLiteral("dog"));
        // This first search succeeds and fills the answer before the notice handler is connected,
        // so only the two failed searches below are counted.
        w.runSearch();
        int notices = 0;
        connect(&w, &forms::SearchWindow::notFoundShown, this, [&notices] {
            ++notices;
            // The notice is modal, so closing it is queued on a zero timer; it then runs inside
            // the box's own event loop, letting runSearch return.
            QTimer::singleShot(0, [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    box->close();
            });
        });
        for (int i = 0; i < 2; ++i) {
            w.wordd()->setText(QStringLiteral("Unicorn"));
            w.runSearch();
        }
        QCOMPARE(notices, 2);
        QCOMPARE(w.wordd()->text(), QStringLiteral("unicorn"));
        QCOMPARE(w.answer()->toPlainText(), QStringLiteral("loyal friend"));
    }
};

QTEST_MAIN(SearchWindowTest)
#include "search_window_test.moc"
