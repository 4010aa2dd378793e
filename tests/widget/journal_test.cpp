// The journal window offscreen: the file, print, font and colour dialogs and
// the message box are answered by scripted stand-ins at the platform seams.

#include "platform/accessibletext/Announce.h"
#include "platform/commondialog/CommonDialog.h"
#include "platform/commondialog/DialogProvider.h"
#include "journal/Form1.h"
#include "journal/Form1Design.h"
#include "platform/Termination.h"
#include "journal/JournalDate.h"
#include "journal/JournalTexts.h"
#include "platform/statusbar/KeyboardIndicators.h"
#include "widgets/messagebar/MessageBar.h"
#include "StandInForm.h"
#include "platform/commondialog/QtDialogs.h"
#include "ScriptedDialogs.h"
#include "platform/window/Screen.h"
#include "platform/Services.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <deque>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <functional>

using namespace platform;
using namespace widgets;
using journal::Form1;
namespace design = journal::design;

namespace {

// The toolbar's buttons by their number in the design, written out here so
// that a button wired to the wrong number is caught.
namespace toolbar {
// Drives the journal form, Form1, through its commands, menus, toolbar and keys, and checks the
// text box, toolbar buttons, font boxes, status bar, captions and files that result. The Journal
// fixture installs ScriptedDialogs as the dialog provider and a message-box handler that records
// each call and answers from a queue. Each test therefore queues its answers before running a
// command and reads the recorded requests afterwards. Files go to temporary folders and are read
// back directly or through pdftotext, pdfinfo and soffice. Recovery copies go to the fixture's own
// folder, where a copy written before Load is offered in a bar above the text. ReadOnlyFolder
// provides a folder that refuses writes, for the failed-save case.
constexpr int kBold = 7, kItalic = 8, kUnderline = 9, kStrikeout = 10;
// Numbers count from 1 over all 19 buttons, separators included: 1 to 5 are Cut, Copy, Paste,
// Delete and Undo; 6 is a separator; 7 to 10 are the four styles; 12 and 13 are the colours; 15 is
// Bullet; 17 to 19 are the alignments.
constexpr int kLeft = 17, kCenter = 18, kRight = 19;
} // namespace toolbar


// One message box as the handler received it. style is the number the form passed, compared whole
// by the tests.
struct MsgBoxCall {
    QString prompt;
    int style;
    QString title;
};

// A journal window with scripted dialogs and message box, a fake font list
// and a stand-in main window.
struct Journal {
    // dialogs comes before scope, and both come before form. Members are built in order and
    // destroyed in reverse, so the scripted provider stays in force for the window's whole life,
    // Unload included.
    ScriptedDialogs dialogs;
    ScopedDialogProvider scope{dialogs};
    // Answers to message boxes, taken from the front, one per call. When the queue is empty the
    // handler answers vbNo.
    std::deque<int> msgBoxAnswers;
    std::vector<MsgBoxCall> msgBoxCalls;
    StandInForm main{QStringLiteral("frm_Main"), QStringLiteral("Main")};
    StandInForm about{QStringLiteral("frmAbout"), QStringLiteral("About")};
    // The copies of unsaved text go to a folder of the test's own; a copy
    // put there first is offered when the window loads.
    QTemporaryDir recoveryDir;
    Form1 form;

    explicit Journal(QStringList fonts = {QStringLiteral("Zero"), QStringLiteral("Arial"),
                                          QStringLiteral("Times New Roman")},
                     const std::function<void(const QString& recoveryFolder)>& beforeLoad = {})
    {
        // The font list, the recovery folder and beforeLoad all come before Load. The font box is
        // filled from that list, and a copy written by beforeLoad into the folder is found and
        // offered as the window loads.
        setScreenFontSource([fonts] { return fonts; });
        form.setRecoveryFolder(recoveryDir.path());
        if (beforeLoad)
            beforeLoad(recoveryDir.path());
        // Every call is recorded before it is answered, so tests can count questions even when no
        // answer was queued.
        setMsgBoxHandler([this](QWidget*, const QString& prompt, int style, const QString& title) {
            msgBoxCalls.push_back({prompt, style, title});
            if (msgBoxAnswers.empty())
                return int(vbNo);
            const int a = msgBoxAnswers.front();
            msgBoxAnswers.pop_front();
            return a;
        });
        form.setLinks({&main, &about});
        form.Load();
        form.Show();
    }
    ~Journal()
    {
        // Some tests unload the form themselves. Otherwise the changed flag is cleared first, so
        // Unload runs without the save question.
        if (form.isLoaded()) {
            box()->SetDataChanged(false);
            form.Unload();
        }
        main.Unload();
        about.Unload();
        // The handler and the font source are global and are reset so that the next test starts
        // without them.
        setMsgBoxHandler({});
        setScreenFontSource({});
    }
    Form1::Controls& ui() { return *form.controls(); }
    RichTextBox* box() { return ui().RichTextBox1; }
    CommonDialog* dialog() { return ui().CommonDialog1; }
    // 1 for a button shown down, 0 for up.
    int button(int n) { return ui().Toolbar1->Buttons(n).Value(); }
    // The first entry under Window, Recent Files: the current file name, or "Untitled".
    QString rec1() { return ui().menu.rec1->Caption(); }

    // "plain BOLD plain": the middle word formatted by `format`.
    void typeWithMiddleWord(const std::function<void()>& format)
    {
        box()->SetText(QStringLiteral("plain BOLD plain"));
        // "plain" is 0 to 4, "BOLD" 6 to 9 and "plain" 11 to 15, so select(6, 4) covers "BOLD".
        select(6, 4);
        format();
    }
    void select(int start, int length)
    {
        // The length is counted from the start set just before.
        box()->SetSelStart(start);
        box()->SetSelLength(length);
    }
};

QString pdfText(const QString& pdf)
{
    QProcess p;
    // pdftotext ends each page with a form feed, which the print tests split on. "-" sends the
    // text to standard output, and -layout keeps the words on their lines.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A run longer than 30 s gives a marker text instead, so the comparisons that follow fail with
    // something readable.
    if (!p.waitForFinished(30000))
        return QStringLiteral("<pdftotext did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // An unreadable file gives "<missing>" rather than empty bytes, so a comparison with expected
    // bytes fails and shows why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // In a void helper, a failed QVERIFY returns from the helper and marks the test failed; the
    // caller carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// For root, the mounts of ReadOnlyFolder are made in a mount namespace of the
// test's own, so that they go with it however it ends (ctest ends a test
// that overruns with SIGKILL, which no destructor sees). Made before main,
// while the program has one thread; where it cannot be made, the mounts are
// the system's and the destructor takes them away.
const bool g_privateMounts =
    ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;

// A folder holding one file, "journal.rtf", that nobody may write into: by
// its permissions, or for root (who ignores them) a small file system
// mounted read-only.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const QString& folder, const QByteArray& content) : m_folder(folder)
    {
        // The folder is made first, because both the mount and the permission change need it.
        QDir().mkpath(folder);
        // Root ignores permission bits, so for root a 256 KiB tmpfs is mounted on the folder, the
        // file is written into it, and the mount is made read-only. If either mount command fails,
        // the constructor returns with ready() false.
        if (::geteuid() == 0) {
            if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=256k", "tmpfs", folder}) != 0)
                return;
            // Set as soon as the tmpfs is mounted, so the destructor unmounts it even if the
            // read-only remount fails.
            m_mounted = true;
            writeFile(file(), content);
            if (QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", folder}) != 0)
                return;
        } else {
            writeFile(file(), content);
            // The folder keeps only the owner's read and search permissions, so no new file can be
            // created in it.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // The probe decides. The folder counts as ready only if creating a file in it fails,
        // whatever the steps before reported; otherwise the caller skips its test.
        QFile probe(folder + QStringLiteral("/probe"));
        m_ready = !probe.open(QIODevice::WriteOnly);
    }
    ~ReadOnlyFolder()
    {
        // Unmounting drops the tmpfs and its file. Otherwise write permission comes back, so that
        // the QTemporaryDir around the folder can delete it.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
        else
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool ready() const { return m_ready; }
    QString file() const { return m_folder + QStringLiteral("/journal.rtf"); }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_ready = false;
};

} // namespace

class JournalTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Emptied before each test so that one test's clipboard text cannot reach another's Paste
        // or Copy checks.
        QGuiApplication::clipboard()->clear();
    }

    // How a font box's text is read as a size: its leading number.
    void leadingNumber_data()
    {
        // Only the leading number counts, read as far as it goes: "9pt" gives 9, "1e2" gives 100
        // with its exponent, and "12e" stops before the bare e at 12. Text without a leading
        // number, such as "Arial", ".", "+" or an empty string, gives 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "Arial" << 0.0;
        QTest::newRow("integer") << "12" << 12.0;
        QTest::newRow("decimal") << "10.5" << 10.5;
        QTest::newRow("leading blanks") << "  14" << 14.0;
        QTest::newRow("trailing text") << "9pt" << 9.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("fraction") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e2" << 100.0;
        QTest::newRow("bare e") << "12e" << 12.0;
        QTest::newRow("sign only") << "+" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(journal::leadingNumber(text), number);
    }

    // --- window and load -------------------------------------------------

    void windowAndDesign()
    {
        Journal j;
        // A new window has no file, so the caption and the first recent entry both say Untitled.
        QCOMPARE(j.form.Caption(), QStringLiteral("Untitled - Dream Journal"));
        QCOMPARE(j.rec1(), QStringLiteral("Untitled"));
        QVERIFY(!j.form.window()->windowIcon().isNull());
        QVERIFY(j.form.window()->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(j.form.window()->windowFlags() & Qt::WindowMinimizeButtonHint);
        const QSize screen = screenSizePixels();
        // Centred by its design size; the frame may add a few pixels.
        const QRect g = j.form.window()->frameGeometry();
        // The expected position is half the free space on each axis, allowing 4 pixels for the
        // frame.
        QVERIFY2(std::abs((screen.width() - g.width()) / 2 - g.x()) <= 4
                     && std::abs((screen.height() - g.height()) / 2 - g.y()) <= 4,
                 qPrintable(QStringLiteral("screen %1x%2, window %3,%4 %5x%6").arg(screen.width()).arg(screen.height()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
        QCOMPARE(j.ui().Toolbar1->ButtonCount(), 19);
        QStringList keys;
        // Each button's key and tooltip, with separators showing as "/" because both are empty.
        // The joined list fixes the order, the count and the keys.
        for (int n = 1; n <= 19; ++n)
            keys << j.ui().Toolbar1->Buttons(n).Key() + u'/' + j.ui().Toolbar1->Buttons(n).ToolTipText();
        QCOMPARE(keys.join(u','),
                 QStringLiteral("Cut/Cut,Copy/Copy,Paste/Paste,Delete/Delete,Undo/Undo,/,Bold/Bold,Italic/Italic,"
                                "Underline/Underline,Strikeout/Strikeout,/,FColor/Fore Colour,BColor/Back Colour,/,"
                                "Bullet/Bullet,/,Left/Left Align,Center/Center Align,Right/Right Align"));
        // Every button starts up, alignment buttons included.
        for (int n = 1; n <= 19; ++n)
            QCOMPARE(j.button(n), 0);
        QCOMPARE(j.ui().StatusBar1->PanelCount(), 6);
        QCOMPARE(j.ui().StatusBar1->Panels(1).Key(), QStringLiteral("status"));
        // Panel 1 holds the status text that the tests read by its key, "status"; the other five
        // show keyboard states, date and time.
        const PanelStyle styles[] = {sbrText, sbrCaps, sbrNum, sbrIns, sbrDate, sbrTime};
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(j.ui().StatusBar1->Panels(n).Style(), styles[n - 1]);
        // The combo boxes sit inside the toolbar.
        QCOMPARE(j.ui().Combo1->parentWidget(), static_cast<QWidget*>(j.ui().Toolbar1));
        QCOMPARE(j.ui().Combo2->parentWidget(), static_cast<QWidget*>(j.ui().Toolbar1));
    }

    void menuBar()
    {
        Journal j;
        // Every title and item in order with its shortcut; "-" for separators.
        auto describe = [](QMenu* menu, auto& self) -> QString {
            QStringList out;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) {
                    out << QStringLiteral("-");
                    continue;
                }
                if (!a->isVisible())
                    continue; // shown only when the menu pops up over the text
                QString s = a->text();
                // PortableText gives shortcuts such as "Ctrl+N", the same on every platform.
                if (!a->shortcut().isEmpty())
                    s += u'=' + a->shortcut().toString(QKeySequence::PortableText);
                if (a->menu())
                    s += u'[' + self(a->menu(), self) + u']';
                out << s;
            }
            return out.join(u'|');
        };
        QMenuBar* bar = j.form.window()->findChild<QMenuBar*>();
        QVERIFY(bar);
        QStringList titles;
        for (QAction* a : bar->actions())
            titles << a->text() + (a->menu() ? u'[' + describe(a->menu(), describe) + u']' : QString());
        // The items beyond the design come after the designed ones; the
        // spelling item's caption says whether a dictionary was found.
        QTRY_VERIFY(j.form.spelling()->ready());
        // The caption differs with whether a dictionary was found, so it is read and put in with
        // arg rather than written out.
        const QString spelling = j.ui().menu.mnuSpelling->Caption();
        QCOMPARE(titles.join(u'\n'),
                 QStringLiteral("&File[&New=Ctrl+N|&Open ...=Ctrl+O|-|&Save=Ctrl+S|Save &As ...|-|&Print|"
                                "Print Pre&view|-|E&xit]\n"
                                "&Edit[Undo=Ctrl+Z|-|C&ut=Ctrl+X|&Copy=Ctrl+C|&Paste=Ctrl+V|&Delete=Ctrl+D|"
                                "&Select All=Ctrl+A|-|&Find...=Ctrl+F|Find &Next=F3|Find Pre&vious=Shift+F3|"
                                "&Replace...=Ctrl+H|-|Insert Date and &Time]\n"
                                "&Format[&Bold=Ctrl+B|&Italic=Ctrl+I|&Underline=Ctrl+U|&Strikeout=Ctrl+W|-|"
                                "&Bullets=Ctrl+T|-|&Paragraph ...[Left Align=Ctrl+L|Center Align=Ctrl+M|"
                                "Right Align=Ctrl+R]|-|Font ...|-|&Fore Colour|&Back Colour]\n"
                                "&Tools[&Calculator=F5|-|%1|&Interpret Dream=F8]\n"
                                "&Window[M&inimize|Ma&ximize|&Restore|-|Recent Files[Untitled]|-|&Dream Dictionary\tAlt+Home]\n"
                                "&About")
                     .arg(spelling));
    }

    void loadSequenceFillsTheFontBoxes()
    {
        // Index 0 is never offered, empty names are skipped, the rest sorted
        // with duplicates kept.
        const QStringList fonts{QStringLiteral("Zapf"), QStringLiteral("Mono"), QString(), QStringLiteral("alpha"),
                                QStringLiteral("Beta"), QStringLiteral("Mono")};
        QString statusDuringLoop;
        // Stays -1 until the font source is first called; the lambda uses that to record its
        // values only once.
        int statusPaintsBeforeLoop = -1;
        int barPaints = 0;
        ScriptedDialogs dialogs;
        ScopedDialogProvider scope(dialogs);
        QTemporaryDir recoveryDir;
        Form1 form;
        form.setRecoveryFolder(recoveryDir.path());
        // Counts the status bar's paint events. Returning false lets every event go on to the bar.
        struct PaintCounter : QObject {
            int* count;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &barPaints;
        // The font source is set only when the loaded signal comes, so its first call happens
        // after that point. The status text and the paint count recorded at that call show what
        // the window displays while the fonts are read.
        connect(&form, &Form::loaded, &form, [&] {
            form.controls()->StatusBar1->installEventFilter(&counter);
            setScreenFontSource([&] {
                if (statusPaintsBeforeLoop < 0) {
                    statusPaintsBeforeLoop = barPaints;
                    statusDuringLoop = form.controls()->StatusBar1->Panels(QStringLiteral("status")).Text();
                }
                return fonts;
            });
        });
        form.Load();
        auto& ui = *form.controls();
        QCOMPARE(statusDuringLoop, QStringLiteral("Please Wait... (Loading Fonts)"));
        QVERIFY2(statusPaintsBeforeLoop > 0, "the status bar was not painted before the font loop");
        QStringList listed;
        for (int n = 0; n < ui.Combo1->count(); ++n)
            listed << ui.Combo1->itemText(n);
        // "Zapf" at index 0 is left out and the empty name is skipped. The rest are sorted without
        // regard to case, and the second "Mono" is kept.
        QCOMPARE(listed, (QStringList{"alpha", "Beta", "Mono", "Mono"}));
        // The name box reads Arial although Arial is not among the listed fonts.
        QCOMPARE(ui.Combo1->Text(), QStringLiteral("Arial"));
        // Sizes 8 to 72 in steps of one: 72 − 8 + 1 = 65 entries.
        QCOMPARE(ui.Combo2->count(), 65);
        QCOMPARE(ui.Combo2->itemText(0), QStringLiteral("8"));
        QCOMPARE(ui.Combo2->itemText(64), QStringLiteral("72"));
        QCOMPARE(ui.Combo2->Text(), QStringLiteral("8"));
        QCOMPARE(ui.StatusBar1->Panels(QStringLiteral("status")).Text(), QString());
        QCOMPARE(ui.RichTextBox1->Font().family(), QStringLiteral("Arial"));
        QCOMPARE(ui.RichTextBox1->Font().pointSizeF(), 8.0);
        // Filling the boxes and setting the font at load leave the changed flag clear.
        QVERIFY(!ui.RichTextBox1->DataChanged());
        form.Unload();
        setScreenFontSource({});
    }

    void emptyFontListLoadsNormally()
    {
        // With no fonts at all, the name box has no entries yet still reads Arial, and the 65
        // sizes are filled as usual.
        Journal j(QStringList{});
        QCOMPARE(j.ui().Combo1->count(), 0);
        QCOMPARE(j.ui().Combo2->count(), 65);
        QCOMPARE(j.ui().Combo1->Text(), QStringLiteral("Arial"));
    }

    void resizeFitsTheBoxAndKeepsItWhenTooSmall()
    {
        Journal j;
        // The resize goes through the form's own layout, which places the box and the status bar
        // in pixels.
        j.form.window()->resize(700, 500);
        // The box spans the inside and reaches down to the status bar, in
        // pixels: no band is left between them, whatever the frame.
        QCOMPARE(j.box()->geometry().left(), 0);
        QCOMPARE(j.box()->geometry().width(), 700);
        QCOMPARE(j.box()->geometry().bottom() + 1, j.ui().StatusBar1->geometry().top());
        QCOMPARE(j.ui().StatusBar1->geometry().bottom() + 1, 500);
        const int width = j.box()->Width();
        const int height = j.box()->Height();
        // Too low for the box: its height is refused and stays; no message.
        j.form.window()->resize(60, 40);
        QCOMPARE(j.box()->Height(), height);
        // Only the height is refused; the width still follows the window.
        QVERIFY(j.box()->Width() < width);
        QVERIFY(j.msgBoxCalls.empty());
    }

    // --- selection mirror and toggles -------------------------------------

    // Open and New replace the text under the caret without moving it: the
    // style buttons and the font boxes show the caret's new settings all
    // the same, and the journal counts as unchanged.
    void mirrorFollowsTheCaretAfterTheTextIsReplaced_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("bold");
        QTest::addColumn<int>("italic");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::newRow("Open, bold Liberation Serif 12")
            << "Open" << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24\\b Bold start\\par}")
            << 1 << 0 << "Liberation Serif" << "12";
        QTest::newRow("Open, plain text") << "Open" << QByteArray("just words") << 0 << 0 << "Arial" << "8";
        QTest::newRow("New") << "New" << QByteArray() << 0 << 0 << "Arial" << "8";
    }
    void mirrorFollowsTheCaretAfterTheTextIsReplaced()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, file);
        QFETCH(int, bold);
        QFETCH(int, italic);
        QFETCH(QString, name);
        QFETCH(QString, size);
        QTemporaryDir dir;
        Journal j;
        // Underlined italic Times New Roman 14, the caret at the start.
        j.box()->SetText(QStringLiteral("older text"));
        // "older text" is ten characters, all selected.
        j.select(0, 10);
        j.form.Italic();
        j.form.Underline();
        j.box()->SetSelFontName(QStringLiteral("Times New Roman"));
        j.box()->SetSelFontSize(14);
        // The caret moves away and back, so the mirror has read the settings at position 0 before
        // the checks.
        j.box()->SetSelStart(1);
        j.box()->SetSelStart(0);
        QCOMPARE(j.button(toolbar::kItalic), 1);
        QCOMPARE(j.button(toolbar::kUnderline), 1);
        QCOMPARE(j.ui().Combo1->Text(), QStringLiteral("Times New Roman"));
        QCOMPARE(j.ui().Combo2->Text(), QStringLiteral("14"));

        // The formatting is unsaved: the question comes first.
        j.msgBoxAnswers.push_back(vbNo);
        if (command == "Open") {
            const QString path = dir.filePath(QStringLiteral("dream.rtf"));
            // The file is written and chosen as the Open dialog's scripted answer before Open
            // runs.
            writeFile(path, file);
            j.dialogs.chooseFile(path);
            j.form.Open();
        } else {
            j.form.New();
        }
        // Exactly one message box, the save question, answered No.
        QCOMPARE(int(j.msgBoxCalls.size()), 1);
        QCOMPARE(j.box()->SelStart(), 0);
        QCOMPARE(j.button(toolbar::kBold), bold);
        QCOMPARE(j.button(toolbar::kItalic), italic);
        QCOMPARE(j.button(toolbar::kUnderline), 0);
        QCOMPARE(j.button(toolbar::kStrikeout), 0);
        QCOMPARE(j.ui().Combo1->Text(), name);
        QCOMPARE(j.ui().Combo2->Text(), size);
        QVERIFY(!j.box()->DataChanged());
    }

    // Back Colour colours the box; opening a file replaces the text in it,
    // whatever colour the file was saved with, if any.
    void backColourStaysAcrossOpen()
    {
        QTemporaryDir dir;
        Journal j;
        j.dialogs.chooseColor(RGB(0, 0, 128));
        j.form.BackColour();
        QCOMPARE(j.box()->BackColor(), QColor(0, 0, 128));
        // The first file keeps a white background in a \*\ddbackcolor group, and the other two
        // carry no colour. After each open the box must still be dark blue.
        const QByteArray files[] = {
            "{\\rtf1\\ansi{\\*\\ddbackcolor\\red255\\green255\\blue255} saved white\\par}",
            "{\\rtf1\\ansi no colour\\par}",
            "plain text",
        };
        for (const QByteArray& bytes : files) {
            const QString path = dir.filePath(QStringLiteral("dream.rtf"));
            writeFile(path, bytes);
            j.dialogs.chooseFile(path);
            j.form.Open();
            // Checking for non-empty text shows that the open really happened, so an open that
            // failed and left the box alone cannot pass the colour check.
            QVERIFY2(!j.box()->Text().isEmpty(), bytes.constData());
            QVERIFY2(j.box()->BackColor() == QColor(0, 0, 128), bytes.constData());
        }
        j.form.New();
        QCOMPARE(j.box()->BackColor(), QColor(0, 0, 128));
    }

    void mirrorFollowsTheSelection()
    {
        Journal j;
        QVERIFY(!j.box()->DataChanged());
        j.typeWithMiddleWord([&] { j.box()->SetSelBold(true); });
        // Cleared so that the next line tests a caret move on its own.
        j.box()->SetDataChanged(false);
        // A caret move alone marks the journal as changed.
        j.box()->SetSelStart(2);
        QVERIFY(j.box()->DataChanged());
        // The caret at 2 is in plain text: bold up, Arial, 8.
        QCOMPARE(j.button(toolbar::kBold), 0);
        QCOMPARE(j.ui().Combo1->Text(), QStringLiteral("Arial"));
        QCOMPARE(j.ui().Combo2->Text(), QStringLiteral("8"));
        j.select(6, 4);
        QCOMPARE(j.button(toolbar::kBold), 1);
        // Partly bold: up.
        j.select(3, 6);
        QCOMPARE(j.button(toolbar::kBold), 0);
        // Two sizes: both boxes empty; one size of 10.5 points shows as "10.5".
        j.select(6, 4);
        // "BOLD" becomes 10.5 points; select(7, 1) reads its 'O' alone.
        j.box()->SetSelFontSize(10.5);
        j.select(7, 1);
        QCOMPARE(j.ui().Combo2->Text(), QStringLiteral("10.5"));
        j.select(0, 16);
        QCOMPARE(j.ui().Combo1->Text(), QString());
        QCOMPARE(j.ui().Combo2->Text(), QString());
        // Alignment buttons are not touched by the mirror.
        j.form.RightAlign();
        j.select(0, 1);
        // The right alignment set at the caret still shows after the selection moves.
        QCOMPARE(j.button(toolbar::kRight), 1);
    }

    // The mirror reads all six settings in one pass; it must agree with the
    // six reads one by one on every selection of a mixed text.
    void oneReadAgreesWithSixReads()
    {
        Journal j;
        RichTextBox* box = j.box();
        // Fourteen characters, with line breaks at 5 and 11. The six settings overlap, so most
        // selections cross several format runs and paragraphs.
        box->SetText(QStringLiteral("ab cd\nef gh\nij"));
        auto format = [&](int start, int length, const std::function<void()>& f) {
            j.select(start, length);
            f();
        };
        format(1, 3, [&] { box->SetSelBold(true); });
        format(3, 5, [&] { box->SetSelItalic(true); });
        format(0, 2, [&] { box->SetSelUnderline(true); });
        format(7, 6, [&] { box->SetSelStrikeThru(true); });
        format(4, 4, [&] { box->SetSelFontName(QStringLiteral("Times New Roman")); });
        format(9, 4, [&] { box->SetSelFontSize(12); });
        const int n = box->TextLength();
        // TextLength must count each line break as one character, as Text() does; otherwise
        // positions would drift by one per paragraph.
        QCOMPARE(n, int(box->Text().size()));
        // Every start and length that stays inside the text, empty selections included: for n = 14
        // that is 15 × 16 / 2 = 120 selections.
        for (int start = 0; start <= n; ++start) {
            for (int length = 0; start + length <= n; ++length) {
                j.select(start, length);
                const RichTextBox::CharSettings one = box->SelCharSettings();
                const QString where = QStringLiteral("%1+%2").arg(start).arg(length);
                // The values compared are optionals, so an empty result for a mixed selection must
                // match as well as a plain true or false.
                QVERIFY2(one.bold == box->SelBold(), qPrintable(where));
                QVERIFY2(one.italic == box->SelItalic(), qPrintable(where));
                QVERIFY2(one.underline == box->SelUnderline(), qPrintable(where));
                QVERIFY2(one.strikeThru == box->SelStrikeThru(), qPrintable(where));
                QVERIFY2(one.fontName == box->SelFontName(), qPrintable(where));
                QVERIFY2(one.fontSize == box->SelFontSize(), qPrintable(where));
            }
        }
    }

    void toggles_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("button");
        QTest::newRow("Bold") << "Bold" << toolbar::kBold;
        QTest::newRow("Italic") << "Italic" << toolbar::kItalic;
        QTest::newRow("Underline") << "Underline" << toolbar::kUnderline;
        QTest::newRow("Strikeout") << "Strikeout" << toolbar::kStrikeout;
    }
    void toggles()
    {
        QFETCH(QString, command);
        QFETCH(int, button);
        Journal j;
        using Get = std::optional<bool> (RichTextBox::*)() const;
        // Member-function pointers pick the getter for the command, so one test body covers all
        // four styles.
        const std::map<QString, Get> getters{{"Bold", &RichTextBox::SelBold},
                                             {"Italic", &RichTextBox::SelItalic},
                                             {"Underline", &RichTextBox::SelUnderline},
                                             {"Strikeout", &RichTextBox::SelStrikeThru}};
        const Get get = getters.at(command);
        // Selecting also moves the mirror, so each read updates the toolbar as well as returning
        // the style.
        auto read = [&](int start, int length) {
            j.select(start, length);
            return (j.box()->*get)();
        };
        j.box()->SetText(QStringLiteral("plain word plain"));
        // At the caret: the button shows the setting for what is typed next
        // at once, without waiting for the caret to move.
        j.select(2, 0);
        // runToolbarKey runs the command bound to that toolbar key, as a click on the button
        // would.
        j.form.runToolbarKey(command);
        QCOMPARE(j.button(button), 1);
        j.form.runToolbarKey(command);
        QCOMPARE(j.button(button), 0);
        // Off to on, then on to off, from the toolbar key.
        j.select(6, 4);
        j.form.runToolbarKey(command);
        QCOMPARE(j.button(button), 1);
        QCOMPARE(read(6, 4), std::optional<bool>(true));
        QCOMPARE(j.button(button), 1); // the mirror, at the selection change
        QCOMPARE(read(0, 5), std::optional<bool>(false));
        j.select(6, 4);
        j.form.runToolbarKey(command);
        // Two runs from on go on, off and on again, so the word ends as it was.
        j.form.runToolbarKey(command);
        QCOMPARE(read(6, 4), std::optional<bool>(true)); // twice: as before
        // Mixed stays mixed, and each part keeps its own setting.
        j.select(3, 6);
        // 3 to 8 is "in wor": "in " is off and "wor" is on. The command keeps it mixed, with the
        // button up; the two reads after it check each part.
        j.form.runToolbarKey(command);
        QCOMPARE(j.button(button), 0);
        QCOMPARE(read(3, 6), std::optional<bool>());
        QCOMPARE(read(3, 3), std::optional<bool>(false));
        QCOMPARE(read(6, 3), std::optional<bool>(true));
    }

    void boldGivesTheFocusToTheBox()
    {
        Journal j;
        // The window must be active for focus changes to take effect.
        QApplication::setActiveWindow(j.form.window());
        j.ui().Combo1->setFocus();
        j.form.Bold();
        QVERIFY(j.box()->hasFocus());
        j.ui().Combo1->setFocus();
        j.form.Italic();
        // Italic leaves the focus in the font box.
        QVERIFY(!j.box()->hasFocus());
    }

    void bullets()
    {
        Journal j;
        // The paragraphs are "one" at 0 to 2, "two" at 4 to 6 and "three" at 8 to 12. select(0, 7)
        // covers the first two, of which only the first has a bullet.
        j.box()->SetText(QStringLiteral("one\ntwo\nthree"));
        j.select(0, 3);
        j.form.Bullets();
        QCOMPARE(j.box()->SelBullet(), std::optional<bool>(true));
        // Partly bulleted: on for all of it.
        j.select(0, 7);
        QCOMPARE(j.box()->SelBullet(), std::optional<bool>());
        j.form.runToolbarKey(QStringLiteral("Bullet"));
        QCOMPARE(j.box()->SelBullet(), std::optional<bool>(true));
        // Off again: no bullet, and no hanging indent left behind.
        j.form.Bullets();
        QCOMPARE(j.box()->SelBullet(), std::optional<bool>(false));
        for (QTextBlock b = j.box()->document()->begin(); b.isValid(); b = b.next()) {
            // A negative textIndent with a left margin is the hanging indent a bullet uses. Once
            // bullets are off, no paragraph keeps either.
            QVERIFY2(b.blockFormat().textIndent() >= 0, qPrintable(b.text()));
            QCOMPARE(b.blockFormat().leftMargin(), 0.0);
        }
    }

    void alignment_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("selAlignment");
        // SelAlignment numbers: 0 is left, 1 is right, 2 is center.
        QTest::newRow("Left") << "Left" << toolbar::kLeft << 0;
        QTest::newRow("Center") << "Center" << toolbar::kCenter << 2;
        QTest::newRow("Right") << "Right" << toolbar::kRight << 1;
    }
    void alignment()
    {
        QFETCH(QString, key);
        QFETCH(int, down);
        QFETCH(int, selAlignment);
        Journal j;
        j.box()->SetText(QStringLiteral("a line"));
        // Start from another alignment so that every button has to change.
        j.form.runToolbarKey(key == "Right" ? QStringLiteral("Center") : QStringLiteral("Right"));
        j.form.runToolbarKey(key);
        for (int b : {toolbar::kLeft, toolbar::kCenter, toolbar::kRight})
            QCOMPARE(j.button(b), b == down ? 1 : 0);
        QCOMPARE(j.box()->SelAlignment(), std::optional<int>(selAlignment));
    }

    void toolbarDispatchIsExact()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("word"));
        j.select(0, 4);
        // Keys that differ only in case or by a trailing space, an empty key, and names of
        // commands that have no toolbar button (Print, Font) do nothing: no bold, no font request
        // and no print request.
        for (const char* key : {"bold", "BOLD", "Bold ", "", "Print", "Font"})
            j.form.runToolbarKey(QString::fromLatin1(key));
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(false));
        QCOMPARE(int(j.dialogs.fontRequests.size()), 0);
        QVERIFY(j.dialogs.printRequests.empty());
        j.form.runToolbarKey(QStringLiteral("FColor"));
        j.form.runToolbarKey(QStringLiteral("BColor"));
        // Each colour key opens exactly one colour dialog.
        QCOMPARE(int(j.dialogs.colorRequests.size()), 2);
    }

    void clickingAToolbarButtonRunsItsCommandAndDoesNotLatch()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("word"));
        j.select(0, 4);
        Toolbar* bar = j.ui().Toolbar1;
        // The click goes to the centre of the rectangle where the button is drawn.
        const QPoint centre = bar->Buttons(QStringLiteral("Italic")).pixelRect().center();
        QTest::mouseClick(bar, Qt::LeftButton, {}, centre);
        QCOMPARE(j.box()->SelItalic(), std::optional<bool>(true));
        QCOMPARE(bar->Buttons(QStringLiteral("Italic")).Value(), 1); // the mirror: the text is italic now
        QTest::mouseClick(bar, Qt::LeftButton, {}, centre);
        QCOMPARE(j.box()->SelItalic(), std::optional<bool>(false));
        QCOMPARE(bar->Buttons(QStringLiteral("Italic")).Value(), 0); // a click never latches it
        const QPoint cut = bar->Buttons(QStringLiteral("Cut")).pixelRect().center();
        // Cut with the whole word selected empties the box, and the Cut button does not stay down.
        QTest::mouseClick(bar, Qt::LeftButton, {}, cut);
        QCOMPARE(j.box()->Text(), QString());
        QCOMPARE(bar->Buttons(QStringLiteral("Cut")).Value(), 0);
    }

    void fontBoxesApplyNameAndSize()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("plain word plain"));
        j.select(6, 4);
        // The size is typed before the name. Activating the name box then applies both, as the
        // reads below show.
        j.ui().Combo2->setText(QStringLiteral("14"));
        j.ui().Combo1->setText(QStringLiteral("Times New Roman"));
        emit j.ui().Combo1->activated(j.ui().Combo1->currentIndex());
        j.select(6, 4);
        QCOMPARE(j.box()->SelFontName(), QStringLiteral("Times New Roman"));
        QCOMPARE(j.box()->SelFontSize(), 14.0);
        // Empty size box (a mixed selection): the name applies, the size 0 changes nothing.
        j.select(0, 16);
        QCOMPARE(j.ui().Combo2->Text(), QString());
        j.ui().Combo1->setText(QStringLiteral("Arial"));
        // The name box now reads Arial. Since the size box is empty, only the name is applied.
        emit j.ui().Combo1->activated(0);
        j.select(6, 4);
        QCOMPARE(j.box()->SelFontName(), QStringLiteral("Arial"));
        QCOMPARE(j.box()->SelFontSize(), 14.0);
        QVERIFY(j.msgBoxCalls.empty());
    }

    // --- editing ------------------------------------------------------------

    void clipboardCommands()
    {
        Journal j;
        QClipboard* clip = QGuiApplication::clipboard();
        j.typeWithMiddleWord([&] { j.box()->SetSelBold(true); });
        // Nothing selected: Cut and Copy leave the clipboard alone.
        clip->setText(QStringLiteral("before"));
        // The caret at 3 with nothing selected.
        j.box()->SetSelStart(3);
        j.form.Cut();
        j.form.Copy();
        QCOMPARE(clip->text(), QStringLiteral("before"));
        QCOMPARE(j.box()->Text(), QStringLiteral("plain BOLD plain"));
        // Copy: plain text only.
        j.select(6, 4);
        j.form.Copy();
        QCOMPARE(clip->text(), QStringLiteral("BOLD"));
        QVERIFY(!clip->mimeData()->hasHtml());
        // Cut removes it.
        j.form.Cut();
        QCOMPARE(j.box()->Text(), QStringLiteral("plain  plain"));
        // Paste inserts at the caret.
        j.box()->SetSelStart(0);
        j.form.Paste();
        // Pasted at 0 with no space, ahead of "plain  plain", which has two spaces where "BOLD"
        // was.
        QCOMPARE(j.box()->Text(), QStringLiteral("BOLDplain  plain"));
        // Paste with no text on the clipboard deletes the selection.
        clip->clear();
        j.select(0, 4);
        j.form.Paste();
        QCOMPARE(j.box()->Text(), QStringLiteral("plain  plain"));
        j.select(0, 6);
        // 0 to 5 is "plain ", leaving " plain".
        j.form.Delete();
        QCOMPARE(j.box()->Text(), QStringLiteral(" plain"));
        j.form.SelectAll();
        QCOMPARE(j.box()->SelStart(), 0);
        // Select All covers all six characters of " plain".
        QCOMPARE(j.box()->SelLength(), 6);
    }

    void menuKeysInTheBoxRunTheMenuCommands()
    {
        Journal j;
        QApplication::setActiveWindow(j.form.window());
        j.box()->SetFocus();
        j.typeWithMiddleWord([&] { j.box()->SetSelBold(true); });
        // Keys typed in the box go through the menu shortcuts, so Ctrl+C runs the menu's Copy.
        QTest::keyClick(j.box(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("BOLD"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml()); // the menu's Copy, not the box's
        // Ctrl+B on the bold selection turns bold off.
        QTest::keyClick(j.box(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(false));
        // Ctrl+M is Center Align: alignment 2, and button 18 down.
        QTest::keyClick(j.box(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(j.box()->SelAlignment(), std::optional<int>(2));
        QCOMPARE(j.button(toolbar::kCenter), 1);
    }

    void undoGoesThroughAltBackspace()
    {
        Journal j;
        QApplication::setActiveWindow(j.form.window());
        j.box()->SetFocus();
        QTest::keyClicks(j.box(), QStringLiteral("dream"));
        QCOMPARE(j.box()->Text(), QStringLiteral("dream"));
        j.form.Undo();
        // The keystroke is queued: nothing is undone before it arrives.
        QCOMPARE(j.box()->Text(), QStringLiteral("dream"));
        QTRY_COMPARE(j.box()->Text(), QString());
    }

    // The right button, the Menu key and Shift+F10 show the Edit menu as a
    // pop-up, also over an empty text (where Paste is what it is for).
    void popUpMenu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("shown");
        QTest::newRow("right, text") << "dream" << "right" << true;
        QTest::newRow("right, empty") << "" << "right" << true;
        QTest::newRow("left, text") << "dream" << "left" << false;
        QTest::newRow("Menu key") << "dream" << "menu" << true;
        QTest::newRow("Shift+F10, empty") << "" << "shift+f10" << true;
        QTest::newRow("F10 alone") << "dream" << "f10" << false;
    }
    void popUpMenu()
    {
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(bool, shown);
        Journal j;
        j.box()->SetText(text);
        QString popped;
        int looks = 0; // how often the closer has looked for a menu
        QTimer closer;
        // Every 20 ms the closer looks for an active pop-up menu. It records each item's text
        // followed by '|' and closes the menu so that the test can go on.
        connect(&closer, &QTimer::timeout, [&] {
            ++looks;
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions())
                    popped += a->text() + u'|';
                menu->close();
            }
        });
        closer.start(20);
        const auto button = how == "right" ? Qt::RightButton : Qt::LeftButton;
        const int looksBefore = looks;
        if (how == "right" || how == "left") {
            // A point just inside the viewport, over text or over the empty box alike.
            QTest::mousePress(j.box()->viewport(), button, {}, QPoint(20, 10));
            QTest::mouseRelease(j.box()->viewport(), button, {}, QPoint(20, 10));
        } else if (how == "menu") {
            QTest::keyClick(j.box(), Qt::Key_Menu);
        } else {
            QTest::keyClick(j.box(), Qt::Key_F10, how == "f10" ? Qt::NoModifier : Qt::ShiftModifier);
        }
        if (shown) {
            // The Edit menu starts with Undo and includes Paste, written with its access key.
            QTRY_VERIFY2(popped.startsWith(QStringLiteral("Undo|")), qPrintable(popped));
            QVERIFY2(popped.contains(QStringLiteral("&Paste|")), qPrintable(popped));
        } else {
            // Once the closer has looked twice since the input, a menu the
            // input opened would have been found.
            QTRY_VERIFY(looks >= looksBefore + 2);
            QCOMPARE(popped, QString());
        }
    }

    // Insert switches the text to overwriting, as the status bar's INS
    // shows; Ctrl+Y redoes beside Ctrl+Shift+Z.
    void insertKeyAndRedoKey()
    {
        Journal j;
        j.form.window()->activateWindow();
        // The window must be active so that keys sent to its handle reach the focused box.
        QVERIFY(QTest::qWaitForWindowActive(j.form.window()));
        QTest::keyClicks(j.box(), QStringLiteral("moon"));
        j.box()->SetSelStart(0);
        // Insert goes to the window, not to the box. The box switches to overwriting, and the
        // keyboard indicator reports it.
        QTest::keyClick(j.form.window()->windowHandle(), Qt::Key_Insert);
        QVERIFY(KeyboardIndicators::instance().state().insert);
        QTest::keyClicks(j.box(), QStringLiteral("s"));
        // With the caret at 0, "s" overwrites "m": "moon" becomes "soon".
        QCOMPARE(j.box()->Text(), QStringLiteral("soon"));
        QTest::keyClick(j.form.window()->windowHandle(), Qt::Key_Insert);
        QVERIFY(!KeyboardIndicators::instance().state().insert);
        QTest::keyClicks(j.box(), QStringLiteral("-"));
        // Back to inserting, so "-" goes in after the "s": "s-oon".
        QCOMPARE(j.box()->Text(), QStringLiteral("s-oon"));

        j.box()->undo();
        QVERIFY(j.box()->Text() != QStringLiteral("s-oon"));
        // Undo changed the text, and Ctrl+Y must redo it.
        QTest::keyClick(j.box(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(j.box()->Text(), QStringLiteral("s-oon"));
    }

    void calculatorWithoutOneSaysSoInTheStatusPanel()
    {
        Journal j;
        const QByteArray path = qgetenv("PATH");
        // A PATH that leads nowhere, so no calculator can be found. It is restored at once, so
        // later tests and child processes see the real PATH.
        qputenv("PATH", "/nonexistent");
        j.form.Calculator();
        qputenv("PATH", path);
        QCOMPARE(j.ui().StatusBar1->Panels(QStringLiteral("status")).Text(),
                 QStringLiteral("No calculator program is installed."));
        // Only a status message: no message box, and the window stays loaded.
        QVERIFY(j.form.isLoaded());
    }

    void windowStateCommands()
    {
        Journal j;
        j.form.Maximize();
        QCOMPARE(j.form.windowState(), WindowState::Maximized);
        j.form.Restore();
        QCOMPARE(j.form.windowState(), WindowState::Normal);
        j.form.Minimize();
        QCOMPARE(j.form.windowState(), WindowState::Minimized);
        j.form.Restore();
    }

    // --- files --------------------------------------------------------------

    void newEmptiesAfterNo()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("a dream"));
        // The text counts as changed, so New asks once, answered No.
        j.box()->SetDataChanged(true);
        j.msgBoxAnswers.push_back(vbNo);
        j.ui().menu.mnuNew->choose();
        QCOMPARE(j.box()->Text(), QString());
        QVERIFY(!j.box()->DataChanged());
        QCOMPARE(j.form.Caption(), QStringLiteral("Untitled - Brevanta - Scrivel 1.0"));
        QCOMPARE(j.rec1(), QStringLiteral("Untitled"));
        QCOMPARE(int(j.msgBoxCalls.size()), 1);
    }

    void openSaveAndSaveAs()
    {
        QTemporaryDir dir;
        Journal j;
        const QString a = dir.filePath(QStringLiteral("a.rtf"));
        // "{\b bold} night" gives the text "bold night" with its first word bold.
        writeFile(a, QByteArray("{\\rtf1\\ansi {\\b bold} night\\par}"));

        j.dialogs.chooseFile(a);
        j.ui().menu.mnuOpen->choose();
        // The filter is written as description|pattern pairs.
        QCOMPARE(j.dialog()->Filter(), QStringLiteral("Text Documents (*.txt)|*.txt|Document Files (*.doc)|*.doc|"
                                                      "Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*"));
        QCOMPARE(j.box()->Text(), QStringLiteral("bold night"));
        QCOMPARE(j.form.Caption(), a + QStringLiteral(" - Brevanta - Scrivel 1.0"));
        QCOMPARE(j.rec1(), a);
        QVERIFY(!j.box()->DataChanged());

        // Save always asks; it leaves the changed flag and rec1 alone.
        j.box()->SetSelStart(3);
        QVERIFY(j.box()->DataChanged());
        const QString b = dir.filePath(QStringLiteral("b.txt"));
        j.dialogs.chooseFile(b);
        j.ui().menu.mnuSave->choose();
        QCOMPARE(j.dialogs.fileRequests.back().mode, FileDialogRequest::Mode::Save);
        QCOMPARE(j.dialogs.fileRequests.back().fileName, a); // starts from the last name
        QVERIFY(fileBytes(b).startsWith("{\\rtf1")); // rich text whatever the name
        QCOMPARE(j.form.Caption(), b + QStringLiteral(" - Brevanta - Scrivel 1.0"));
        // The caption follows b, while rec1 stays a and the changed flag stays set.
        QCOMPARE(j.rec1(), a);
        QVERIFY(j.box()->DataChanged());

        const QString c = dir.filePath(QStringLiteral("c"));
        j.dialogs.chooseFile(c);
        j.ui().menu.mnuSaveAs->choose();
        QCOMPARE(j.dialog()->Filter(), QStringLiteral("Text Documents (*.txt)|*.txt|Document Files (*.doc)|*.doc|"
                                                      "Rich Text Format (*.rtf);|*.rtf|All Files (*.*)|*.*"));
        QVERIFY(QFile::exists(c)); // no extension added
        QCOMPARE(j.form.Caption(), c + QStringLiteral(" - Brevanta - Scrivel 1.0"));
        // A screen reader names the window as its title bar does.
        QCOMPARE(j.form.window()->accessibleName(), j.form.Caption());
        QVERIFY(j.box()->DataChanged());

        // What was saved opens again with its formatting.
        j.dialogs.chooseFile(c);
        j.form.Open();
        QCOMPARE(j.box()->Text(), QStringLiteral("bold night"));
        j.select(0, 4);
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(true));
        // No message box at any step.
        QVERIFY(j.msgBoxCalls.empty());
    }

    // A cancelled Open changes nothing: no reload of the earlier file over
    // unsaved text, no caption, rec1 or changed-flag change; also once
    // CancelError is set.
    void cancelledOpenChangesNothing_data()
    {
        QTest::addColumn<bool>("fileChosenBefore");
        QTest::addColumn<bool>("cancelError");
        QTest::newRow("no file yet") << false << false;
        QTest::newRow("after an open") << true << false;
        QTest::newRow("after an open, CancelError set") << true << true;
    }
    void cancelledOpenChangesNothing()
    {
        QFETCH(bool, fileChosenBefore);
        QFETCH(bool, cancelError);
        QTemporaryDir dir;
        Journal j;
        const QString a = dir.filePath(QStringLiteral("a.rtf"));
        writeFile(a, QByteArray("{\\rtf1 old}"));
        if (fileChosenBefore) {
            j.dialogs.chooseFile(a);
            j.form.Open();
        }
        if (cancelError)
            j.form.Print(); // cancelled: CancelError is now true
        // CancelError is as the row expects before the cancelled Open.
        QCOMPARE(j.dialog()->CancelError(), cancelError);
        j.box()->SetText(QStringLiteral("unsaved writing"));
        j.box()->SetSelStart(3);
        const QString caption = j.form.Caption();
        const QString rec = j.rec1();
        j.msgBoxAnswers.push_back(vbNo); // the text may go: then the dialog is cancelled
        // The Open dialog will be cancelled.
        j.dialogs.cancelFile();
        j.form.Open();
        QCOMPARE(j.box()->Text(), QStringLiteral("unsaved writing"));
        QCOMPARE(j.form.Caption(), caption);
        QCOMPARE(j.rec1(), rec);
        QVERIFY(j.box()->DataChanged());
        // Only the save question was asked.
        QCOMPARE(int(j.msgBoxCalls.size()), 1);
    }

    void openThatFailsKeepsTheText()
    {
        QTemporaryDir dir;
        Journal j;
        j.box()->SetText(QStringLiteral("unsaved writing"));
        j.box()->SetDataChanged(true);
        const QString missing = dir.filePath(QStringLiteral("gone.rtf"));
        j.msgBoxAnswers.push_back(vbNo);
        j.dialogs.chooseFile(missing);
        j.form.Open();
        QCOMPARE(j.box()->Text(), QStringLiteral("unsaved writing"));
        QVERIFY(j.box()->DataChanged());
        // The caption still shows the untitled text.
        QCOMPARE(j.form.Caption(), QStringLiteral("Untitled - Dream Journal"));
        QCOMPARE(int(j.msgBoxCalls.size()), 2); // the question, then the failure
        QVERIFY(j.msgBoxCalls[1].prompt.contains(missing));
    }

    // A failed save leaves the caption and the old file as they were and
    // says so with the path and the reason.
    void failedSaveKeepsTheOldFileAndCaption()
    {
        QTemporaryDir dir;
        // The folder holds the old journal. Where no read-only folder can be made, the test skips.
        ReadOnlyFolder folder(dir.filePath(QStringLiteral("locked")), "{\\rtf1 the old journal}");
        if (!folder.ready())
            QSKIP("no way to make a folder read-only here");
        const QString path = folder.file();
        Journal j;
        j.box()->SetText(QStringLiteral("new text"));
        const QString caption = j.form.Caption();
        j.dialogs.chooseFile(path);
        // Save reports failure by returning false.
        QVERIFY(!j.form.Save());
        QCOMPARE(j.form.Caption(), caption);
        QCOMPARE(fileBytes(path), QByteArray("{\\rtf1 the old journal}"));
        QCOMPARE(int(j.msgBoxCalls.size()), 1);
        QVERIFY(j.msgBoxCalls[0].prompt.contains(path));
        // The wording of the reason depends on the system, so any of three phrases is accepted.
        QVERIFY2(j.msgBoxCalls[0].prompt.contains(
                     QRegularExpression(QStringLiteral("read-only|denied|not writable"),
                                        QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(j.msgBoxCalls[0].prompt));
    }

    // --- close sequence -------------------------------------------------------

    void closeSequence_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo"); // "" cancel, "ok", "fail"
        QTest::addColumn<bool>("unloaded");
        // The answer column is never read in the unchanged row, because no question comes.
        QTest::newRow("unchanged: no prompt") << false << 0 << "" << true;
        QTest::newRow("No") << true << int(vbNo) << "" << true;
        QTest::newRow("Cancel, Escape or the close box") << true << int(vbCancel) << "" << false;
        QTest::newRow("Yes, saved") << true << int(vbYes) << "ok" << true;
        QTest::newRow("Yes, save cancelled") << true << int(vbYes) << "" << false;
        QTest::newRow("Yes, save cancelled, CancelError set") << true << int(vbYes) << "cancel-error" << false;
        QTest::newRow("Yes, write failed") << true << int(vbYes) << "fail" << false;
    }
    void closeSequence()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, unloaded);
        QTemporaryDir dir;
        Journal j;
        j.main.Load();
        j.main.Unload(); // the main window was closed meanwhile
        if (saveTo == "cancel-error")
            j.form.Print(); // cancelled; a cancel now arrives as an error
        j.box()->SetText(QStringLiteral("last night"));
        j.box()->SetDataChanged(changed);
        j.msgBoxAnswers.push_back(answer);
        const QString ok = dir.filePath(QStringLiteral("saved.rtf"));
        // A file in a folder that does not exist, so the write fails.
        const QString bad = dir.filePath(QStringLiteral("no-such-folder/saved.rtf"));
        if (saveTo == "ok")
            j.dialogs.chooseFile(ok);
        else if (saveTo == "fail")
            j.dialogs.chooseFile(bad);
        else
            j.dialogs.cancelFile();

        // Exit through its menu item, as a user would choose it.
        j.ui().menu.mnuExit->choose();

        if (changed) {
            QCOMPARE(j.msgBoxCalls.front().prompt,
                     QStringLiteral("The text in the untitled file has changed.\r\nDo you want to save the changes ?"));
            QCOMPARE(j.msgBoxCalls.front().style, 51); // Yes, No, Cancel; warning icon
            QCOMPARE(j.msgBoxCalls.front().title, QStringLiteral("Brevanta"));
        } else {
            QVERIFY(j.msgBoxCalls.empty());
        }
        QCOMPARE(!j.form.isLoaded(), unloaded);
        QCOMPARE(j.main.isLoaded(), unloaded); // loaded anew and shown
        if (unloaded) {
            QVERIFY(j.main.isVisible());
        } else {
            QCOMPARE(j.box()->Text(), QStringLiteral("last night"));
            QVERIFY(j.box()->DataChanged());
        }
        if (saveTo == "ok")
            QVERIFY(fileBytes(ok).contains("last night"));
        if (saveTo == "fail") {
            // Two message boxes: the question, then the failure naming the path.
            QCOMPARE(int(j.msgBoxCalls.size()), 2);
            QVERIFY(j.msgBoxCalls[1].prompt.contains(bad));
        }
    }

    // New, Open and the close ask the same question before they drop text
    // that holds changes; only No, or Yes and a save that worked, go on.
    // Cancel (Escape, the close box) keeps the text and its copy.
    void theSaveQuestionGuardsTheText_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo"); // "" cancel, "ok"
        QTest::addColumn<bool>("goesOn");
        // Three commands times four answers gives 12 rows.
        for (const char* command : {"close", "new", "open"}) {
            QTest::addRow("%s, Cancel", command) << command << int(vbCancel) << "" << false;
            QTest::addRow("%s, No", command) << command << int(vbNo) << "" << true;
            QTest::addRow("%s, Yes, saved", command) << command << int(vbYes) << "ok" << true;
            QTest::addRow("%s, Yes, save cancelled", command) << command << int(vbYes) << "" << false;
        }
    }
    void theSaveQuestionGuardsTheText()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, goesOn);
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("other.rtf"));
        writeFile(other, "{\\rtf1\\ansi an older dream\\par}");
        const QString saved = dir.filePath(QStringLiteral("saved.rtf"));
        Journal j;
        QTest::keyClicks(j.box(), QStringLiteral("a flood in the kitchen"));
        // keepUnsavedText writes the recovery copy now rather than waiting for the interval.
        j.form.keepUnsavedText();
        QVERIFY(j.form.recoveryStore().hasCopy());
        j.msgBoxAnswers.push_back(answer);
        // For Yes, the Save dialog's answer is queued first because that dialog comes first; the
        // Open dialog's file is queued after it.
        if (answer == vbYes)
            saveTo == "ok" ? j.dialogs.chooseFile(saved) : j.dialogs.cancelFile();
        if (command == "open")
            j.dialogs.chooseFile(other);

        if (command == "close")
            j.form.Exit();
        else if (command == "new")
            j.ui().menu.mnuNew->choose();
        else
            j.ui().menu.mnuOpen->choose();

        QCOMPARE(int(j.msgBoxCalls.size()), 1);
        // The same question text for every command, taken from closePrompt().
        QCOMPARE(j.msgBoxCalls[0].prompt, journal::closePrompt());
        QCOMPARE(j.msgBoxCalls[0].style, 51);
        if (saveTo == "ok")
            QVERIFY(fileBytes(saved).contains("a flood in the kitchen"));
        if (!goesOn) {
            QVERIFY(j.form.isLoaded());
            QCOMPARE(j.box()->Text(), QStringLiteral("a flood in the kitchen"));
            QVERIFY(j.box()->document()->isModified() || saveTo == "ok");
            QVERIFY(j.form.recoveryStore().hasCopy());
            if (command == "open")
                QCOMPARE(int(j.dialogs.files.size()), 1); // the open dialog never came
            return;
        }
        if (command == "close") {
            QVERIFY(!j.form.isLoaded());
            return;
        }
        QCOMPARE(j.box()->Text(), command == "new" ? QString() : QStringLiteral("an older dream"));
        // Going on drops the old text, and its recovery copy with it.
        QVERIFY(!j.form.recoveryStore().hasCopy());
        // No dialog was requested without a scripted answer.
        QCOMPARE(j.dialogs.unexpected, 0);
    }

    // The copy interval a test may set: only a sane number of milliseconds
    // replaces the half minute (0 would copy without pause).
    void recoveryIntervalSetting_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<int>("interval");
        // Accepted: whole numbers from 100 to 600000 ms, with blanks around allowed. Anything else
        // keeps 30000: unset, too small, zero, negative, above the range, an exponent, a word, or
        // a number too big for an int.
        const QList<std::pair<QByteArray, int>> cases = {
            {"", 30000}, {"1000", 1000}, {" 250 ", 250}, {"100", 100}, {"600000", 600000},
            {"99", 30000}, {"0", 30000}, {"-5", 30000}, {"600001", 30000}, {"1e3", 30000},
            {"fast", 30000}, {"99999999999", 30000},
        };
        for (const auto& [setting, interval] : cases)
            QTest::newRow(setting.isEmpty() ? "unset" : setting.constData()) << setting << interval;
    }
    void recoveryIntervalSetting()
    {
        QFETCH(QByteArray, setting);
        QFETCH(int, interval);
        QCOMPARE(journal::Form1::recoveryIntervalFrom(setting), interval);
    }

    // The question is about unsaved text, not about the changed flag that
    // every caret move sets: a saved text, or one only moved about in,
    // goes without a word.
    void newAndOpenAskOnlyAboutUnsavedText()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("dream.rtf"));
        Journal j;
        // Only the changed flag is set; the document itself holds no change, so New goes ahead
        // without a question.
        j.box()->SetDataChanged(true); // as every caret move does
        j.form.New();
        QTest::keyClicks(j.box(), QStringLiteral("owl"));
        j.dialogs.chooseFile(file);
        QVERIFY(j.form.SaveAs());
        j.dialogs.chooseFile(file);
        j.form.Open();
        QCOMPARE(j.box()->Text(), QStringLiteral("owl"));
        // A caret move after the open. The second New still asks nothing, because the text holds
        // no unsaved change.
        QTest::keyClick(j.box(), Qt::Key_Left);
        j.form.New();
        QCOMPARE(j.box()->Text(), QString());
        QVERIFY(j.msgBoxCalls.empty());
    }

    // Save and Save As have the dialog ask before it replaces a file; the
    // window's dialog flags stay as Print and Font left them.
    void savingAsksBeforeReplacingAFile()
    {
        QTemporaryDir dir;
        Journal j;
        // A cancelled Print first, so the dialog's flags hold Print's value; Save and Save As must
        // leave them so.
        j.dialogs.cancelPrinter();
        j.form.Print();
        const int flags = j.dialog()->Flags();
        j.box()->SetText(QStringLiteral("x"));
        j.dialogs.chooseFile(dir.filePath(QStringLiteral("a.rtf")));
        QVERIFY(j.form.Save());
        j.dialogs.chooseFile(dir.filePath(QStringLiteral("b.rtf")));
        QVERIFY(j.form.SaveAs());
        QCOMPARE(int(j.dialogs.fileRequests.size()), 2);
        for (const FileDialogRequest& r : j.dialogs.fileRequests)
            QVERIFY(r.confirmOverwrite);
        QCOMPARE(j.dialog()->Flags(), flags);
        // The first file dialog of a window opens in the documents folder.
        Journal fresh;
        fresh.dialogs.cancelFile();
        fresh.form.Open();
        // A new window's first file dialog has no file name and starts in documentsFolder().
        QCOMPARE(fresh.dialogs.fileRequests.at(0).fileName, QString());
        QCOMPARE(fresh.dialogs.fileRequests.at(0).initialFolder, documentsFolder());
    }

    void savingDoesNotClearTheChangedFlag()
    {
        QTemporaryDir dir;
        Journal j;
        j.box()->SetText(QStringLiteral("x"));
        j.dialogs.chooseFile(dir.filePath(QStringLiteral("x.rtf")));
        QVERIFY(j.form.Save());
        j.msgBoxAnswers.push_back(vbNo);
        // Save leaves the changed flag set, so Exit still asks.
        j.form.Exit();
        QCOMPARE(int(j.msgBoxCalls.size()), 1); // the prompt all the same
        QVERIFY(!j.form.isLoaded());
    }

    void aNewWindowStartsAfresh()
    {
        QTemporaryDir dir;
        Journal j;
        j.form.Print(); // CancelError on
        j.dialogs.chooseFile(dir.filePath(QStringLiteral("x.rtf")));
        j.form.Open();
        // Cleared so that Unload goes without the question.
        j.box()->SetDataChanged(false);
        j.form.Unload();
        // Loading again resets all the dialog state: CancelError, flags, file name and colour. The
        // 65 sizes are filled once, not added again.
        j.form.Load();
        QCOMPARE(j.form.Caption(), QStringLiteral("Untitled - Dream Journal"));
        QCOMPARE(j.rec1(), QStringLiteral("Untitled"));
        QVERIFY(!j.dialog()->CancelError());
        QCOMPARE(j.dialog()->Flags(), 0);
        QCOMPARE(j.dialog()->FileName(), QString());
        QCOMPARE(j.dialog()->Color(), ColorRef(0));
        QCOMPARE(j.ui().Combo2->count(), 65);
    }

    // --- print ----------------------------------------------------------------

    void print_data()
    {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("chosen"); // PrintRange
        QTest::addColumn<bool>("opensOnSelection");
        QTest::addColumn<QString>("printed"); // "" nothing printed
        QTest::addColumn<int>("copies");
        // The selection 6+5 is "sleep" in "first sleep walker". The print dialog opens on
        // Selection only when something is selected, and choosing Selection with nothing selected
        // prints nothing.
        QTest::newRow("selection, all chosen") << 6 << 5 << int(PrintRange::AllPages) << true << "whole" << 1;
        QTest::newRow("selection kept") << 6 << 5 << int(PrintRange::Selection) << true << "selection" << 1;
        QTest::newRow("nothing selected, all") << 0 << 0 << int(PrintRange::AllPages) << false << "whole" << 1;
        QTest::newRow("nothing selected, selection chosen") << 0 << 0 << int(PrintRange::Selection) << false << "" << 1;
        QTest::newRow("two copies of all") << 0 << 0 << int(PrintRange::AllPages) << false << "whole" << 2;
        QTest::newRow("three copies of the selection") << 6 << 5 << int(PrintRange::Selection) << true << "selection" << 3;
    }
    void print()
    {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, chosen);
        QFETCH(bool, opensOnSelection);
        QFETCH(QString, printed);
        QFETCH(int, copies);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        Journal j;
        j.box()->SetText(QStringLiteral("first sleep walker\nsecond line"));
        j.select(selStart, selLength);
        // The scripted printer answer gives the range chosen, a PDF output path and the number of
        // copies.
        j.dialogs.choosePrinter(PrintRange(chosen), pdf, copies);
        j.ui().menu.mnuPrint->choose();
        QCOMPARE(int(j.dialogs.printRequests.size()), 1);
        QCOMPARE(j.dialogs.printRequests[0].range == PrintRange::Selection, opensOnSelection);
        // No page range is offered in the print dialog.
        QVERIFY(!j.dialogs.printRequests[0].pageRangeOffered);
        // After Print, CancelError is set, whatever the outcome.
        QVERIFY(j.dialog()->CancelError());
        QVERIFY(j.msgBoxCalls.empty());
        if (printed.isEmpty()) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        // The text alone, once a copy, each on pages of its own: no page
        // number or anything else added.
        QStringList pages = pdfText(pdf).split(u'\f');
        // Splitting on form feeds leaves an empty piece after the last page, and blank pages are
        // dropped.
        pages.removeIf([](const QString& page) { return page.simplified().isEmpty(); });
        // Each copy is one page of identical text.
        QCOMPARE(pages.size(), copies);
        QString text = pages.first().simplified();
        for (const QString& page : pages)
            QCOMPARE(page.simplified(), text);
        if (printed == "whole") {
            QCOMPARE(text, QStringLiteral("first sleep walker second line"));
            // The selection collapsed to its start.
            QCOMPARE(j.box()->SelStart(), selStart);
            QCOMPARE(j.box()->SelLength(), 0);
        } else {
            QCOMPARE(text, QStringLiteral("sleep"));
        }
    }

    // Print Preview shows the pages Print prints, of the same paper: a text
    // of two printed pages gives the preview two pages, each of the printed
    // page's size.
    void printPreviewShowsThePrintedPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        Journal j;
        QStringList lines;
        // Ninety lines are enough to spill onto a second page: the first line is on page 1, the
        // last on page 2.
        for (int n = 1; n <= 90; ++n)
            lines << QStringLiteral("night %1 of the long dream").arg(n);
        j.box()->SetText(lines.join(u'\n'));
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        j.dialogs.choosePrinter(PrintRange::AllPages, printed);
        j.ui().menu.mnuPrint->choose();
        QStringList printedPages = pdfText(printed).split(u'\f');
        printedPages.removeIf([](const QString& page) { return page.simplified().isEmpty(); });
        QCOMPARE(printedPages.size(), 2);
        QVERIFY(printedPages[0].contains(QStringLiteral("night 1 of")));
        QVERIFY(printedPages[1].contains(QStringLiteral("night 90 of")));

        int previewPages = -1;
        QList<QSizeF> pageSizes;
        QTimer reader;
        // Every 20 ms the reader looks for the modal preview. Once its scene holds items, it
        // counts the pages, measures each top-level item (one page with its border), and rejects
        // the preview so that the menu command returns.
        connect(&reader, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            auto* view = preview ? preview->findChild<QGraphicsView*>() : nullptr;
            if (!view || !view->scene() || view->scene()->items().isEmpty())
                return;
            reader.stop();
            previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            // The pages lie in the scene in the printer's pixels.
            const qreal toPoints = 72.0 / preview->printer()->resolution();
            // Only items with no parent are pages; their children are the page's contents.
            for (QGraphicsItem* item : view->scene()->items())
                if (!item->parentItem())
                    pageSizes << item->boundingRect().size() * toPoints;
            preview->reject();
        });
        reader.start(20);
        j.ui().menu.mnuPrintPreview->choose();
        QCOMPARE(previewPages, 2);
        QCOMPARE(int(pageSizes.size()), 2);
        // pdfinfo's page size for the printed PDF must be A4 in points, the same size QPageSize
        // gives.
        const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Point);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {printed});
        QVERIFY(info.waitForFinished(30000));
        const QString pdfSize = QRegularExpression(QStringLiteral("Page size: *([0-9.]+ x [0-9.]+) pts"))
                                    .match(QString::fromLocal8Bit(info.readAllStandardOutput()))
                                    .captured(1);
        QCOMPARE(pdfSize, QStringLiteral("%1 x %2").arg(paper.width()).arg(paper.height()));
        for (const QSizeF& size : pageSizes) {
            // The item is the paper with the same border of the preview's
            // own all round it: the paper is A4 if the border is.
            const qreal border = size.width() - paper.width();
            // Width minus the paper's width gives the border. Height minus that border must equal
            // the paper's height within a point, and the border must be under 100.
            QVERIFY2(border >= 0 && border < 100 && qAbs(size.height() - border - paper.height()) < 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        }
    }

    // Insert Date and Time: the locale's long date, a comma, its short time.
    void dateAndTimeText_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        const QDate day(2026, 12, 16), newYear(2027, 1, 1);
        // Long date, a comma, then the short time, all in the locale's own formats. Seconds are
        // dropped, and these locales write hours with two digits on a 24-hour clock.
        QTest::newRow("British afternoon") << QDateTime(day, QTime(17, 2)) << "en_GB"
                                           << "Wednesday, 16 December 2026, 17:02";
        QTest::newRow("British midnight") << QDateTime(newYear, QTime(0, 0)) << "en_GB"
                                          << "Friday, 1 January 2027, 00:00";
        QTest::newRow("seconds left out") << QDateTime(day, QTime(9, 5, 59)) << "en_GB"
                                          << "Wednesday, 16 December 2026, 09:05";
        QTest::newRow("German") << QDateTime(day, QTime(17, 2)) << "de_DE" << "Mittwoch, 16. Dezember 2026, 17:02";
        QTest::newRow("French") << QDateTime(newYear, QTime(8, 30)) << "fr_FR" << "vendredi 1 janvier 2027, 08:30";
    }
    void dateAndTimeText()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(journal::dateAndTimeText(when, QLocale(locale)), text);
    }

    void cancelledPrintOrFontChangesOnlyFlagsAndCancelError_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("flags");
        QTest::newRow("Print, nothing selected") << "Print" << 264;
        QTest::newRow("Font") << "Font" << 0x10103;
    }
    void cancelledPrintOrFontChangesOnlyFlagsAndCancelError()
    {
        QFETCH(QString, command);
        QFETCH(int, flags);
        Journal j;
        j.box()->SetText(QStringLiteral("text"));
        j.box()->document()->setModified(false); // as if opened: nothing to ask about
        j.box()->SetSelStart(2);
        QVERIFY(!j.dialog()->CancelError());
        // Open and colour dialogs leave CancelError as it is.
        j.form.Open();
        j.form.ForeColour();
        QVERIFY(!j.dialog()->CancelError());
        QCOMPARE(j.dialog()->Flags(), 0);
        if (command == "Print")
            j.form.Print();
        else
            j.form.Font();
        // The cancelled Print or Font sets CancelError and its own flags, and nothing else: the
        // text, the caret and the font box are untouched.
        QVERIFY(j.dialog()->CancelError());
        QCOMPARE(j.dialog()->Flags(), flags);
        QCOMPARE(j.box()->Text(), QStringLiteral("text"));
        QCOMPARE(j.box()->SelStart(), 2);
        QCOMPARE(j.ui().Combo1->Text(), QStringLiteral("Arial"));
        QVERIFY(j.msgBoxCalls.empty());
        // It stays set for the window's life.
        j.form.New();
        j.form.Open();
        QVERIFY(j.dialog()->CancelError());
    }

    // --- font and colours -------------------------------------------------------

    void fontAppliesTheChoiceInOrder()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("plain word plain"));
        j.select(6, 4);
        // The scripted font answer: name, size, four style flags and a colour.
        j.dialogs.chooseFont({QStringLiteral("Times New Roman"), 10.5, true, true, true, true, RGB(200, 0, 0)});
        j.ui().menu.mnuFont->choose();
        QCOMPARE(int(j.dialogs.fontRequests.size()), 1);
        // The dialog was asked for its effects part, where underline, strikeout and colour are
        // offered.
        QVERIFY(j.dialogs.fontRequests[0].effects);
        QCOMPARE(j.dialog()->Flags(), 0x10103);
        QCOMPARE(j.box()->SelFontName(), QStringLiteral("Times New Roman"));
        QCOMPARE(j.box()->SelFontSize(), 10.5);
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(true));
        QCOMPARE(j.box()->SelItalic(), std::optional<bool>(true));
        QCOMPARE(j.box()->SelUnderline(), std::optional<bool>(true));
        QCOMPARE(j.box()->SelStrikeThru(), std::optional<bool>(true));
        QCOMPARE(j.box()->SelColor(), std::optional<QColor>(QColor(200, 0, 0)));
        QCOMPARE(j.ui().Combo1->Text(), QStringLiteral("Times New Roman"));
        QCOMPARE(j.ui().Combo2->Text(), QStringLiteral("10.5"));

        // The order shows when a step fails: the name goes in first, then the
        // size is refused and the command ends without a word.
        j.select(0, 5);
        // 5000 points is refused. The name goes in first; bold, which would come later, is never
        // applied.
        j.dialogs.chooseFont({QStringLiteral("Times New Roman"), 5000, true, false, false, false, 0}, false);
        j.form.Font();
        j.select(0, 5);
        QCOMPARE(j.box()->SelFontName(), QStringLiteral("Times New Roman"));
        // The size stays 8 and bold stays off.
        QCOMPARE(j.box()->SelFontSize(), 8.0);
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(false));
        QVERIFY(j.msgBoxCalls.empty());
    }

    // The program's own font dialog, confirmed without a change, by its OK
    // button or by Enter wherever the focus is: the text keeps what the
    // dialog gave it last time, in families whose regular style is not
    // called "Regular" too.
    void realFontDialogConfirmedUntouched_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("how");
        for (const char* how : {"OK", "Enter", "Enter in the family list"}) {
            QTest::addRow("DejaVu Sans, %s", how) << "DejaVu Sans" << false << false << how;
            QTest::addRow("DejaVu Sans bold, %s", how) << "DejaVu Sans" << true << false << how;
            QTest::addRow("Liberation Serif italic, %s", how) << "Liberation Serif" << false << true << how;
        }
    }
    void realFontDialogConfirmedUntouched()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, how);
        Journal j;
        j.box()->SetText(QStringLiteral("plain word plain"));
        j.select(6, 4);
        // The first Font, through the scripted dialog, leaves the family, 11 points, the styles
        // and dark blue as the dialog's state. The second Font below uses the real dialog, which
        // opens with that state.
        j.dialogs.chooseFont({family, 11, bold, italic, false, false, RGB(0, 0, 128)});
        j.form.Font();

        // The real dialogs replace the scripted ones only until this provider goes out of scope at
        // the end of the test.
        ScopedDialogProvider real(qtDialogs());
        bool answered = false;
        bool stuck = false;
        QTimer poll;
        // Every 10 ms the poll looks for the real font dialog and answers it once.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* dialog = qobject_cast<FontColorDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (answered) {
                // Still open after the answer: close it, or the test waits for ever.
                stuck = true;
                dialog->reject();
                return;
            }
            // It waits until the dialog is the active window, so the key goes where a user's
            // would.
            if (!dialog->isActiveWindow())
                return;
            answered = true;
            // After the answer, the next tick comes 5 s later. A dialog still open then is
            // rejected and marked stuck.
            poll.setInterval(5000);
            if (how == "OK") {
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                return;
            }
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            if (how == "Enter in the family list") {
                target = dialog->findChild<QListView*>(); // the first list: the families
                target->setFocus();
            }
            QTest::keyClick(target, Qt::Key_Return);
        });
        poll.start(10);
        j.form.Font();
        poll.stop();
        QVERIFY(answered);
        QVERIFY2(!stuck, "the dialog stayed open after the answer");
        // No modal dialog is left open.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(j.box()->Text(), QStringLiteral("plain word plain"));
        QCOMPARE(j.box()->SelStart(), 6);
        QCOMPARE(j.box()->SelLength(), 4);
        // A dialog confirmed untouched keeps the family, size, styles and colour given by the
        // first call.
        QCOMPARE(j.box()->SelFontName(), family);
        QCOMPARE(j.box()->SelFontSize(), 11.0);
        QCOMPARE(j.box()->SelBold(), std::optional<bool>(bold));
        QCOMPARE(j.box()->SelItalic(), std::optional<bool>(italic));
        QCOMPARE(j.box()->SelUnderline(), std::optional<bool>(false));
        QCOMPARE(j.box()->SelColor(), std::optional<QColor>(QColor(0, 0, 128)));
        j.select(6, 4);
        // The toolbar mirror agrees with the kept styles.
        QCOMPARE(j.button(toolbar::kBold), bold ? 1 : 0);
        QCOMPARE(j.button(toolbar::kItalic), italic ? 1 : 0);
    }

    // A dialog that never had a font name gives none back when confirmed
    // untouched: the text keeps its font, and the font box its name.
    void fontDialogWithoutANameKeepsTheTextsFont()
    {
        Journal j;
        j.box()->SetText(QStringLiteral("plain word plain"));
        j.select(6, 4);
        j.dialogs.confirmFontAsOffered();
        j.form.Font();
        QCOMPARE(j.box()->SelFontName(), QStringLiteral("Arial"));
        QCOMPARE(j.box()->SelFontSize(), 8.0);
        QCOMPARE(j.ui().Combo1->Text(), QStringLiteral("Arial"));
        QCOMPARE(j.ui().Combo2->Text(), QStringLiteral("8"));
    }

    // A cancelled colour dialog applies no colour; a confirmed one does.
    void colours_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("cancelErrorFirst");
        QTest::newRow("Fore") << "FColor" << false;
        QTest::newRow("Back") << "BColor" << false;
        QTest::newRow("Fore, CancelError set") << "FColor" << true;
        QTest::newRow("Back, CancelError set") << "BColor" << true;
    }
    void colours()
    {
        QFETCH(QString, command);
        QFETCH(bool, cancelErrorFirst);
        Journal j;
        if (cancelErrorFirst)
            j.form.Print();
        j.box()->SetText(QStringLiteral("plain word plain"));
        j.select(6, 4);
        const QColor background = j.box()->BackColor();
        const auto colour = j.box()->SelColor();
        // A cancelled colour dialog changes neither colour, whether or not CancelError is set.
        j.dialogs.cancelColor();
        j.form.runToolbarKey(command);
        QCOMPARE(j.box()->BackColor(), background);
        QCOMPARE(j.box()->SelColor(), colour);
        j.dialogs.chooseColor(RGB(0, 0, 255));
        j.form.runToolbarKey(command);
        if (command == "FColor") {
            QCOMPARE(j.box()->SelColor(), std::optional<QColor>(QColor(0, 0, 255)));
            QCOMPARE(j.box()->BackColor(), background);
        } else {
            QCOMPARE(j.box()->BackColor(), QColor(0, 0, 255));
            QCOMPARE(j.box()->SelColor(), colour);
        }
        // The dialog keeps the last colour chosen.
        QCOMPARE(j.dialog()->Color(), RGB(0, 0, 255));
        QVERIFY(j.msgBoxCalls.empty());
    }

    // A file LibreOffice wrote opens with its formatting, which the toolbar
    // and the font boxes show; a journal formatted through the journal's own
    // commands converts with LibreOffice keeping its formatting.
    void libreOfficeBothWays()
    {
        Journal j;
        // The fixture file is read from the source tree.
        const QString fixture = qEnvironmentVariable("DD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/rtf/libreoffice.rtf");
        QVERIFY2(QFile::exists(fixture), qPrintable(fixture));
        j.dialogs.chooseFile(fixture);
        j.form.Open();
        // Selects the first occurrence of the word, and fails the test if it is missing.
        auto selectWord = [&](const QString& word) {
            const QTextCursor found = j.box()->document()->find(word);
            QVERIFY2(!found.isNull(), qPrintable(word));
            j.select(found.selectionStart(), int(word.size()));
        };
        selectWord(QStringLiteral("bold"));
        QCOMPARE(j.button(toolbar::kBold), 1);
        QCOMPARE(j.button(toolbar::kItalic), 0);
        selectWord(QStringLiteral("italic"));
        QCOMPARE(j.button(toolbar::kItalic), 1);
        selectWord(QStringLiteral("Big right"));
        QCOMPARE(j.ui().Combo2->Text(), QStringLiteral("18"));
        // Alignment 1 is right and 2 is center, as in the alignment test.
        QCOMPARE(j.box()->SelAlignment(), std::optional<int>(1));
        selectWord(QStringLiteral("Red centered"));
        QCOMPARE(j.box()->SelColor(), std::optional<QColor>(QColor(255, 0, 0)));
        QCOMPARE(j.box()->SelAlignment(), std::optional<int>(2));
        selectWord(QStringLiteral("First bullet"));
        QCOMPARE(j.box()->SelBullet(), std::optional<bool>(true));

        // The opening part runs everywhere; only the conversion part needs soffice.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir dir;
        j.form.New();
        // Positions: "strong" 6 to 11, "slanted" 13 to 19, "blue" 21 to 24, "Middle line" 26 to
        // 36, "Big words" 38 to 46, "One\nTwo" 48 to 54.
        j.box()->SetText(QStringLiteral("Plain strong slanted blue\nMiddle line\nBig words\nOne\nTwo"));
        j.select(6, 6);
        j.form.Bold();
        j.select(13, 7);
        j.form.Italic();
        j.select(21, 4);
        j.dialogs.chooseColor(RGB(0, 0, 255));
        j.form.ForeColour();
        j.select(28, 3);
        j.form.CenterAlign();
        j.select(38, 9);
        j.ui().Combo2->setText(QStringLiteral("18"));
        j.ui().Combo1->setText(QStringLiteral("Arial"));
        // Size 18 and the name are set in the boxes; activating the size box applies them to "Big
        // words".
        emit j.ui().Combo2->activated(0);
        j.select(48, 7);
        j.form.Bullets();
        const QString saved = dir.filePath(QStringLiteral("ours.rtf"));
        j.dialogs.chooseFile(saved);
        QVERIFY(j.form.Save());

        QProcess soffice;
        // HOME and UserInstallation both point into the temporary folder, so soffice runs with a
        // profile of its own.
        soffice.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        soffice.setProcessEnvironment(env);
        soffice.start(QStringLiteral("soffice"),
                      {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(dir.path()),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("html"),
                       QStringLiteral("--outdir"), QStringLiteral("out"), saved});
        // Waits up to 240 s for the conversion.
        QVERIFY(soffice.waitForFinished(240000));
        QString html = QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("out/ours.html"))));
        // Whitespace is collapsed to single spaces. The tags pattern allows any tags and spaces
        // between a formatting tag and its word.
        html.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        const QString tags = QStringLiteral("(?:\\s|<[^>]*>)*");
        for (const QString& pattern :
             {QStringLiteral("<b>strong</b>"), QStringLiteral("<i>slanted</i>"),
              QStringLiteral("<font color=\"#0000ff\">") + tags + QStringLiteral("blue"),
              QStringLiteral("<p align=\"center\"[^>]*>") + tags + QStringLiteral("Middle line"),
              QStringLiteral("font-size: 18pt\">Big words"),
              QStringLiteral("<ul> <li>") + tags + QStringLiteral("One") + tags + QStringLiteral("<li>") + tags
                  + QStringLiteral("Two")}) {
            QVERIFY2(html.contains(QRegularExpression(pattern)), qPrintable(pattern + QStringLiteral("\n") + html));
        }
    }

    void aboutIsModelessAndSingle()
    {
        Journal j;
        j.ui().menu.about->choose();
        QVERIFY(j.about.isVisible());
        QWidget* first = j.about.window();
        // Choosing About again reuses the same window.
        j.form.About();
        QCOMPARE(j.about.window(), first);
        QVERIFY(j.form.isVisible());
        QCOMPARE(j.about.window()->windowModality(), Qt::NonModal);
    }

    // --- unsaved text kept in case of a crash -------------------------------

    static QStringList recoveryFiles(const Journal& j)
    {
        // Hidden files are listed too, sorted by name.
        return QDir(j.recoveryDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // This run's copy; a copy left by an earlier run (writeOrphan) is not it.
    static QByteArray recoveryCopy(const Journal& j)
    {
        // Apart from the orphan's file there must be exactly one .rtf copy; otherwise the marker
        // text is returned.
        QStringList copies = QDir(j.recoveryDir.path()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
        copies.removeAll(QStringLiteral("journal-7-7.rtf"));
        return copies.size() == 1 ? fileBytes(j.recoveryDir.filePath(copies.first())) : QByteArray("<no single copy>");
    }

    void unsavedTextIsCopiedUntilSavedOrNew()
    {
        Journal j;
        // The journal opens ready for writing.
        QCOMPARE(j.form.window()->focusWidget(), static_cast<QWidget*>(j.box()));
        // With nothing typed, nothing is written.
        j.form.keepUnsavedText();
        QCOMPARE(recoveryFiles(j), QStringList()); // nothing typed, nothing kept

        QTest::keyClicks(j.box(), QStringLiteral("flying over water"));
        j.form.keepUnsavedText();
        QVERIFY2(recoveryCopy(j).contains("flying over water"), recoveryCopy(j).constData());

        QTest::keyClicks(j.box(), QStringLiteral(" at night"));
        j.form.keepUnsavedText();
        QVERIFY(recoveryCopy(j).contains("flying over water at night"));

        QTemporaryDir dir;
        j.dialogs.chooseFile(dir.filePath(QStringLiteral("dream.rtf")));
        QVERIFY(j.form.Save());
        // Saving removed the copy.
        QCOMPARE(recoveryFiles(j), QStringList());
        j.form.keepUnsavedText();
        QCOMPARE(recoveryFiles(j), QStringList()); // saved text needs no copy

        QTest::keyClicks(j.box(), QStringLiteral("!"));
        // A new change brings a copy back, and New removes it again.
        j.form.keepUnsavedText();
        QVERIFY(j.form.recoveryStore().hasCopy());
        j.form.New();
        QCOMPARE(recoveryFiles(j), QStringList());
    }

    void aNormalCloseRemovesTheCopyAnEndFromOutsideKeepsIt()
    {
        {
            Journal j;
            QTest::keyClicks(j.box(), QStringLiteral("lost keys"));
            j.form.keepUnsavedText();
            QVERIFY(j.form.recoveryStore().hasCopy());
            // The save question is answered No. A normal close then removes the copy.
            j.msgBoxAnswers = {vbNo}; // close without saving
            j.form.Unload();
            QVERIFY(!j.form.isLoaded());
            QCOMPARE(recoveryFiles(j), QStringList());
        }
        {
            Journal j;
            QTest::keyClicks(j.box(), QStringLiteral("a shutdown mid-dream"));
            // The ending signal writes the copy at once, and the Unload after it leaves the copy
            // in place.
            emit platform::Termination::instance().ending(true);
            QVERIFY(recoveryCopy(j).contains("a shutdown mid-dream"));
            j.msgBoxAnswers = {vbNo};
            j.form.Unload();
            QVERIFY(recoveryCopy(j).contains("a shutdown mid-dream"));
        }
        {
            // The desktop session ending asks the program to keep its data
            // by the application's commit-data request; the program runs on.
            Termination::catchSignals();
            // The session manager is looked up among qApp's children.
            auto* session = qApp->findChild<QSessionManager*>();
            QVERIFY2(session, "the application has no session manager");
            Journal j;
            QTest::keyClicks(j.box(), QStringLiteral("a session ends"));
            // Each request writes the copy then and there; the second request shows that it is
            // rewritten, not written once.
            emit qApp->commitDataRequest(*session);
            QVERIFY2(recoveryCopy(j).contains("a session ends"), recoveryCopy(j).constData());
            QTest::keyClicks(j.box(), QStringLiteral(" at dawn"));
            emit qApp->commitDataRequest(*session);
            QVERIFY2(recoveryCopy(j).contains("a session ends at dawn"), recoveryCopy(j).constData());
            // The window stays loaded, and nothing was asked.
            QVERIFY(j.form.isLoaded());
            QVERIFY(j.msgBoxCalls.empty());
        }
    }

    void aCopyThatCannotBeWrittenIsShownInTheStatusBar()
    {
        Journal j;
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("file")), "x");
        // The recovery folder would lie below a regular file, so it cannot be created and the copy
        // fails.
        j.form.setRecoveryFolder(dir.filePath(QStringLiteral("file/recovery")));
        QTest::keyClicks(j.box(), QStringLiteral("still typing"));
        j.form.keepUnsavedText();
        QVERIFY2(j.ui().StatusBar1->Panels(QStringLiteral("status")).Text().startsWith(
                     QStringLiteral("Unsaved text could not be kept in case of a crash: ")),
                 qPrintable(j.ui().StatusBar1->Panels(QStringLiteral("status")).Text()));
        // The text stays as typed.
        QCOMPARE(j.box()->Text(), QStringLiteral("still typing"));
    }

    // A copy left by a run that did not end normally: "Dream of a red door."
    // with its first and fourth words bold, once part of `original`.
    static void writeOrphan(const QString& folder, const QString& original)
    {
        // No lock beside it: the run that wrote it is gone.
        writeFile(folder + QStringLiteral("/journal-7-7.rtf"), "{\\rtf1\\ansi {\\b Dream} of a {\\b red} door.\\par}");
        // The json names the file the copy came from; an empty name stands for an untitled text.
        writeFile(folder + QStringLiteral("/journal-7-7.json"), "{\"file\": \"" + original.toUtf8() + "\"}");
    }
    static const QStringList& orphanFiles()
    {
        // json before rtf, to match recoveryFiles' order by name.
        static const QStringList files{QStringLiteral("journal-7-7.json"), QStringLiteral("journal-7-7.rtf")};
        return files;
    }

    // The offer stands in a bar above the text, the journal ready for
    // writing; a click on a choice or its access key answers it.
    void aCopyLeftByACrashIsOffered_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("byKey");
        // Three choices, each by a click and by its key: six rows.
        const char* names[] = {"restore", "keep for later", "discard"};
        for (int choice = 0; choice < 3; ++choice) {
            QTest::addRow("%s, clicked", names[choice]) << choice << false;
            QTest::addRow("%s, by its key", names[choice]) << choice << true;
        }
    }
    void aCopyLeftByACrashIsOffered()
    {
        QFETCH(int, choice);
        QFETCH(bool, byKey);
        const QString original = QStringLiteral("/home/someone/dreams.rtf");
        Journal j({QStringLiteral("Zero"), QStringLiteral("Arial")},
                  [&](const QString& folder) { writeOrphan(folder, original); });
        MessageBar* bar = j.ui().RecoveryBar;
        QVERIFY(bar && bar->isVisible());
        QVERIFY2(bar->Text().contains(original), qPrintable(bar->Text()));
        QVERIFY(bar->Text().startsWith(QStringLiteral("The journal was not closed normally last time.")));
        // The bar's text is also given to a screen reader.
        QCOMPARE(platform::announcer(bar)->accessibleName(), bar->Text()); // said as it appears
        QCOMPARE(bar->Choices(), (QStringList{QStringLiteral("&Restore"), QStringLiteral("&Keep for Later"),
                                              QStringLiteral("&Discard")}));
        // Above the text, inside the box's place: the text starts below it.
        QVERIFY(bar->geometry().bottom() < j.box()->viewport()->geometry().top());
        QCOMPARE(j.form.window()->focusWidget(), static_cast<QWidget*>(j.box()));
        // Before the answer, the toolbar shows the empty text, not the copy.
        QCOMPARE(j.button(toolbar::kBold), 0);

        if (byKey) {
            j.form.window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(j.form.window()));
            // r, k and d are the access keys of Restore, Keep for Later and Discard, sent with Alt
            // to the box.
            QTest::keyClick(j.box(), "rkd"[choice], Qt::AltModifier);
        } else {
            QTest::mouseClick(bar->Choice(choice), Qt::LeftButton);
        }
        // An access key shows the button pressed for a moment first.
        QTRY_VERIFY(bar->isHidden());
        // The viewport is back at the top of the box's contents; the bar takes no room any more.
        QCOMPARE(j.box()->viewport()->geometry().top(), j.box()->contentsRect().top());
        QCOMPARE(j.form.window()->focusWidget(), static_cast<QWidget*>(j.box()));
        if (choice == 0) {
            QCOMPARE(j.box()->Text(), QStringLiteral("Dream of a red door."));
            // The toolbar shows the restored text at the caret.
            QCOMPARE(j.box()->SelStart(), 0);
            // The copy's first word is bold and the caret is at 0, so bold is down. The copy names
            // no size, and it shows as 12.
            QCOMPARE(j.button(toolbar::kBold), 1);
            QCOMPARE(j.ui().Combo2->Text(), QStringLiteral("12"));
            // "red" is at 11.
            j.select(11, 3);
            QCOMPARE(j.box()->SelBold(), std::optional<bool>(true));
            QCOMPARE(j.form.Caption(), QStringLiteral("/home/someone/dreams.rtf - Brevanta - Scrivel 1.0"));
            QVERIFY(j.box()->DataChanged());
            // Kept under this run's name before the old copy went.
            QVERIFY(j.form.recoveryStore().hasCopy());
            // The old rtf is gone, and the copy under this run's name holds the restored text.
            QVERIFY(!recoveryFiles(j).contains(orphanFiles()[1]));
            QVERIFY2(recoveryCopy(j).contains("door."), recoveryCopy(j).constData());
            // Closing asks about the restored text.
            j.msgBoxAnswers = {vbNo};
            j.form.Unload();
            QCOMPARE(int(j.msgBoxCalls.size()), 1);
        } else {
            QCOMPARE(j.box()->Text(), QString());
            // Keep for Later leaves both orphan files; Discard leaves none.
            QCOMPARE(recoveryFiles(j), choice == 1 ? orphanFiles() : QStringList());
        }
    }

    // A file opened while the offer waits keeps its name and its bytes:
    // Restore puts the copy in a text of its own, named as the file it came
    // from (or untitled), after the question when the file's text holds
    // changes. Cancel there leaves the offer and the file's text standing.
    void restoreAfterOpenNeverTakesTheOpenedFilesName_data()
    {
        QTest::addColumn<QString>("copyFrom"); // "" an untitled text
        QTest::addColumn<bool>("editedFile");
        QTest::addColumn<int>("answer");
        QTest::newRow("untitled copy") << "" << false << 0;
        QTest::newRow("copy of another file") << "/home/someone/dreams.rtf" << false << 0;
        QTest::newRow("edited file, No") << "" << true << int(vbNo);
        QTest::newRow("edited file, Cancel") << "" << true << int(vbCancel);
    }
    void restoreAfterOpenNeverTakesTheOpenedFilesName()
    {
        QFETCH(QString, copyFrom);
        QFETCH(bool, editedFile);
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("opened.rtf"));
        const QByteArray openedBytes("{\\rtf1\\ansi the opened file\\par}");
        writeFile(opened, openedBytes);
        Journal j({QStringLiteral("Zero"), QStringLiteral("Arial")},
                  [&](const QString& folder) { writeOrphan(folder, copyFrom); });
        MessageBar* bar = j.ui().RecoveryBar;
        QVERIFY(bar && bar->isVisible());
        j.dialogs.chooseFile(opened);
        // Opened while the offer still waits.
        j.form.Open();
        QVERIFY(j.box()->Text().startsWith(QStringLiteral("the opened file")));
        if (editedFile) {
            // Typed at the caret at 0, giving "edited the opened file". Restore then raises the
            // save question.
            QTest::keyClicks(j.box(), QStringLiteral("edited "));
            j.msgBoxAnswers.push_back(answer);
        }

        QTest::mouseClick(bar->Choice(0), Qt::LeftButton); // Restore
        // The question comes only when the opened text was edited.
        QCOMPARE(int(j.msgBoxCalls.size()), editedFile ? 1 : 0);
        if (answer == vbCancel) {
            QVERIFY(bar->isVisible());
            QCOMPARE(j.box()->Text(), QStringLiteral("edited the opened file"));
            QCOMPARE(j.form.Caption(), opened + QStringLiteral(" - Brevanta - Scrivel 1.0"));
            // Cancel keeps the orphan's files too.
            QCOMPARE(recoveryFiles(j).filter(QStringLiteral("journal-7-7.")), orphanFiles());
            return;
        }
        QVERIFY(bar->isHidden());
        QCOMPARE(j.box()->Text(), QStringLiteral("Dream of a red door."));
        QVERIFY(!j.form.Caption().contains(opened));
        QCOMPARE(j.form.Caption(), copyFrom.isEmpty() ? QStringLiteral("Untitled - Brevanta - Scrivel 1.0")
                                                      : copyFrom + QStringLiteral(" - Brevanta - Scrivel 1.0"));
        // Save proposes the copy's own file, never the opened one.
        j.dialogs.cancelFile();
        QVERIFY(!j.form.Save());
        // Save's dialog proposes the copy's own file, or nothing for an untitled copy.
        QCOMPARE(j.dialogs.fileRequests.back().fileName, copyFrom);
        // The opened file's bytes are untouched.
        QCOMPARE(fileBytes(opened), openedBytes);
    }

    // Several copies are offered one at a time, the newest first; each
    // answer brings the next into the bar.
    void copiesAreOfferedOneAtATime()
    {
        const QString older = QStringLiteral("/home/someone/older.rtf");
        Journal j({QStringLiteral("Zero"), QStringLiteral("Arial")}, [&](const QString& folder) {
            writeOrphan(folder, QStringLiteral("/home/someone/dreams.rtf"));
            // A second copy whose modification time is set three days back, so that the 7-7 copy
            // counts as the newest.
            writeFile(folder + QStringLiteral("/journal-8-8.rtf"), "{\\rtf1\\ansi an older copy\\par}");
            writeFile(folder + QStringLiteral("/journal-8-8.json"), "{\"file\": \"" + older.toUtf8() + "\"}");
            QFile copy(folder + QStringLiteral("/journal-8-8.rtf"));
            QVERIFY(copy.open(QIODevice::ReadWrite));
            QVERIFY(copy.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        });
        MessageBar* bar = j.ui().RecoveryBar;
        QVERIFY(bar && bar->Text().contains(QStringLiteral("dreams.rtf")));
        // Keeping the newest brings the older copy into the bar.
        QTest::mouseClick(bar->Choice(1), Qt::LeftButton); // keep for later
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->Text().contains(older), qPrintable(bar->Text()));
        QTest::mouseClick(bar->Choice(2), Qt::LeftButton); // discard
        QVERIFY(bar->isHidden());
        // Discarding removes the 8-8 files; the kept 7-7 files remain.
        QCOMPARE(recoveryFiles(j), orphanFiles());
        QCOMPARE(j.box()->Text(), QString());
        // Closed unanswered, the copy is offered again when the journal opens.
        j.form.Unload();
        j.form.Load();
        QVERIFY(j.ui().RecoveryBar && j.ui().RecoveryBar->isVisible());
        QVERIFY(j.ui().RecoveryBar->Text().contains(QStringLiteral("dreams.rtf")));
    }

    // Keys meant for the journal never answer the offer, Space and Enter
    // included; what was typed before the answer stays, after a restored
    // text.
    void typingWhileACopyWaits_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("left");
        // r, k and d typed without Alt, and Space, Return and Enter, all go into the text. Return
        // and Enter each make a line break.
        const QString typed = QStringLiteral(" r\nkd dream\n");
        QTest::newRow("then restore") << 0 << QStringLiteral("Dream of a red door.\n") + typed << QStringList();
        QTest::newRow("then keep for later") << 1 << typed << orphanFiles();
        QTest::newRow("then discard") << 2 << typed << QStringList();
    }
    void typingWhileACopyWaits()
    {
        QFETCH(int, choice);
        QFETCH(QString, text);
        QFETCH(QStringList, left);
        Journal j({QStringLiteral("Zero"), QStringLiteral("Arial")},
                  [&](const QString& folder) { writeOrphan(folder, QString()); });
        MessageBar* bar = j.ui().RecoveryBar;
        QVERIFY(bar && bar->isVisible());
        j.form.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.form.window()));
        QTest::keyClicks(j.box(), QStringLiteral(" r"));
        QTest::keyClick(j.box(), Qt::Key_Return);
        QTest::keyClicks(j.box(), QStringLiteral("kd"));
        QTest::keyClick(j.box(), Qt::Key_Space);
        QTest::keyClicks(j.box(), QStringLiteral("dream"));
        QTest::keyClick(j.box(), Qt::Key_Enter);
        // Escape does not dismiss the offer either.
        QTest::keyClick(j.box(), Qt::Key_Escape);
        QVERIFY(bar->isVisible());
        QCOMPARE(recoveryFiles(j), orphanFiles());
        QCOMPARE(j.box()->Text(), QStringLiteral(" r\nkd dream\n"));

        QTest::keyClick(j.box(), "rkd"[choice], Qt::AltModifier);
        QTRY_VERIFY(bar->isHidden());
        // Restore puts the copy's text in front of what was typed, with a paragraph break between
        // them.
        QCOMPARE(j.box()->Text(), text);
        QStringList orphan;
        // Only the orphan's files are counted; this run's own copy may be in the folder too.
        for (const QString& f : recoveryFiles(j)) {
            if (f.startsWith(QStringLiteral("journal-7-7.")))
                orphan << f;
        }
        QCOMPARE(orphan, left);
        // Whatever the answer, the text on the screen is what is kept.
        j.form.keepUnsavedText();
        const QByteArray copy = recoveryCopy(j);
        QVERIFY2(copy.contains("kd dream"), copy.constData());
        QCOMPARE(copy.contains("door."), choice == 0);
    }
};

QTEST_MAIN(JournalTest)
#include "journal_test.moc"
