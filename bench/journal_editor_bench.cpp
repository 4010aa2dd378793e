// Find, Replace and spell checking in the journal on a 5 MB journal, each
// against plain Qt on the same text, in one process:
//   keystroke  a key typed at the end with spell checking on, the whole text
//              checked, until repainted; peer: a plain QTextEdit;
//   firstpaint LoadFile and the first paint of the box with spell checking
//              on; peer: the same with it off (the target is the difference);
//   block      the longest the window's thread was busy at a stretch while
//              the whole text of the open journal was checked (the longest
//              gap between a 1 ms timer's events, in the thread's CPU time
//              and on the wall clock); peer: the same timer with checking
//              off; openblock the same right after opening the journal;
//   paint      repainting the text area with checking on and the whole
//              text checked; peer: the same with checking off;
//   find       Find Next with no match; peer: QTextDocument::find;
//   replace    Replace All of a common word; peer: a loop of QTextCursor
//              replacements in one edit block.
// Prints "<name> <journal ms> <peer ms>" lines, medians.
//   journal_editor_bench <5 MB journal file> <app folder>

#include "journal/Form1.h"
#include "PaintTiming.h"
#include "platform/window/Screen.h"
#include "widgets/finddialog/TextFinder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::timed;

double ms(const std::function<void()>& action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.nsecsElapsed() / 1e6;
}

// CPU time of the calling thread, in milliseconds: unlike the wall clock it
// does not grow while other programs have the processor.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// How long the window's thread kept a 1 ms timer waiting: the longest gap
// between two of its events, on the wall clock (what a keystroke would
// wait for, machine load included) and in the thread's own CPU time (the
// work that ran in between, without the time other programs had the
// processor). `gapsOver16` counts the wall gaps over 16 ms.
struct Stall {
    double wall = 0;
    double cpu = 0;
    int gapsOver16 = 0;
};

Stall longestStall(const std::function<bool()>& busy, int atLeastMs)
{
    QElapsedTimer clock, total;
    Stall worst;
    double cpuAt = threadCpuMs();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double wall = clock.nsecsElapsed() / 1e6, cpu = threadCpuMs();
        worst.wall = std::max(worst.wall, wall);
        worst.cpu = std::max(worst.cpu, cpu - cpuAt);
        worst.gapsOver16 += wall > 16;
        clock.restart();
        cpuAt = cpu;
    });
    clock.start();
    total.start();
    tick.start();
    while ((busy() || total.elapsed() < atLeastMs) && total.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return worst;
}

// With DD_BENCH_TRACE=<ms> set, every event the window's thread took more
// than that many milliseconds of CPU time for is written to stderr: what
// blocked, not only how long.
class TracingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!m_trace || m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const double cpu = threadCpuMs();
        QElapsedTimer wall;
        wall.start();
        const int type = event->type(); // the event may be gone afterwards
        const QString name = receiver->objectName();
        const char* cls = receiver->metaObject()->className();
        const bool done = QApplication::notify(receiver, event);
        --m_depth;
        const double spent = threadCpuMs() - cpu;
        if (spent > m_traceMs)
            std::fprintf(stderr, "trace: %s '%s' event %d: %.1f ms CPU, %.1f ms wall\n", cls, qPrintable(name),
                         type, spent, wall.nsecsElapsed() / 1e6);
        return done;
    }

private:
    bool m_trace = qEnvironmentVariableIsSet("DD_BENCH_TRACE");
    double m_traceMs = qEnvironmentVariableIntValue("DD_BENCH_TRACE");
    int m_depth = 0;
};

} // namespace

int main(int argc, char** argv)
{
    TracingApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
    if (argc < 3) {
        std::fprintf(stderr, "usage: journal_editor_bench <journal.rtf> <app folder>\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QTemporaryDir data, recovery;
    journal::JournalSpelling::setFolders(QString::fromLocal8Bit(argv[2]), data.path());

    journal::Form1 form;
    form.setRecoveryFolder(recovery.path());
    form.Load();
    form.Show();
    journal::JournalSpelling* spelling = form.spelling();
    while (!spelling->ready())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!spelling->highlighter()) {
        std::fprintf(stderr, "no spelling dictionary: install hunspell-en-us\n");
        return 1;
    }
    platform::RichTextBox* box = form.controls()->RichTextBox1;

    // --- first paint after opening, checking on and off ----------------------
    std::vector<double> on, off;
    for (int i = 0; i < 5; ++i) {
        for (bool checking : {true, false}) {
            if (bool(spelling->highlighter()) != checking)
                form.controls()->menu.mnuSpelling->choose();
            QTest::qWait(50);
            (checking ? on : off).push_back(timed(box->viewport(), [&] { box->LoadFile(file); }));
            while (spelling->highlighter() && spelling->highlighter()->busy())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    std::printf("firstpaint %.2f %.2f\n", median(on), median(off));
    std::fflush(stdout);

    // --- the window's thread while the whole text is checked ----------------
    // Two situations, each measured with checking on until the whole text is
    // checked, then with checking off for as long on the same journal, so
    // that the machine's load and Qt's own work are in both:
    //   block     the journal open and laid out, checking turned on: what
    //             checking itself keeps the window's thread busy with;
    //   openblock just after opening the journal: Qt's text box lays the
    //             new document out in steps of its own at the same time.
    auto toggleTo = [&](bool on) {
        if (bool(spelling->highlighter()) != on)
            form.controls()->menu.mnuSpelling->choose();
    };
    struct Series {
        std::vector<double> wall, cpu, over;
        void add(const Stall& s)
        {
            wall.push_back(s.wall);
            cpu.push_back(s.cpu);
            over.push_back(s.gapsOver16);
        }
    };
    Series laidOn, laidOff, openOn, openOff;
    std::vector<double> sweeps;
    auto checking = [&] { return spelling->highlighter()->busy(); };
    for (int i = 0; i < 5; ++i) {
        toggleTo(false);
        box->LoadFile(file);
        // Lays the whole document out now, as Qt's own steps would later.
        QTextDocument* doc = box->document();
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
        QTest::qWait(100);
        QElapsedTimer sweep;
        sweep.start();
        toggleTo(true);
        const Stall on = longestStall(checking, 0);
        const double sweepMs = sweep.nsecsElapsed() / 1e6;
        toggleTo(false);
        QTest::qWait(100);
        const Stall off = longestStall([] { return false; }, int(sweepMs));
        laidOn.add(on);
        laidOff.add(off);
        sweeps.push_back(sweepMs);

        toggleTo(true);
        QTest::qWait(50);
        box->LoadFile(file);
        sweep.restart();
        const Stall openedOn = longestStall(checking, 0);
        const double openSweepMs = sweep.nsecsElapsed() / 1e6;
        toggleTo(false);
        QTest::qWait(50);
        box->LoadFile(file);
        const Stall openedOff = longestStall([] { return false; }, int(openSweepMs));
        openOn.add(openedOn);
        openOff.add(openedOff);
        std::fprintf(stderr,
                     "round %d: laid out: on cpu %.1f wall %.1f (%d over 16), off cpu %.1f wall %.1f (%d), "
                     "check %.0f ms; after opening: on cpu %.1f wall %.1f (%d), off cpu %.1f wall %.1f (%d)\n",
                     i, on.cpu, on.wall, on.gapsOver16, off.cpu, off.wall, off.gapsOver16, sweepMs, openedOn.cpu,
                     openedOn.wall, openedOn.gapsOver16, openedOff.cpu, openedOff.wall, openedOff.gapsOver16);
    }
    std::printf("blockcpu %.2f %.2f\n", median(laidOn.cpu), median(laidOff.cpu));
    std::printf("blockwall %.2f %.2f\n", median(laidOn.wall), median(laidOff.wall));
    std::printf("gapsover16 %.0f %.0f\n", median(laidOn.over), median(laidOff.over));
    std::printf("wholecheck %.2f 0\n", median(sweeps));
    std::printf("openblockcpu %.2f %.2f\n", median(openOn.cpu), median(openOff.cpu));
    std::printf("openblockwall %.2f %.2f\n", median(openOn.wall), median(openOff.wall));
    std::fflush(stdout);
    toggleTo(true);
    while (spelling->highlighter()->busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    // --- painting the text area, underlines included --------------------------
    std::vector<double> paint, paintPeer;
    for (int i = 0; i < 11; ++i) {
        for (bool on : {true, false}) {
            toggleTo(on);
            while (on && spelling->highlighter()->busy())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(20);
            (on ? paint : paintPeer).push_back(ms([&] { box->viewport()->repaint(); }));
        }
    }
    std::printf("paint %.2f %.2f\n", median(paint), median(paintPeer));
    std::fflush(stdout);

    // --- a keystroke at the end, the whole text checked ---------------------
    QTextEdit peer;
    peer.setDocument(box->document()->clone(&peer));
    peer.resize(box->size());
    peer.move(box->window()->geometry().topLeft() + QPoint(700, 0));
    peer.show();
    QApplication::setActiveWindow(form.window());
    box->SetFocus();
    QTest::qWait(50);
    std::vector<double> key, keyPeer;
    for (int i = 0; i < 21; ++i) {
        box->moveCursor(QTextCursor::End);
        QTest::qWait(50);
        key.push_back(timed(box->viewport(), [&] { QTest::keyClick(box, Qt::Key_A); }));
        peer.moveCursor(QTextCursor::End);
        QTest::qWait(50);
        keyPeer.push_back(timed(peer.viewport(), [&] { QTest::keyClick(&peer, Qt::Key_A); }));
    }
    std::printf("keystroke %.2f %.2f\n", median(key), median(keyPeer));
    std::fflush(stdout);

    // --- Find Next with no match ---------------------------------------------
    widgets::TextFinder finder(*box);
    std::vector<double> find, findPeer;
    const QString absent = QStringLiteral("zeppelin");
    for (int i = 0; i < 7; ++i) {
        box->moveCursor(QTextCursor::Start);
        find.push_back(ms([&] { finder.find(absent, {}, false); }));
        findPeer.push_back(ms([&] { box->document()->find(absent, QTextCursor(box->document())); }));
    }
    std::printf("find %.2f %.2f\n", median(find), median(findPeer));
    std::fflush(stdout);

    // --- Replace All of a common word ----------------------------------------
    std::vector<double> replace, replacePeer;
    for (int i = 0; i < 3; ++i) {
        box->LoadFile(file);
        replace.push_back(ms([&] { finder.replaceAll(QStringLiteral("dream"), QStringLiteral("vision"), {}); }));
        QTextDocument doc;
        box->LoadFile(file);
        std::unique_ptr<QTextDocument> plain(box->document()->clone());
        replacePeer.push_back(ms([&] {
            QTextCursor edit(plain.get());
            edit.beginEditBlock();
            for (QTextCursor c = plain->find(QStringLiteral("dream")); !c.isNull();
                 c = plain->find(QStringLiteral("dream"), c))
                c.insertText(QStringLiteral("vision"));
            edit.endEditBlock();
        }));
    }
    std::printf("replace %.2f %.2f\n", median(replace), median(replacePeer));

    box->SetDataChanged(false);
    form.Unload();
    return 0;
}
