/*
 * Qt Test suite for the dictionary's main window. Each test builds a frm_Main over the suite's
 * temporary folder, which holds a two-entry dictionary rewritten by init, then drives the window's
 * search box, buttons and closing and checks the box, the answer and any notices. initTestCase
 * hooks the balloon box once for the whole suite: each time it is about to wait, the handler
 * counts the notice, records what it shows into m_shown and clicks a button on the next event-loop
 * turn so that Search returns. Tests that need other conditions make their own folders or rebuild
 * the compiled-in carrier bitmap.
 */
#include "assets/AssetIndex.h"
#include "forms/main/DictionarySearch.h"
#include "platform/graphics/Picture.h"
#include "StandInForm.h"
#include "platform/window/Screen.h"
#include "dictionary/SymbolIndexKeeper.h"
#include "forms/main/frm_Main.h"
#include "msgbox/msgFrm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using forms::frm_Main;

// m_dir lives as long as the suite, so every test that calls setAppFolder(m_dir.path()) reads the
// file that init has just written there.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Reset by init, so each test counts only the notices raised by its own searches.
    int m_notices = 0;
    // What the balloon box showed the last time, read as it waits.
    struct Shown {
        QString caption, message, checkBox;
        bool checkBoxShown = false, iconShown = false;
        QStringList buttons; // caption:result of each button shown
        short defaultButton = 0;
        platform::ColorRef colour = 0;
        QString intensity;
    } m_shown;

    // Writes the dictionary at the path that forms::dictionaryPath derives from the suite folder.
    // Truncate stops a shorter write from leaving the end of the previous contents behind.
    void writeDictionary(const QByteArray& bytes)
    {
        QFile f(forms::dictionaryPath(m_dir.path()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        platform::installFontSubstitutes();
        // Every notice is counted and answered with Cancel.
        connect(&msgbox::msgFrm::instance(), &msgbox::msgFrm::aboutToWait, this, [this] {
            ++m_notices;
            msgbox::msgFrm& box = msgbox::msgFrm::instance();
            const auto* ui = box.controls();
            // Cleared first, so a field from an earlier notice cannot survive when this box hides
            // that control.
            m_shown = {};
            m_shown.caption = ui->LblTitle->Caption();
            m_shown.message = ui->lblmsg->Caption();
            m_shown.checkBox = ui->Check1->text();
            m_shown.checkBoxShown = ui->Check1->Visible();
            m_shown.iconShown = ui->P1->Visible();
            // Only visible buttons are listed, in the order of cmd1, each as caption and Tag, for
            // example "Retry:4".
            for (auto* b : ui->cmd1)
                if (b->Visible())
                    m_shown.buttons << b->Caption() + ':' + b->Tag;
            m_shown.defaultButton = box.mDefaultButton;
            m_shown.colour = box.mBackColor;
            m_shown.intensity = box.Tag;
            // The click is deferred with a zero timer so that it reaches the box through the event
            // loop it runs while waiting, not from inside the signal handler. cmd1[1] is the
            // second button of the array.
            QTimer::singleShot(0, [] { msgbox::msgFrm::instance().controls()->cmd1[1]->click(); });
        });
    }

    void init()
    {
        m_notices = 0;
        // Lines hold a tab-separated word and answer and end in CRLF. The answer "Loyal FRIEND" is
        // mixed case so tests can see it lower-cased. The 2000 x's of "long" exceed the 1900
        // characters checked later.
        writeDictionary("dog\tLoyal FRIEND\r\nlong\t" + QByteArray(2000, 'x') + "\r\n");
    }

    // Return in the box and the search button must both lower-case the word and show the
    // lower-cased answer.
    void enterAndTheSearchButtonSearchAlike()
    {
        frm_Main f;
        f.setAppFolder(m_dir.path());
        f.Show();
        auto* ui = f.controls();
        QTRY_VERIFY(ui->wordd->editor()->hasFocus()); // the window opens with the focus in wordd
        ui->wordd->setText("Dog");
        QTest::keyClick(ui->wordd->editor(), Qt::Key_Return);
        QCOMPARE(ui->wordd->Text(), QStringLiteral("dog"));
        QCOMPARE(ui->answer->Text(), QStringLiteral("loyal friend"));

        // Clearing the answer first proves that the button's search wrote it again.
        ui->answer->setText(QString());
        ui->wordd->setText("DOG");
        ui->PictureButton1->handleClick();
        QCOMPARE(ui->wordd->Text(), QStringLiteral("dog"));
        QCOMPARE(ui->answer->Text(), QStringLiteral("loyal friend"));
        f.Unload();
    }

    void theLowerCasedWordIsInTheBoxBeforeTheDictionaryIsRead()
    {
        // A lease on the dictionary: the search's open of the file waits
        // until the lease is given up, and the holder is told when that open
        // begins, by a signal to a thread of its own, which reads the box
        // meanwhile.
        QTemporaryDir dir;
        // Narrow bytes, because ::open and the index keeper take native 8-bit paths.
        const QByteArray path = QFile::encodeName(forms::dictionaryPath(dir.path()));
        {
            QFile dictionary(QString::fromLocal8Bit(path));
            QVERIFY(dictionary.open(QIODevice::WriteOnly));
            dictionary.write("dog\tfriend\r\n");
        }
        // The window indexes the headwords for the search box's list as it
        // shows, opening the file on a thread of its own: that open comes
        // first, before the lease.
        frm_Main f;
        f.setAppFolder(dir.path());
        f.Show();
        const auto keeper = dict::SymbolIndexKeeper::forFile(path.toStdString());
        // A write lease on Linux is granted only while no other descriptor has the file open, so
        // the indexing thread must have finished with the file first.
        QTRY_VERIFY_WITH_TIMEOUT(keeper->current().index != nullptr, 30000);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        // F_SETSIG makes the kernel signal a lease break with this real-time signal rather than
        // SIGIO. The lease is taken on a read-only descriptor.
        const int told = SIGRTMIN + 5;
        // If either call fails, for example because the file system keeps no leases, the
        // descriptor is closed and the test is skipped rather than failed.
        if (::fcntl(fd, F_SETSIG, told) != 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
            const QByteArray why = std::strerror(errno);
            ::close(fd);
            QSKIP("the file system gives no leases on its files: " + why);
        }

        auto* ui = f.controls();
        ui->wordd->setText("DOG");
        std::promise<bool> holding;
        bool toldOfTheOpen = false;
        QString seenWhileOpening;
        std::thread holder([&] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, told);
            // The signal is blocked so that sigtimedwait can accept it here instead of it being
            // delivered with its default action.
            pthread_sigmask(SIG_BLOCK, &set, nullptr);
            // F_OWNER_TID routes the lease-break signal to this thread alone.
            const f_owner_ex owner{F_OWNER_TID, static_cast<pid_t>(::gettid())};
            const bool owned = ::fcntl(fd, F_SETOWN_EX, &owner) == 0;
            // The main thread searches only once ownership is settled. If ownership failed, no
            // search runs and toldOfTheOpen stays false, which fails the check below.
            holding.set_value(owned);
            // Sixty seconds bounds the wait, so a search that never opens the file ends the test
            // rather than hanging it.
            timespec patience{60, 0};
            if (owned && ::sigtimedwait(&set, nullptr, &patience) == told) {
                // The main thread is inside the dictionary's open now.
                toldOfTheOpen = true;
                // The main thread is blocked in open at this point, so the box shows whatever
                // Search set before it read the dictionary.
                seenWhileOpening = ui->wordd->Text();
            }
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            ::close(fd);
        });
        // Search runs on the main thread and stays blocked in the dictionary's open until the
        // holder removes the lease.
        if (holding.get_future().get())
            f.Search();
        holder.join();
        QVERIFY2(toldOfTheOpen, "the search never opened the dictionary");
        QCOMPARE(seenWhileOpening, QStringLiteral("dog"));
        // Once the lease is given up the search reads the file as usual.
        QCOMPARE(ui->answer->Text(), QStringLiteral("friend"));
        f.Unload();
    }

    void failedSearchesKeepTheAnswerAndShowTheNoticeEachTime()
    {
        frm_Main f;
        f.setAppFolder(m_dir.path());
        f.Show();
        auto* ui = f.controls();
        ui->wordd->setText("dog");
        f.Search();
        // Two failed searches after one that succeeded: m_notices must be 2, one for each failure
        // and none for "dog".
        for (int i = 0; i < 2; ++i) {
            ui->wordd->setText("Unicorn");
            f.Search();
        }
        QCOMPARE(m_notices, 2);
        // The failed word is still lower-cased, while the answer left by "dog" stays.
        QCOMPARE(ui->wordd->Text(), QStringLiteral("unicorn"));
        QCOMPARE(ui->answer->Text(), QStringLiteral("loyal friend"));
        f.Unload();
    }

    // The notice as the main window passes it to the balloon box: flags 69
    // (the information icon, Retry and Cancel, Retry the default), its
    // caption, the check box with its text, the pale yellow and the shadow.
    void theNotFoundNoticeReachesTheBalloonBoxWhole()
    {
        frm_Main f;
        f.setAppFolder(m_dir.path());
        f.Show();
        f.controls()->wordd->setText("Unicorn");
        f.Search();
        QCOMPARE(m_notices, 1);
        // The caption carries ten leading spaces, compared exactly.
        QCOMPARE(m_shown.caption, QStringLiteral("          PLEASE REDEFINE YOUR ENTRY"));
        QCOMPARE(m_shown.buttons, (QStringList{QStringLiteral("Retry:4"), QStringLiteral("Cancel:2")}));
        // The default button is index 1, which is Retry, the first button listed.
        QCOMPARE(m_shown.defaultButton, short(1));
        QVERIFY(m_shown.iconShown);
        QVERIFY(m_shown.checkBoxShown);
        QCOMPARE(m_shown.checkBox, QStringLiteral("Don't display this dialog again."));
        QVERIFY2(m_shown.message.contains(QStringLiteral("Please try typing a similar word")), qPrintable(m_shown.message));
        QVERIFY2(m_shown.message.contains(QStringLiteral("ex: mouse = mice")), qPrintable(m_shown.message));
        // ColorRef packs red + 256 × green + 65536 × blue, so this is red 255, green 255, blue
        // 204.
        QCOMPARE(m_shown.colour, platform::ColorRef(255 + 256 * 255 + 65536 * 204));
        QCOMPARE(m_shown.intensity, QStringLiteral("18"));
        f.Unload();
    }

    void longAnswersShowTheirFirst1900Characters()
    {
        frm_Main f;
        f.setAppFolder(m_dir.path());
        f.Show();
        f.controls()->wordd->setText("long");
        f.Search();
        // The 2000-character answer is cut to exactly 1900.
        QCOMPARE(f.controls()->answer->Text().size(), 1900);
        f.Unload();
    }

    void anUnreadableDictionaryIsReportedAndChangesNothingElse_data()
    {
        // Each row gives the kind of damage to build and the reason text the error box must show.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "No such file or directory";
        QTest::newRow("a folder") << "folder" << "Is a directory";
        // Opening a named pipe used to wait for a writer for ever.
        QTest::newRow("a named pipe") << "pipe" << "Is a named pipe, not a regular file";
    }

    void anUnreadableDictionaryIsReportedAndChangesNothingElse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = forms::dictionaryPath(folder.path());
        // For "missing" nothing is created, so the path does not exist.
        if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        frm_Main f;
        f.setAppFolder(folder.path());
        f.Show();
        QString shown;
        // The zero timer fires inside the modal error box's own loop. It reads the box's text
        // property and closes the box so that Search can return.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = box->property("text").toString();
                box->close();
            }
        });
        f.controls()->answer->setText("earlier");
        f.controls()->wordd->setText("Cat");
        f.Search();
        QCOMPARE(f.controls()->wordd->Text(), QStringLiteral("cat"));
        QCOMPARE(f.controls()->answer->Text(), QStringLiteral("earlier"));
        // No balloon notice is raised: the read error goes through its own modal box, not the
        // not-found notice.
        QCOMPARE(m_notices, 0);
        QVERIFY2(shown.contains(path), qPrintable(shown));
        QVERIFY2(shown.contains("Reason: " + reason), qPrintable(shown));
        f.Unload();
    }

    // The outline comes from a carrier picture compiled into the program.
    // Damaged, it must neither crash the window nor stop it working: data
    // the outline reader refuses leaves the window rectangular, an outline
    // of no rectangles leaves nothing of it shown.
    void aDamagedOutlineCarrierLeavesTheWindowWorking_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("outline"); // "rectangular", "nothing" or "some"
        QTest::newRow("not a bitmap") << "magic" << "rectangular";
        QTest::newRow("cut in the bitmap header") << "header" << "rectangular";
        QTest::newRow("cut in the pixels") << "pixels" << "rectangular";
        QTest::newRow("bitmap wider than its data") << "width" << "rectangular";
        QTest::newRow("negative bitmap width") << "negative width" << "rectangular";
        QTest::newRow("more rectangles than the data holds") << "count" << "rectangular";
        QTest::newRow("header size wrong") << "header size" << "rectangular";
        QTest::newRow("no rectangles") << "none" << "nothing";
        QTest::newRow("a rectangle 16 million pixels wide") << "huge" << "some";
        QTest::newRow("an upside-down rectangle") << "inverted" << "some";
    }

    void aDamagedOutlineCarrierLeavesTheWindowWorking()
    {
        QFETCH(QString, damage);
        QFETCH(QString, outline);
        QByteArray bmp = assets::bytes(u"main/carrier");
        // Offset 54 is where pixels begin after the 14-byte file header and the 40-byte info
        // header.
        QVERIFY(bmp.size() > 54 + 3 * 8);
        // Pixel k (three bytes at 54 + 3k) holds word k of the region data:
        // 0 header size, 2 rectangle count, 3 their bytes, 8.. rectangles.
        auto setWord = [&bmp](int word, quint32 value) {
            for (int i = 0; i < 3; ++i)
                bmp[54 + 3 * word + i] = char(value >> (8 * i));
        };
        // Writes four bytes little-endian. Offset 18 is the info header's width field.
        auto setI32 = [&bmp](int at, qint32 value) {
            for (int i = 0; i < 4; ++i)
                bmp[at + i] = char(quint32(value) >> (8 * i));
        };
        if (damage == "magic")
            bmp[1] = 'A';
        else if (damage == "header")
            bmp.truncate(30);
        else if (damage == "pixels")
            bmp.truncate(54 + 300);
        else if (damage == "width")
            setI32(18, 0x7FFFFFFF);
        else if (damage == "negative width")
            setI32(18, -1232);
        else if (damage == "count")
            setWord(2, 0xFFFFFF);
        else if (damage == "header size")
            setWord(0, 40);
        else if (damage == "none")
            setWord(2, 0), setWord(3, 0);
        else if (damage == "huge")
            setWord(8 + 2, 0xFFFFFF);
        else if (damage == "inverted")
            setWord(8 + 1, 0xFFFFFF);

        frm_Main f;
        f.setAppFolder(m_dir.path());
        f.Show();
        // The box as the window's Load finds it: nothing drawn but the
        // picture it is given (an unreadable picture gives none).
        platform::PictureBox* carrier = f.controls()->PicHiddenData;
        // The damaged bytes replace whatever picture the window loaded. Cls clears anything drawn
        // before the shape is read again.
        carrier->setPicture(platform::Picture::fromFile(bmp));
        carrier->Cls();
        shape::ApplyHiddenShape(f, *carrier, frm_Main::kShapeBytes);
        // An empty mask means no shape was set, which leaves the window rectangular.
        const QRegion mask = f.window()->mask();
        if (outline == "rectangular")
            QVERIFY2(mask.isEmpty(), "the window kept an outline from damaged data");
        else if (outline == "nothing")
            QVERIFY(!mask.intersects(f.window()->rect()));
        else
            QVERIFY(mask.intersects(f.window()->rect()));
        // The window still searches.
        f.controls()->wordd->setText("Dog");
        f.Search();
        QCOMPARE(f.controls()->answer->Text(), QStringLiteral("loyal friend"));
        f.Unload();
    }

    void focusingTheSearchBoxSelectsAll()
    {
        frm_Main f;
        f.setAppFolder(m_dir.path());
        f.Show();
        auto* ui = f.controls();
        ui->wordd->setText("flying");
        // Focus moves to the answer first, so that focusing wordd is a real focus change and
        // triggers its select-all.
        ui->answer->SetFocus();
        QTRY_VERIFY(ui->answer->editor()->hasFocus() || QApplication::focusWidget() == ui->answer->editor());
        ui->wordd->SetFocus();
        // "flying" has six characters, all of which must be selected from 0.
        QTRY_COMPARE(ui->wordd->SelLength(), 6);
        QCOMPARE(ui->wordd->SelStart(), 0);
        f.Unload();
    }

    void theJournalButtonOpensOneJournal()
    {
        StandInForm journal("Form1", "Dream Journal");
        frm_Main f;
        // The journal stands as the first link, with the other two left null.
        f.setLinks({&journal, nullptr, nullptr});
        f.Show();
        f.controls()->PictureButton2->handleClick();
        auto* first = journal.window();
        f.controls()->PictureButton2->handleClick();
        QVERIFY(journal.isVisible());
        // A second click brings back the same journal window rather than opening another.
        QCOMPARE(journal.window(), first);
        journal.Unload();
        f.Unload();
    }

    void everyButtonAndTheWindowHaveAnAccessibleName()
    {
        frm_Main f;
        f.Show();
        QCOMPARE(f.window()->accessibleName(), QStringLiteral("Dream Dictionary"));
        const auto buttons = f.window()->findChildren<controls::PictureButton*>();
        // Exactly five picture buttons are expected, each with a non-blank accessible name.
        QCOMPARE(buttons.size(), 5);
        for (auto* b : buttons)
            QVERIFY2(!b->accessibleName().trimmed().isEmpty(), qPrintable(b->objectName()));
        QCOMPARE(f.controls()->PictureButton1->accessibleName(), QStringLiteral("Search & Display"));
        f.Unload();
    }

    void closingSlidesTheWindowOffTheBottom()
    {
        frm_Main f;
        f.Show();
        const QPoint start = f.window()->pos();
        QPoint last;
        // Watch the window as the animation moves it.
        int moves = 0;
        // A local filter records each move of the window without consuming the event, so the
        // animation runs unchanged.
        struct Filter : QObject {
            int* moves;
            QPoint* last;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Move) {
                    ++*moves;
                    *last = static_cast<QWidget*>(o)->pos();
                }
                return false;
            }
        } filter;
        filter.moves = &moves;
        filter.last = &last;
        f.window()->installEventFilter(&filter);
        f.controls()->PictureButton4->handleClick();
        QVERIFY(!f.isLoaded());
        // More than ten moves shows the window slid in steps rather than jumping.
        QVERIFY(moves > 10);
        QVERIFY(last.x() > start.x());
        // The last y, converted to twips, must reach the screen's height, meaning the window's top
        // has passed the bottom edge.
        QVERIFY(last.y() * platform::twipsPerPixelY() >= platform::screenHeightTwips());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
