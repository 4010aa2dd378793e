// The journal against a plain Qt editor on the same display, in one process:
//   open      Load and Show of the journal until its window is painted with
//             the font boxes filled, against a plain window with a QTextEdit,
//             a QToolBar and a QFontComboBox until it is painted;
//   keystroke a key typed at the end of a 5 MB journal, with the selection
//             mirror running, until the box has repainted;
//   selectall Select All by Ctrl+A with the mirror (toolbar and font boxes updated for
//             the whole text) until repainted;
//   bold      Bold on the whole text until repainted.
// The peer for the last three is a plain QTextEdit holding the same document.
// Prints "<name> <journal ms> <peer ms>" lines, medians.
//   journal_bench <5 MB journal file>

#include "journal/Form1.h"
#include "PaintTiming.h"
#include "platform/window/Screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontComboBox>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::PaintWatch;
using bench::timed;

void settle()
{
    QTest::qWait(50);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
    if (argc < 2) {
        std::fprintf(stderr, "usage: journal_bench <journal.rtf>\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);

    // --- open ---------------------------------------------------------------
    std::vector<double> ours, peers;
    journal::Form1 form;
    // Copies of unsaved text go to a folder of the benchmark's own.
    QTemporaryDir recovery;
    form.setRecoveryFolder(recovery.path());
    const bool profileSelectAll = argc > 2 && QByteArray(argv[2]) == "selectall";
    for (int i = 0; i < (profileSelectAll ? 0 : 15); ++i) {
        QElapsedTimer clock;
        clock.start();
        form.Load();
        form.Show();
        PaintWatch watch;
        form.controls()->RichTextBox1->viewport()->installEventFilter(&watch);
        while (watch.paints == 0 && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ours.push_back(clock.nsecsElapsed() / 1e6);
        form.controls()->RichTextBox1->viewport()->removeEventFilter(&watch);
        settle();
        form.controls()->RichTextBox1->SetDataChanged(false);
        form.Unload();
        settle();

        clock.start();
        auto* peer = new QMainWindow;
        auto* bar = peer->addToolBar(QStringLiteral("Format"));
        for (const char* name : {"Cut", "Copy", "Paste", "Delete", "Undo", "Bold", "Italic", "Underline", "Strikeout",
                                 "Fore", "Back", "Bullet", "Left", "Center", "Right"})
            bar->addAction(QString::fromLatin1(name));
        bar->addWidget(new QFontComboBox);
        auto* edit = new QTextEdit;
        peer->setCentralWidget(edit);
        peer->resize(664, 481);
        peer->show();
        PaintWatch peerWatch;
        edit->viewport()->installEventFilter(&peerWatch);
        while (peerWatch.paints == 0 && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        peers.push_back(clock.nsecsElapsed() / 1e6);
        edit->viewport()->removeEventFilter(&peerWatch);
        settle();
        delete peer;
        settle();
    }
    if (profileSelectAll) {
        // For a profiler: Select All over and over, nothing else timed.
        form.Load();
        form.Show();
        form.controls()->RichTextBox1->LoadFile(file);
        settle();
        for (int i = 0; i < 30; ++i) {
            form.controls()->RichTextBox1->moveCursor(QTextCursor::Start);
            timed(form.controls()->RichTextBox1->viewport(), [&] { form.SelectAll(); });
        }
        form.controls()->RichTextBox1->SetDataChanged(false);
        form.Unload();
        return 0;
    }
    std::printf("open %.2f %.2f\n", median(ours), median(peers));
    std::fflush(stdout);

    // --- a 5 MB journal -------------------------------------------------------
    form.Load();
    form.Show();
    platform::RichTextBox* box = form.controls()->RichTextBox1;
    box->LoadFile(file);
    QTextEdit peer;
    peer.setDocument(box->document()->clone(&peer));
    peer.resize(box->size());
    peer.move(box->window()->geometry().topLeft() + QPoint(700, 0));
    peer.show();
    QApplication::setActiveWindow(form.window());
    box->SetFocus();
    settle();

    std::vector<double> key, keyPeer;
    for (int i = 0; i < 21; ++i) {
        box->moveCursor(QTextCursor::End);
        settle();
        key.push_back(timed(box->viewport(), [&] { QTest::keyClick(box, Qt::Key_A); }));
        peer.moveCursor(QTextCursor::End);
        settle();
        keyPeer.push_back(timed(peer.viewport(), [&] { QTest::keyClick(&peer, Qt::Key_A); }));
    }
    std::printf("keystroke %.2f %.2f\n", median(key), median(keyPeer));
    std::fflush(stdout);

    std::vector<double> all, allPeer, bold, boldPeer;
    for (int i = 0; i < 3; ++i) {
        box->moveCursor(QTextCursor::Start);
        settle();
        // Both by the keystroke a user types (Ctrl+A), until repainted.
        all.push_back(timed(box->viewport(), [&] { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); }));
        settle();
        bold.push_back(timed(box->viewport(), [&] { form.Bold(); }));
        settle();
        peer.moveCursor(QTextCursor::Start);
        settle();
        allPeer.push_back(timed(peer.viewport(), [&] { QTest::keyClick(&peer, Qt::Key_A, Qt::ControlModifier); }));
        settle();
        boldPeer.push_back(timed(peer.viewport(), [&] {
            QTextCharFormat f;
            f.setFontWeight(peer.textCursor().charFormat().fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
            peer.mergeCurrentCharFormat(f);
        }));
        settle();
    }
    std::printf("selectall %.2f %.2f\n", median(all), median(allPeer));
    std::printf("bold %.2f %.2f\n", median(bold), median(boldPeer));
    box->SetDataChanged(false);
    form.Unload();
    return 0;
}
