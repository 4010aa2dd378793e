// Spell checking in the journal, on a dictionary of nine words
// (tests/fixtures/spelling) and a dream dictionary of two headwords.

#include "journal/Form1.h"
#include "StandInForm.h"
#include "platform/richtextbox/RichTextBox.h"
#include "platform/window/Screen.h"
#include "spelling/Speller.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <memory>

using namespace platform;
using namespace spelling;
using journal::JournalSpelling;

namespace {

// Tests spell checking in the journal form: underlines from a SpellHighlighter that checks in the
// background, the suggestion pop-up, Add to Dictionary and Ignore, the on/off menu item and its
// remembered setting, running without a dictionary, and how Speller::open picks a dictionary for a
// locale. Each test builds a Journal fixture that loads the form and waits until spelling is
// ready. It then sets text and waits until the highlighter is idle before reading the underlined
// ranges. init points JournalSpelling at the fixture dictionaries and at an empty data folder
// before every test, so added words and settings carry over only where a test calls readAgain
// itself.
QString fixtures()
{
    // DD_SOURCE_DIR must name the source tree, which holds the dictionary files the tests read.
    return qEnvironmentVariable("DD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/spelling");
}

// A journal window, loaded, its dictionary read and its text checked.
struct Journal {
    StandInForm main{QStringLiteral("frm_Main"), QStringLiteral("Main")};
    QTemporaryDir recovery;
    journal::Form1 form;

    Journal()
    {
        // The font source and the folders are set before Load, which uses them. The constructor
        // then polls until spelling() reports ready, so every test starts with the dictionary read
        // or found missing.
        setScreenFontSource([] { return QStringList{QStringLiteral("Arial")}; });
        form.setRecoveryFolder(recovery.path());
        form.setLinks({&main, nullptr});
        form.Load();
        QTRY_VERIFY(form.spelling()->ready());
    }
    ~Journal()
    {
        // Cleared so that Unload runs without the save question.
        box()->SetDataChanged(false);
        form.Unload();
        main.Unload();
        setScreenFontSource({});
    }
    RichTextBox* box() { return form.controls()->RichTextBox1; }
    MenuItem* toggle() { return form.controls()->menu.mnuSpelling; }

    void type(const QString& text)
    {
        // Checking runs in the background, so underlines read before the highlighter is idle could
        // be partial.
        box()->SetText(text);
        waitChecked();
    }
    void waitChecked()
    {
        // When spelling() has no highlighter, there is nothing to wait for.
        if (SpellHighlighter* h = form.spelling()->highlighter())
            QTRY_VERIFY(!h->busy());
    }
    // The underlined words, "start:length" each.
    QStringList underlined()
    {
        QStringList out;
        // With no highlighter the list is empty, which is what tests with checking off or without
        // a dictionary expect.
        if (SpellHighlighter* h = form.spelling()->highlighter()) {
            for (const SpellHighlighter::Misspelling& m : h->underlined())
                out << QStringLiteral("%1:%2").arg(m.start).arg(m.length);
        }
        return out;
    }
    // Right-clicks the word at `position` and chooses the item with the
    // caption (none: closes the pop-up); returns the captions it showed.
    QStringList choose(int position, const QString& caption)
    {
        QTextCursor c(box()->document());
        c.setPosition(position);
        // Two pixels right of the caret's centre puts the click on the character after the
        // position, inside the word.
        const QPoint at = box()->cursorRect(c).center() + QPoint(2, 0);
        QStringList shown;
        QTimer chooser;
        // The pop-up may run its own event loop inside the mouse calls below. The choice is
        // therefore made from a timer that looks for the active pop-up every 20 ms and stops once
        // it has found and answered one.
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            chooser.stop();
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions()) {
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
                // An empty caption never matches, so the menu is closed with Escape after its
                // captions are recorded.
                if (!a->isSeparator() && !caption.isEmpty() && a->text() == caption)
                    chosen = a;
            }
            if (chosen)
                menu->setActiveAction(chosen);
            QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
        });
        chooser.start(20);
        QTest::mousePress(box()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(box()->viewport(), Qt::RightButton, {}, at);
        // The timer stops only after answering a menu. Five seconds without one gives a marker
        // list, so the caller's comparisons fail with a readable reason.
        if (!QTest::qWaitFor([&] { return !chooser.isActive(); }, 5000))
            return {QStringLiteral("<no pop-up menu>")};
        return shown;
    }
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, so contains() checks on it are false.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class JournalSpellingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;

private slots:
    // Runs before each test. It removes the personal word list and settings a previous test may
    // have left, so Add to Dictionary and the on/off choice start afresh, and readAgain makes
    // JournalSpelling pick up these folders and the environment.
    void init()
    {
        QVERIFY(m_data.isValid());
        QFile::remove(m_data.filePath(QStringLiteral("words.txt")));
        QFile::remove(m_data.filePath(QStringLiteral("settings.ini")));
        qputenv("DD_SPELLING_DICTIONARIES", fixtures().toLocal8Bit());
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        JournalSpelling::setFolders(fixtures(), m_data.path());
        JournalSpelling::readAgain();
    }

    void misspeltWordsAreUnderlined_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("underlined");
        QTest::newRow("one misspelt word") << "I dreamt of a towr" << QStringList{"14:4"};
        // Both the lower-case and capitalised headwords are accepted. Only "zepelin" is
        // underlined, at 29 with length 7.
        QTest::newRow("headwords of the dream dictionary")
            << "a zeppelin and a Zeppelin, a zepelin" << QStringList{"29:7"};
        QTest::newRow("capitalised at the start") << "Tower of water" << QStringList{};
        // "3rd" holds a digit and is passed over. "tower's" at 8 is judged as one seven-character
        // word and is underlined.
        QTest::newRow("digits and apostrophes") << "the 3rd tower's tower" << QStringList{"8:7"};
        // The line break counts as a position: the second paragraph starts at 10, so "towre" is at
        // 14.
        QTest::newRow("second paragraph") << "the tower\nthe towre" << QStringList{"14:5"};
    }
    void misspeltWordsAreUnderlined()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, underlined);
        Journal j;
        QVERIFY(j.toggle()->Enabled());
        QVERIFY(j.toggle()->Checked());
        j.type(text);
        QCOMPARE(j.underlined(), underlined);
    }

    // The word being typed is judged when the caret leaves it.
    void theWordAtTheCaretWaits()
    {
        Journal j;
        j.box()->SetFocus();
        // Typed with focus, so the caret stays at the end of "towr"; while it is there the word is
        // not judged.
        QTest::keyClicks(j.box(), QStringLiteral("a towr"));
        j.waitChecked();
        QCOMPARE(j.underlined(), QStringList{});
        // The space moves the caret off the word, which is then underlined at 2 with length 4.
        QTest::keyClick(j.box(), Qt::Key_Space);
        QCOMPARE(j.underlined(), QStringList{"2:4"});
        QTest::keyClick(j.box(), Qt::Key_Backspace);
        // Two Backspaces remove the space and the 'r'. Typing "er" gives "tower", and the
        // underline goes without waiting for the caret to leave.
        QTest::keyClick(j.box(), Qt::Key_Backspace);
        QTest::keyClicks(j.box(), QStringLiteral("er"));
        QCOMPARE(j.underlined(), QStringList{});
    }

    // The underline is painted under the misspelt word and nowhere else.
    void theUnderlineIsPaintedUnderTheWord()
    {
        Journal j;
        // Shown so that the viewport actually paints before it is grabbed.
        j.form.Show();
        j.type(QStringLiteral("tower towr tower"));
        const QImage shot = j.box()->viewport()->grab().toImage();
        // Counts the x columns in [from, to) that hold at least one strongly red pixel; the break
        // counts each column once.
        auto redColumns = [&](int from, int to) {
            int n = 0;
            for (int x = from; x < to; ++x) {
                for (int y = 0; y < shot.height(); ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 100 && c.blue() < 100) {
                        ++n;
                        break;
                    }
                }
            }
            return n;
        };
        QTextCursor c(j.box()->document());
        auto x = [&](int position) {
            c.setPosition(position);
            return j.box()->cursorRect(c).center().x();
        };
        // "towr" runs from 6 to 10, and at least three quarters of the columns between those caret
        // centres must be red. Nothing is red over the first "tower" (before 5) or past just after
        // 11 over the last.
        QVERIFY(redColumns(x(6), x(10)) > (x(10) - x(6)) * 3 / 4);
        QCOMPARE(redColumns(0, x(5)), 0);
        QCOMPARE(redColumns(x(11) + 1, shot.width()), 0);
    }

    // A long paragraph is checked over several slices and an edit moves its
    // underlines; an edit in the middle of a check, or after it, never
    // leaves an underline on another word than the misspelt one.
    void editsWhileALongParagraphIsChecked_data()
    {
        QTest::addColumn<bool>("checkedFirst");
        QTest::newRow("edited while it is being checked") << false;
        QTest::newRow("edited after it was checked") << true;
    }
    void editsWhileALongParagraphIsChecked()
    {
        QFETCH(bool, checkedFirst);
        Journal j;
        SpellHighlighter* h = j.form.spelling()->highlighter();
        // 1000 times "tower " is 6000 characters, so "towr" starts at 6000. Putting "the " in
        // front later moves it to 6004.
        QString text = QStringLiteral("tower ").repeated(1000) + QStringLiteral("towr ") + QStringLiteral("tower ").repeated(1000);
        if (checkedFirst) {
            j.type(text);
            QCOMPARE(j.underlined(), QStringList{"6000:4"});
        }
        h->setSliceMs(0); // a few words a slice, and edits left to the slices
        auto onlyTheMisspeltWord = [&] {
            for (const SpellHighlighter::Misspelling& m : h->underlined()) {
                if (m.word != QStringLiteral("towr"))
                    return false;
            }
            return true;
        };
        if (!checkedFirst) {
            // Twenty rounds of events at slice time 0 cannot check 2001 words. busy() confirms
            // that the edit below lands in the middle of a check.
            j.box()->SetText(text);
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            QVERIFY(h->busy());
        }
        // Inserted at position 0 through a QTextCursor rather than by typing.
        QTextCursor(j.box()->document()).insertText(QStringLiteral("the "));
        QVERIFY(onlyTheMisspeltWord());
        // Just after the edit: if the paragraph was checked before, its underline has already
        // moved by the 4 inserted characters; if the check was still running, "towr" has not been
        // reached yet, so nothing is underlined.
        QCOMPARE(j.underlined(), checkedFirst ? QStringList{"6004:4"} : QStringList{});
        j.waitChecked();
        QVERIFY(onlyTheMisspeltWord());
        QCOMPARE(j.underlined(), QStringList{"6004:4"});
    }

    void theSavedFileCarriesNoUnderline()
    {
        Journal j;
        j.type(QStringLiteral("I dreamt of a towr"));
        QCOMPARE(j.underlined().size(), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.rtf"));
        j.box()->SaveFile(path);
        const QByteArray rtf = fileBytes(path);
        QVERIFY(rtf.contains("towr"));
        QVERIFY2(!rtf.contains("\\ul"), rtf.constData());
        // Nor does checking count as an edit.
        j.box()->SetDataChanged(false);
        j.form.spelling()->highlighter()->recheckAll();
        j.waitChecked();
        // A recheck must neither mark the text changed nor leave an undo step.
        QVERIFY(!j.box()->DataChanged());
        QVERIFY(!j.box()->document()->isUndoAvailable());
    }

    void popUpOnAMisspeltWord()
    {
        Journal j;
        j.type(QStringLiteral("I dreamt of a towr"));
        // Position 15 is inside "towr" (14 to 17). Choosing "tower" replaces the word and removes
        // its underline.
        const QStringList shown = j.choose(15, QStringLiteral("tower"));
        QVERIFY2(shown.size() > 5, qPrintable(shown.join(u'|')));
        // The suggestion comes first, then Add to Dictionary, Ignore and a separator, then the
        // Edit menu from Undo on. Checking that more than five captions were shown makes at(4)
        // valid.
        QCOMPARE(shown.mid(0, 4), (QStringList{"tower", "Add to Dictionary", "Ignore", "-"}));
        QCOMPARE(shown.at(4), QStringLiteral("Undo")); // the Edit menu follows
        QCOMPARE(j.box()->Text(), QStringLiteral("I dreamt of a tower"));
        QCOMPARE(j.underlined(), QStringList{});
        // A correct word has the Edit menu alone.
        QCOMPARE(j.choose(4, QString()).value(0), QStringLiteral("Undo"));
    }

    void aSuggestionKeepsTheWordsFormatting()
    {
        Journal j;
        j.type(QStringLiteral("a towr here"));
        // "towr" at 2 to 5 is made bold, then the caret goes back to 0 with nothing selected.
        j.box()->SetSelStart(2);
        j.box()->SetSelLength(4);
        j.box()->SetSelBold(true);
        j.box()->SetSelStart(0);
        j.choose(3, QStringLiteral("tower"));
        QCOMPARE(j.box()->Text(), QStringLiteral("a tower here"));
        // All five characters of "tower" at 2 are bold, while " here" from 7 is not: the
        // replacement took the word's bold without spreading it.
        j.box()->SetSelStart(2);
        j.box()->SetSelLength(5);
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(true));
        j.box()->SetSelStart(7);
        j.box()->SetSelLength(5);
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(false));
    }

    // Add to Dictionary keeps the word in the user's list for later runs;
    // Ignore only for this run.
    void addedWordsAreKeptIgnoredOnesAreNot_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("keptAfterRestart");
        QTest::newRow("Add to Dictionary") << "Add to Dictionary" << true;
        QTest::newRow("Ignore") << "Ignore" << false;
    }
    void addedWordsAreKeptIgnoredOnesAreNot()
    {
        QFETCH(QString, choice);
        QFETCH(bool, keptAfterRestart);
        {
            Journal j;
            j.type(QStringLiteral("a towr and a towr"));
            // Two "towr" at 2 and 13. One choice on the first clears the underline from both.
            QCOMPARE(j.underlined(), (QStringList{"2:4", "13:4"}));
            j.choose(3, choice);
            j.waitChecked();
            QCOMPARE(j.underlined(), QStringList{});
        }
        // The first journal is gone by now. Its word list holds "towr" only after Add to
        // Dictionary; readAgain and a new journal stand for a later run of the program.
        QCOMPARE(fileBytes(JournalSpelling::personalWordsFile()).contains("towr"), keptAfterRestart);
        JournalSpelling::readAgain();
        Journal again;
        again.type(QStringLiteral("a towr"));
        QCOMPARE(again.underlined().isEmpty(), keptAfterRestart);
    }

    void checkingIsTurnedOffAndRemembered()
    {
        {
            Journal j;
            j.type(QStringLiteral("a towr"));
            QCOMPARE(j.underlined().size(), 1);
            // Turning checking off removes the underline at once, and the pop-up then shows only
            // the Edit menu.
            j.toggle()->choose();
            QVERIFY(!j.toggle()->Checked());
            QCOMPARE(j.underlined(), QStringList{});
            QCOMPARE(j.choose(3, QString()).value(0), QStringLiteral("Undo"));
        }
        // readAgain reads the setting written by the first journal, so the next one starts with
        // checking off.
        JournalSpelling::readAgain();
        {
            Journal j;
            QVERIFY(!j.toggle()->Checked());
            j.type(QStringLiteral("a towr"));
            QCOMPARE(j.underlined(), QStringList{});
            // Turning checking on checks the text already there; waitChecked comes before the
            // underlines are read.
            j.toggle()->choose();
            j.waitChecked();
            QCOMPARE(j.underlined(), QStringList{"2:4"});
        }
        // The previous journal turned checking back on, and that choice is remembered too.
        Journal j;
        QVERIFY(j.toggle()->Checked());
    }

    void withoutADictionaryTheJournalWorks()
    {
        QTemporaryDir none;
        // An empty folder holds no dictionary. init sets the variable again before the next test.
        qputenv("DD_SPELLING_DICTIONARIES", none.path().toLocal8Bit());
        JournalSpelling::readAgain();
        Journal j;
        QVERIFY(!j.toggle()->Enabled());
        QVERIFY(!j.toggle()->Checked());
        QCOMPARE(j.toggle()->Caption(), QStringLiteral("Check Spelling (unavailable: no spelling dictionary is installed)"));
        j.box()->SetFocus();
        // Without a dictionary, typing, the pop-up and saving all work as usual, with no
        // underline.
        QTest::keyClicks(j.box(), QStringLiteral("a towr "));
        QCOMPARE(j.box()->Text(), QStringLiteral("a towr "));
        QCOMPARE(j.underlined(), QStringList{});
        QCOMPARE(j.choose(3, QString()).value(0), QStringLiteral("Undo"));
        QTemporaryDir dir;
        j.box()->SaveFile(dir.filePath(QStringLiteral("night.rtf")));
        QVERIFY(fileBytes(dir.filePath(QStringLiteral("night.rtf"))).contains("towr"));
    }

    // The user's language and country, else the language, else English.
    void theLanguageFollowsTheLocale_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("chosen");
        // Rows: de_DE installed is taken as is. Without it, de_AT has the same language. With no
        // German at all, en_US comes next. With an en_GB locale, en_GB is taken over en_US. With
        // only en_AU, any English is taken. With only fr_FR, nothing fits.
        QTest::newRow("language and country") << QStringList{"de_AT", "de_DE", "en_US"} << "de_DE" << "de_DE";
        QTest::newRow("the language elsewhere") << QStringList{"de_AT", "en_US"} << "de_DE" << "de_AT";
        QTest::newRow("English at last") << QStringList{"en_GB", "en_US", "fr_FR"} << "de_DE" << "en_US";
        QTest::newRow("British English") << QStringList{"en_GB", "en_US"} << "en_GB" << "en_GB";
        QTest::newRow("any English") << QStringList{"en_AU"} << "de_DE" << "en_AU";
        QTest::newRow("nothing that fits") << QStringList{"fr_FR"} << "de_DE" << "";
    }
    void theLanguageFollowsTheLocale()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, locale);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        // Every installed name is a copy of the same fixture files, so only the file names differ
        // and the choice shows only through language().
        for (const QString& name : installed) {
            QVERIFY(QFile::copy(fixtures() + QStringLiteral("/en_US.aff"), dir.filePath(name + QStringLiteral(".aff"))));
            QVERIFY(QFile::copy(fixtures() + QStringLiteral("/en_US.dic"), dir.filePath(name + QStringLiteral(".dic"))));
        }
        qputenv("DD_SPELLING_DICTIONARIES", dir.path().toLocal8Bit());
        QString why;
        const std::unique_ptr<Speller> speller = Speller::open(QLocale(locale), &why);
        QCOMPARE(speller ? speller->language() : QString(), chosen);
        // A reason is given exactly when no speller could be opened.
        QCOMPARE(why.isEmpty(), bool(speller));
    }
};

QTEST_MAIN(JournalSpellingTest)
#include "journal_spelling_test.moc"
