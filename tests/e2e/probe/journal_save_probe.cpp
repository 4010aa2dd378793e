// Saves a journal through the journal window's own Save command, the way the
// user does, with the file dialogs answered by a script:
//   journal_save_probe <journal to open> <path to save to> [kill at ‰]
// Opens the first file in the journal, then saves to the second.
//
// Just before the save it writes the journal out as rich text in memory, the
// first part of every save, and prints how long that took: "serialized <µs>".
// Then "saving", and after the save "saved <µs>", how long the save took.
// With a kill time, a watchdog thread sends the process SIGKILL once the
// save has run for that many thousandths of the in-memory time, as a power
// cut or a killed session would end it; measured in the same run, the kill
// points stay in the same place of the save however busy the machine is.
//
// Messages the journal shows go to stderr and are answered with OK. Exit
// status 0: saved; 1: the journal reported a failure; 2: it could not open
// the first file.

#include "journal/Form1.h"
#include "rtf/RtfWriter.h"
#include "ScriptedDialogs.h"
#include "platform/Services.h"

#include <QApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: journal_save_probe <journal to open> <path to save to> [kill at ‰]\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const long killAt = argc == 4 ? std::atol(argv[3]) : -1; // thousandths

    int messages = 0;
    platform::setMsgBoxHandler([&messages](QWidget*, const QString& prompt, int, const QString& title) {
        ++messages;
        std::fprintf(stderr, "message [%s]: %s\n", qPrintable(title), qPrintable(prompt));
        return int(platform::vbOK);
    });
    ScriptedDialogs dialogs;
    platform::ScopedDialogProvider useDialogs(dialogs);

    journal::Form1 journal;
    journal.Load();
    dialogs.chooseFile(source);
    journal.Open();
    if (messages != 0 || !journal.Caption().startsWith(source))
        return 2;

    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
    };
    const auto serializing = Clock::now();
    const QByteArray bytes = rtf::write(*journal.controls()->RichTextBox1->document());
    const auto inMemory = Clock::now() - serializing;
    std::printf("serialized %lld (%lld bytes)\n", micros(inMemory), static_cast<long long>(bytes.size()));

    dialogs.chooseFile(target);
    std::printf("saving\n");
    std::fflush(stdout);
    if (killAt >= 0) {
        const auto delay = inMemory * killAt / 1000;
        std::thread([delay] {
            std::this_thread::sleep_for(delay);
            ::kill(::getpid(), SIGKILL);
        }).detach();
    }
    const auto start = Clock::now();
    const bool saved = journal.Save();
    const auto took = Clock::now() - start;
    if (!saved || dialogs.unexpected != 0)
        return 1;
    std::printf("saved %lld\n", micros(took));
    std::fflush(stdout);
    // The window closes without asking: the text was just saved.
    journal.controls()->RichTextBox1->SetDataChanged(false);
    journal.Unload();
    return 0;
}
