// The dream's symbols in the journal (Interpret Dream, Look Up and their
// panel) and the headwords offered under the main window's search box,
// offscreen, against small dictionaries of the test's own.

#include "platform/accessibletext/Announce.h"
#include "widgets/completionlist/CompletionList.h"
#include "forms/main/DictionarySearch.h"
#include "journal/Form1.h"
#include "StandInForm.h"
#include "platform/window/Screen.h"
#include "platform/Services.h"
#include "forms/main/SymbolCompletion.h"
#include "widgets/symbolpanel/SymbolPanel.h"
#include "forms/main/frm_Main.h"
#include "msgbox/msgFrm.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableWidget>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using journal::DreamSymbols;
using journal::Form1;
using widgets::SymbolPanel;

namespace {

// QVERIFY only returns from this helper on failure; the failure is recorded and the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each line is a headword, a tab and its meaning, ended by CRLF; "snake in water" lets tests check
// that the longer headword wins over "snake".
const QByteArray kDictionary = "snake\tFear or change\r\n"
                               "snake in water\tFeelings beneath the surface\r\n"
                               "cat\tIndependence\r\n"
                               "owl\r\n"; // a headword alone: the search gives no answer

// A journal reading the test's dictionary.
struct Journal {
    // Holds the dictionary; recovery is a second, separate temporary folder.
    QTemporaryDir dir;
    QTemporaryDir recovery;
    // Stands in for the main window and is handed to the journal through setLinks.
    StandInForm main{QStringLiteral("frm_Main"), QStringLiteral("Main")};
    Form1 form;

    // The font source and the message box handler are set before Load, and every message box
    // answers No; withDictionary false leaves the folder empty for the missing-file case.
    explicit Journal(const QByteArray& dictionary = kDictionary, bool withDictionary = true)
    {
        platform::setScreenFontSource([] { return QStringList{QStringLiteral("Zero"), QStringLiteral("Arial")}; });
        platform::setMsgBoxHandler([](QWidget*, const QString&, int, const QString&) { return int(platform::vbNo); });
        if (withDictionary)
            writeFile(forms::dictionaryPath(dir.path()), dictionary);
        form.setRecoveryFolder(recovery.path());
        form.symbols().setDictionaryFolder(dir.path());
        form.setLinks({&main, nullptr});
        form.Load();
        form.Show();
    }
    ~Journal()
    {
        // Both changed flags are cleared before Unload, so the journal is unloaded with no unsaved
        // text; the global handlers are then reset so later tests do not inherit them.
        if (form.isLoaded()) {
            box()->SetDataChanged(false);
            box()->document()->setModified(false);
            form.Unload();
        }
        main.Unload();
        platform::setMsgBoxHandler({});
        platform::setScreenFontSource({});
    }
    platform::RichTextBox* box() { return form.controls()->RichTextBox1; }
    DreamSymbols& symbols() { return form.symbols(); }
    SymbolPanel* panel() { return symbols().panel(); }
    // Rows as "symbol|count|meaning", for example "cat|2|independence"; Look Up rows have an empty
    // count, giving "cat||independence".
    QStringList rows()
    {
        QStringList out;
        for (int i = 0; i < panel()->RowCount(); ++i) {
            const SymbolPanel::Row r = panel()->RowAt(i);
            out << r.symbol + u'|' + r.count + u'|' + r.meaning;
        }
        return out;
    }
};

// Waits until the main window is active and its search box has the focus,
// and lets the box's GotFocus run: it selects the box's whole text, and it
// comes queued after the focus, so keys typed before it would be selected
// and replaced by the next one.
bool readyToType(forms::frm_Main& f)
{
    // Fails if the window never becomes active or the box never takes the focus within qWaitFor's
    // timeout.
    if (!QTest::qWaitForWindowActive(f.window())
        || !QTest::qWaitFor([&f] { return f.controls()->wordd->editor()->hasFocus(); }))
        return false;
    QCoreApplication::processEvents();
    return true;
}

} // namespace

class DreamSymbolsTest : public QObject {
    Q_OBJECT

private slots:
    // The font substitutes are installed once, for every test in this class.
    void initTestCase() { platform::installFontSubstitutes(); }

    void interpretListsSymbolsInOrderOfFirstAppearance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("rows");
        // "SNAKE in\nwater" is one symbol across the line break, so the whole text gives snake in
        // water 1, cat 2 (cat's, Cat), snake 1 and owl 1, in order of first appearance.
        const QString text = QStringLiteral("A SNAKE in\nwater. The cat's snake and a Cat, an owl.");
        QTest::newRow("whole text") << text << 0 << 0 << QStringLiteral("4 symbols in the dream")
                                    << QStringList{QStringLiteral("snake in water|1|feelings beneath the surface"),
                                                   QStringLiteral("cat|2|independence"),
                                                   QStringLiteral("snake|1|fear or change"),
                                                   QStringLiteral("owl|1|(The dictionary gives no interpretation for it.)")};
        // "The cat's snake": only what is selected is read.
        QTest::newRow("selection") << text << 22 << 11 << QStringLiteral("2 symbols in the selection")
                                   << QStringList{QStringLiteral("cat|1|independence"),
                                                  QStringLiteral("snake|1|fear or change")};
    }
    void interpretListsSymbolsInOrderOfFirstAppearance()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, heading);
        QFETCH(QStringList, rows);
        Journal j;
        j.box()->SetText(text);
        j.box()->SetSelStart(selStart);
        j.box()->SetSelLength(selLength);
        j.form.controls()->menu.mnuTools->choose(); // the menu title itself does nothing
        j.symbols().items().mnuInterpret->choose();
        // The panel shows at once, but its heading and rows arrive later, hence the QTRY.
        QVERIFY(!j.panel()->isHidden());
        QTRY_COMPARE(j.panel()->Heading(), heading);
        QCOMPARE(j.rows(), rows);
        // A screen reader hears the count and the symbols; a reading that
        // follows typing later is not said again.
        QStringList symbols;
        for (const QString& r : rows)
            symbols << r.section(u'|', 0, 0);
        // The announcement is the heading, a colon and the symbols joined by commas, such as "2
        // symbols in the selection: cat, snake".
        QCOMPARE(platform::announcer(j.box())->accessibleName(), heading + ": " + symbols.join(", "));
        // Cleared so that the check after typing can tell whether anything new was announced.
        platform::announcer(j.box())->setAccessibleName(QString());
        QTest::keyClicks(j.box(), QStringLiteral("cat "));
        // Waits until the reading that follows the typed "cat " has changed the panel.
        QTRY_VERIFY(j.panel()->Heading() != heading || j.rows() != rows);
        QCOMPARE(platform::announcer(j.box())->accessibleName(), QString());
        // The panel takes its width from the text.
        QCOMPARE(j.box()->width() + j.panel()->width(), j.form.window()->width());
    }

    void clickingARowSelectsTheNextOccurrence()
    {
        Journal j;
        // "snake" stands at 0, 10 and the very end, after 4000 x's; "the" and the x's are no
        // headwords, so there are two rows, snake (3) and cat.
        const QString text = QStringLiteral("snake cat snake\n") + QString(4000, u'x') + QStringLiteral(" the snake");
        j.box()->SetText(text);
        j.symbols().InterpretDream();
        QTRY_COMPARE(j.panel()->RowCount(), 2);
        QCOMPARE(j.panel()->RowAt(0).symbol, QStringLiteral("snake"));
        QCOMPARE(j.panel()->RowAt(0).count, QStringLiteral("3"));
        // The text is 16 + 4000 + 10 = 4026 characters long, so the last "snake" starts at 4021.
        const int last = int(text.size()) - 5;
        const QList<int> expected{0, 10, last, 0}; // from the caret at the start, then on, then round again
        for (int start : expected) {
            j.panel()->ClickRow(0);
            QCOMPARE(j.box()->SelStart(), start);
            QCOMPARE(j.box()->SelText(), QStringLiteral("snake"));
        }
        // Scrolled to the last one, far down the text.
        j.panel()->ClickRow(0);
        j.panel()->ClickRow(0);
        QCOMPARE(j.box()->SelStart(), last);
        QVERIFY(j.box()->viewport()->rect().contains(j.box()->cursorRect().center()));
    }

    void followsTypingWithoutTakingFocusOrCaret()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("a snake"));
        j.symbols().InterpretDream();
        QTRY_COMPARE(j.panel()->RowCount(), 1);
        j.box()->SetFocus();
        QTRY_VERIFY(j.box()->hasFocus());
        QTextCursor c = j.box()->textCursor();
        c.movePosition(QTextCursor::End);
        j.box()->setTextCursor(c);
        QTest::keyClicks(j.box(), QStringLiteral(" and a cat"));
        // The caret after typing; the reading that follows must leave it there with nothing
        // selected.
        const int caret = j.box()->SelStart();
        QTRY_COMPARE(j.panel()->RowCount(), 2);
        QCOMPARE(j.panel()->RowAt(1).symbol, QStringLiteral("cat"));
        QVERIFY(j.box()->hasFocus());
        QCOMPARE(j.box()->SelStart(), caret);
        QCOMPARE(j.box()->SelLength(), 0);
    }

    void aLongTextIsReadOffTheWindowThread()
    {
        Journal j;
        QString text;
        // The text is made just longer than kLongText so that InterpretDream reads it off the
        // window thread; "snake" comes last so it becomes the second row.
        while (text.size() <= DreamSymbols::kLongText)
            text += QStringLiteral("the cat sat on the mat. ");
        text += QStringLiteral("snake");
        j.box()->SetText(text);
        // What the panel said, and whether a reading was under way then.
        QStringList said;
        // Records each message the panel shows, tagged when a reading was still running at that
        // moment.
        connect(&j.symbols(), &DreamSymbols::Shown, [&] {
            said << j.panel()->Message() + (j.symbols().reading() ? QStringLiteral(" (off the window thread)") : QString());
        });
        j.symbols().InterpretDream();
        QTRY_COMPARE(j.panel()->RowCount(), 2);
        QVERIFY2(said.contains(QStringLiteral("Reading the dream... (off the window thread)")), qPrintable(said.join(u'|')));
        // One "cat" per repeated sentence, so the count equals the number of sentences.
        QCOMPARE(j.panel()->RowAt(0).count, QString::number(text.count(QStringLiteral("cat"))));
        QCOMPARE(j.panel()->RowAt(1).symbol, QStringLiteral("snake"));
    }

    void aMissingDictionaryGivesTheSearchsReason()
    {
        // No dictionary file is written, so the search fails with the missing-file reason.
        Journal j({}, false);
        j.box()->SetText(QStringLiteral("a snake"));
        j.symbols().InterpretDream();
        QTRY_VERIFY(j.panel()->Message().contains(QStringLiteral("Reason: No such file or directory")));
        QCOMPARE(j.panel()->RowCount(), 0);
        // The journal goes on: typing works, Look Up says the same.
        QTest::keyClicks(j.box(), QStringLiteral("x"));
        QVERIFY(j.box()->Text().contains(u'x'));
        j.symbols().LookUp();
        QVERIFY(j.panel()->Message().contains(QStringLiteral("Reason: No such file or directory")));
    }

    // Look Up finds whole headwords and their word forms (lines of their
    // own), never the first longer headword that begins with the word.
    void lookUpFindsWholeHeadwords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selLength");
        // Rows look like "cat||independence": Look Up gives no count.
        QTest::addColumn<QString>("row");     // empty: a message instead
        QTest::addColumn<QString>("message"); // its first line
        // Caret 4 lies inside "CAT" and caret 6 just after "cat"; the selection of 15 characters
        // takes the leading space and "!" with "Snake In Water".
        QTest::newRow("word at the caret") << "my CAT sleeps" << 4 << 0 << "cat||independence" << "";
        QTest::newRow("caret just after a word") << "my cat" << 6 << 0 << "cat||independence" << "";
        QTest::newRow("selection, spaces around it") << " Snake In Water!" << 0 << 15
                                                     << "snake in water||feelings beneath the surface" << "";
        // "cats" is found only because the test adds it to the dictionary as a line of its own.
        QTest::newRow("word form") << "two cats" << 6 << 0 << "cats||independence" << "";
        QTest::newRow("only the start of a headword") << "sna" << 0 << 3 << "" << "No entry for \u201csna\u201d.";
        QTest::newRow("a one-letter word") << "a dog" << 0 << 1 << "" << "No entry for \u201ca\u201d.";
        QTest::newRow("no entry") << "a dog" << 3 << 0 << "" << "No entry for \u201cdog\u201d.";
        // Caret 2 sits between the two spaces, touching no word.
        QTest::newRow("no word") << "a  dog" << 2 << 0 << "" << "Select a word, or right-click on one, to look it up.";
    }
    void lookUpFindsWholeHeadwords()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selLength);
        QFETCH(QString, row);
        QFETCH(QString, message);
        // Adds "cats" as its own headword for the word-form row.
        Journal j(kDictionary + "cats\tIndependence\r\n");
        j.box()->SetText(text);
        j.box()->SetSelStart(caret);
        j.box()->SetSelLength(selLength);
        j.symbols().LookUp();
        QVERIFY(!j.panel()->isHidden());
        if (row.isEmpty()) {
            QCOMPARE(j.panel()->Message().section(u'\n', 0, 0), message);
            QCOMPARE(j.panel()->RowCount(), 0);
        } else {
            QCOMPARE(j.rows(), QStringList{row});
        }
        // What a screen reader hears: the message, or the headword and its meaning.
        QCOMPARE(platform::announcer(j.box())->accessibleName(),
                 row.isEmpty() ? j.panel()->Message() : row.section(u'|', 0, 0) + ": " + row.section(u'|', 2));
    }

    void thePopUpMenuOffersLookUpOnTheWordClicked_data()
    {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("clickedAfter"); // the text left of the click
        QTest::addColumn<QString>("row");
        QTest::newRow("no selection") << 0 << 0 << "snake c" << "cat||independence";
        // The click on "cat" falls outside the selected "snake", so the clicked word is looked up.
        QTest::newRow("a selection elsewhere: the word clicked") << 0 << 5 << "snake c" << "cat||independence";
        // The click falls inside the selected "snake", which is looked up.
        QTest::newRow("a click in a longer selection") << 0 << 5 << "sn" << "snake||fear or change";
    }
    void thePopUpMenuOffersLookUpOnTheWordClicked()
    {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, clickedAfter);
        QFETCH(QString, row);
        Journal j;
        j.box()->SetText(QStringLiteral("snake cat"));
        j.box()->SetSelStart(selStart);
        j.box()->SetSelLength(selLength);
        // The centre of the caret at the start of the text, moved right by the width of
        // clickedAfter: "snake c" lands inside "cat", "sn" inside "snake".
        const QPoint onCat = j.box()->cursorRect(QTextCursor(j.box()->document())).center() + QPoint(
            j.box()->fontMetrics().horizontalAdvance(clickedAfter), 0);
        QStringList shown;
        // Polls every 20 ms for the open pop-up, records its visible items, triggers Look Up and
        // closes it.
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions())
                    if (a->isVisible() && !a->isSeparator())
                        shown << a->text();
                for (QAction* a : menu->actions())
                    if (a->text() == QStringLiteral("&Look Up"))
                        a->trigger();
                menu->close();
            }
        });
        chooser.start(20);
        QTest::mousePress(j.box()->viewport(), Qt::RightButton, {}, onCat);
        QTest::mouseRelease(j.box()->viewport(), Qt::RightButton, {}, onCat);
        QTRY_COMPARE(j.rows(), QStringList{row});
        // Look Up and Interpret Dream are the last two visible items of the pop-up.
        QCOMPARE(shown.mid(shown.size() - 2), (QStringList{QStringLiteral("&Look Up"), QStringLiteral("&Interpret Dream")}));
        // Pop-up items only: the Edit menu of the menu bar keeps its design.
        for (QAction* a : j.form.window()->findChild<QMenuBar*>()->actions().at(1)->menu()->actions())
            QVERIFY2(!a->isVisible() || !a->text().contains(QStringLiteral("Look Up")), qPrintable(a->text()));
    }

    void thePanelStaysClosedOrOpenAcrossReloads()
    {
        Journal j;
        // With no text, Interpret Dream still opens the panel, which is what is checked across the
        // reload.
        j.symbols().InterpretDream();
        QVERIFY(!j.panel()->isHidden());
        j.form.Unload();
        j.form.Load();
        j.form.Show();
        QVERIFY(!j.panel()->isHidden());
        // After the reload the panel reads the empty text again and says it holds no symbol.
        QTRY_COMPARE(j.panel()->Message(), QStringLiteral("The dream holds no symbol of the dream dictionary yet."));
        j.panel()->close(); // its close button
        QVERIFY(j.panel()->isHidden());
        QTRY_COMPARE(j.box()->width(), j.form.window()->width()); // the text takes the width back
        j.form.Unload();
        j.form.Load();
        j.form.Show();
        QVERIFY(j.panel()->isHidden());
    }

    // The panel takes a share of the window, so it widens with it; dragging
    // its left edge changes the share, which stays across reloads.
    void thePanelWidensWithTheWindowAndByItsEdge()
    {
        Journal j;
        j.symbols().InterpretDream();
        QWidget* window = j.form.window();
        window->resize(700, 500);
        // The panel's width is the window width times kDefaultShare, rounded: 700 first, then
        // 1000.
        QTRY_COMPARE(j.panel()->width(), qRound(700 * SymbolPanel::kDefaultShare));
        window->resize(1000, 500);
        QTRY_COMPARE(j.panel()->width(), qRound(1000 * SymbolPanel::kDefaultShare));
        // No gap: the text box ends just where the panel begins.
        QCOMPARE(j.box()->geometry().right() + 1, j.panel()->geometry().left());

        // The edge, dragged 200 pixels to the left.
        const QPoint edge(0, j.panel()->height() / 2);
        QTest::mousePress(j.panel(), Qt::LeftButton, {}, edge);
        QMouseEvent move(QEvent::MouseMove, QPointF(edge.x() - 200, edge.y()),
                         QPointF(j.panel()->mapToGlobal(edge - QPoint(200, 0))), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(j.panel(), &move);
        QTest::mouseRelease(j.panel(), Qt::LeftButton, {}, edge - QPoint(200, 0));
        // Dragged 200 pixels left, the panel is 200 pixels wider than its default share of 1000.
        QTRY_COMPARE(j.panel()->width(), qRound(1000 * SymbolPanel::kDefaultShare) + 200);
        QCOMPARE(j.box()->geometry().right() + 1, j.panel()->geometry().left());

        // Never past the room the text needs, nor narrower than a column.
        j.panel()->setShare(0.99);
        // setShare clamps: 0.99 gives kMostShare and 0.01 gives kLeastShare.
        QCOMPARE(j.panel()->Share(), SymbolPanel::kMostShare);
        j.panel()->setShare(0.01);
        QCOMPARE(j.panel()->Share(), SymbolPanel::kLeastShare);
        j.panel()->setShare(0.5);
        // After setShare the test emits ShareChanged itself with 0.5, and expects 0.5 back after
        // the reload.
        emit j.panel()->ShareChanged(0.5);
        j.form.Unload();
        j.form.Load();
        j.form.Show();
        QCOMPARE(j.panel()->Share(), 0.5);
    }

    // No trap: F6 goes to the panel and back, Escape goes back, and Tab
    // leaves the panel's table (the arrow keys move between its rows).
    void theKeyboardGoesToThePanelAndBack()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("a snake and a cat"));
        j.symbols().InterpretDream();
        QTRY_COMPARE(j.panel()->RowCount(), 2);
        // Key focus needs the window to be active first.
        j.form.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.form.window()));
        j.box()->setFocus();
        auto* table = j.panel()->findChild<QTableWidget*>();
        QVERIFY(table);

        // F6 moves the focus from the text to the table, on its first row.
        QTest::keyClick(j.box(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table));
        QCOMPARE(table->currentRow(), 0);
        QTest::keyClick(table, Qt::Key_Down);
        QVERIFY(table->currentRow() > 0);
        QTest::keyClick(table, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.box()));

        // F6 pressed in the table returns to the text.
        QTest::keyClick(j.box(), Qt::Key_F6);
        QTest::keyClick(table, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.box()));

        QTest::keyClick(j.box(), Qt::Key_F6);
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != table);
        QTest::keyClick(j.box(), Qt::Key_F6);
        QTest::keyClick(table, Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != table);
        QCOMPARE(j.box()->Text(), QStringLiteral("a snake and a cat")); // no key typed into the text

        // The close button takes the focus and Space presses it.
        auto* close = j.panel()->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
        QVERIFY(close);
        QCOMPARE(close->focusPolicy(), Qt::TabFocus);
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Space);
        QTRY_VERIFY(j.panel()->isHidden());
    }

    // --- the main window's search box ---------------------------------------

    void typedPrefixOffersHeadwordsAndEnterSearchesTheChoice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("answer");
        // Both headwords beginning with "sn", in dictionary order; uppercase "SN" offers the same.
        const QStringList sn{QStringLiteral("snake"), QStringLiteral("snake in water")};
        QTest::newRow("second, by arrows") << "SN" << sn << 2 << "snake in water" << "feelings beneath the surface";
        // Down then Up leaves the list, so Enter searches the typed "sn" itself.
        QTest::newRow("down then up leaves the list") << "sn" << sn << -1 << "sn" << "snake: fear or change";
        QTest::newRow("Enter without choosing") << "sn" << sn << 0 << "sn" << "snake: fear or change";
        // Five Downs over a two-item list stop on the last item.
        QTest::newRow("past the last stays on it") << "sn" << sn << 5 << "snake in water" << "feelings beneath the surface";
    }
    void typedPrefixOffersHeadwordsAndEnterSearchesTheChoice()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QFETCH(int, downs);
        QFETCH(QString, searched);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        writeFile(forms::dictionaryPath(dir.path()), kDictionary);
        // The main window finds the dictionary through its app folder.
        forms::frm_Main f;
        f.setAppFolder(dir.path());
        f.Show();
        auto* ui = f.controls();
        auto* list = f.window()->findChild<widgets::CompletionList*>();
        QVERIFY(list);
        QVERIFY(readyToType(f));
        QTest::keyClicks(ui->wordd->editor(), typed);
        QTRY_COMPARE(list->Items(), offered);
        QVERIFY(list->Shown());
        // Under the box.
        QCOMPARE(list->geometry().top(), ui->wordd->geometry().bottom() + 1);
        // A negative count means one Down followed by one Up.
        if (downs < 0) {
            QTest::keyClick(ui->wordd->editor(), Qt::Key_Down);
            QTest::keyClick(ui->wordd->editor(), Qt::Key_Up);
        }
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(ui->wordd->editor(), Qt::Key_Down);
        QTest::keyClick(ui->wordd->editor(), Qt::Key_Return);
        // Enter closes the list; the box holds the searched text and the answer box its result.
        QVERIFY(!list->Shown());
        QCOMPARE(ui->wordd->Text(), searched);
        QCOMPARE(ui->answer->Text(), answer);
        f.Unload();
    }

    void aClickSearchesAndEscapeCloses()
    {
        QTemporaryDir dir;
        writeFile(forms::dictionaryPath(dir.path()), kDictionary);
        forms::frm_Main f;
        f.setAppFolder(dir.path());
        f.Show();
        auto* ui = f.controls();
        auto* list = f.window()->findChild<widgets::CompletionList*>();
        QVERIFY(readyToType(f));
        QTest::keyClicks(ui->wordd->editor(), QStringLiteral("c"));
        QTRY_COMPARE(list->Items(), QStringList{QStringLiteral("cat")});
        // Escape hides the list; typing "a" makes "ca" and brings it back.
        QTest::keyClick(ui->wordd->editor(), Qt::Key_Escape);
        QVERIFY(!list->Shown());
        QTest::keyClicks(ui->wordd->editor(), QStringLiteral("a"));
        QTRY_VERIFY(list->Shown());
        // Clicking the item fills the box with "cat" and searches it at once.
        list->ClickItem(0);
        QCOMPARE(ui->wordd->Text(), QStringLiteral("cat"));
        QCOMPARE(ui->answer->Text(), QStringLiteral("independence"));
        QVERIFY(!list->Shown());
        // Nothing begins so: no list.
        QTest::keyClicks(ui->wordd->editor(), QStringLiteral("zz"));
        QVERIFY(!list->Shown());
        f.Unload();
    }
};

QTEST_MAIN(DreamSymbolsTest)
#include "dream_symbols_test.moc"
