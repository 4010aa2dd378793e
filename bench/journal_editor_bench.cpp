// Find, Replace and spell checking in the journal on a 5 MB journal, each
// against plain Qt on the same text, in one process:
//   keystroke  a key typed at the end with spell checking on, the whole text
//              checked, until repainted; peer: a plain QTextEdit;
//   firstpaint LoadFile and the first paint of the box with spell checking
//              on; peer: the same with it off (the target is the difference);
//   block      the longest the window's thread was busy at a stretch while
//              the whole text was checked (a 1 ms timer's worst lateness);
//              peer: the same timer with nothing to check;
//   find       Find Next with no match; peer: QTextDocument::find;
//   replace    Replace All of a common word; peer: a loop of QTextCursor
//              replacements in one edit block.
// Prints "<name> <journal ms> <peer ms>" lines, medians.
//   journal_editor_bench <5 MB journal file> <app folder>

#include "Form1.h"
#include "Screen.h"
#include "TextFinder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct PaintWatch : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double timed(QWidget* target, const std::function<void()>& action)
{
    PaintWatch watch;
    target->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    action();
    while (watch.paints == 0 && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    target->removeEventFilter(&watch);
    return ms;
}

double ms(const std::function<void()>& action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.nsecsElapsed() / 1e6;
}

// The worst lateness of a 1 ms timer while `busy` holds, in milliseconds.
double longestStall(const std::function<bool()>& busy, int atLeastMs)
{
    QElapsedTimer clock, total;
    double worst = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        worst = std::max(worst, clock.nsecsElapsed() / 1e6);
        clock.restart();
    });
    clock.start();
    total.start();
    tick.start();
    while ((busy() || total.elapsed() < atLeastMs) && total.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    if (!spelling->highlighter())
        form.controls()->menu.mnuSpelling->choose();
    box->LoadFile(file);
    QElapsedTimer sweep;
    sweep.start();
    const double stall = longestStall([&] { return spelling->highlighter()->busy(); }, 0);
    const double sweepMs = sweep.nsecsElapsed() / 1e6;
    const double idleStall = longestStall([] { return false; }, 1000);
    std::printf("block %.2f %.2f\n", stall, idleStall);
    std::printf("wholecheck %.2f 0\n", sweepMs);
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
    platform::TextFinder finder(*box);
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
