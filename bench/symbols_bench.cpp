// The dream's symbols, measured in one process; run by bench/symbols.sh.
//   symbols_bench journal <dictionary> <out> <megabytes>  writes a journal text
//   symbols_bench interpret <dictionary> <journal>         interpret, and the plain loop
//   symbols_bench index <dictionary> <absent word>         index build against one lookup scan
//   symbols_bench typing <folder> [building] [pause <ms>] [rounds <n>]
//                                                        keystrokes in the main window's search box
// Times are milliseconds, medians of several runs unless said otherwise.
#include "dictionary/Dictionary.h"
#include "platform/window/Screen.h"
#include "dictionary/SymbolIndex.h"
#include "dictionary/SymbolIndexKeeper.h"
#include "dictionary/SymbolReading.h"
#include "core/TextCodec.h"
#include "forms/main/frm_Main.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double medianOf(int runs, const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        t.push_back(msSince(start));
    }
    return median(t);
}

long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::u32string> headwordsOf(const dict::SymbolIndex& index)
{
    std::vector<std::u32string> out;
    for (std::size_t i = 0; i < index.size(); ++i)
        out.emplace_back(index.headword(i));
    return out;
}

// A journal of dream-like sentences: common words, and now and then a
// headword of the dictionary, capitalised at times, across line ends.
int writeJournal(const char* dictionary, const char* out, double megabytes)
{
    const dict::SymbolIndex index = dict::SymbolIndex::fromFile(dictionary);
    const auto headwords = headwordsOf(index);
    static const char* const common[] = {"i", "was", "in", "the", "and", "then", "a", "my", "we", "it", "of", "to",
                                         "saw", "felt", "walked", "there", "when", "suddenly", "very", "with"};
    std::mt19937 rng(42);
    std::string text;
    const std::size_t target = std::size_t(megabytes * 1000 * 1000);
    int column = 0;
    while (text.size() < target) {
        std::string word;
        if (rng() % 6 == 0) {
            word = core::toUtf8(headwords[rng() % headwords.size()]);
            if (rng() % 5 == 0 && !word.empty() && word[0] >= 'a' && word[0] <= 'z')
                word[0] = char(word[0] - 32);
        } else {
            word = common[rng() % std::size(common)];
        }
        text += word;
        column += int(word.size()) + 1;
        if (rng() % 12 == 0) {
            text += ". ";
        } else if (column > 70) {
            text += '\n';
            column = 0;
        } else {
            text += ' ';
        }
    }
    std::ofstream(out, std::ios::binary) << text;
    // The peer's pattern list: the same headwords, one a line.
    std::ofstream words(std::string(out) + ".headwords", std::ios::binary);
    for (const auto& h : headwords)
        words << core::toUtf8(h) << '\n';
    return 0;
}

// Whole-word, case-insensitive, one headword at a time over the whole text.
std::size_t plainLoop(const std::vector<std::u32string>& headwords, const std::u32string& lowered)
{
    std::size_t found = 0;
    for (const std::u32string& h : headwords) {
        for (std::size_t at = lowered.find(h); at != std::u32string::npos; at = lowered.find(h, at + 1)) {
            const bool before = at == 0 || !dict::isWordChar(lowered[at - 1]);
            const std::size_t end = at + h.size();
            const bool after = end == lowered.size() || !dict::isWordChar(lowered[end]);
            found += before && after;
        }
    }
    return found;
}

int interpret(const char* dictionary, const char* journal)
{
    const dict::SymbolIndex index = dict::SymbolIndex::fromFile(dictionary);
    const std::string bytes = readFile(journal);
    const QString text = QString::fromUtf8(bytes);
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    std::size_t matches = 0, symbols = 0;
    const double build = medianOf(5, [&] { (void)dict::SymbolIndex::fromFile(dictionary); });
    const double match = medianOf(7, [&] { matches = index.matches(units).size(); });
    // As the journal reads: word forms under their headword, filler and the
    // marked headwords' everyday uses left out (the companion file beside
    // the dictionary).
    const auto forms = dict::SymbolForms::forDictionary(dictionary);
    const double whole = medianOf(7, [&] {
        const auto grouped = dict::readSymbols(index, *forms, units);
        std::vector<std::u32string> words;
        for (const auto& s : grouped)
            words.emplace_back(core::fromUtf8(s.headword));
        const auto answers = dict::lookupEach(dictionary, words);
        symbols = answers.size();
    });
    const std::u32string lowered = core::toLower(core::fromUtf8(bytes));
    const auto headwords = headwordsOf(index);
    std::size_t loopFound = 0;
    const double loop = medianOf(1, [&] { loopFound = plainLoop(headwords, lowered); });
    std::printf("build %.2f\nmatch %.2f %zu\ninterpret %.2f %zu\nloop %.2f %zu\n", build, match, matches, whole, symbols,
                loop, loopFound);
    return 0;
}

// The scan and the build take turns, fifteen times each, so that both see
// the machine in the same states (its clock, what else runs); medians of
// each, and the build's fastest and slowest. (On a shared virtual machine a
// build on two threads now and then finds one of its cores taken for a
// while and takes two or three times as long; the scan, on one thread, is
// seldom hit.)
// Both are warmed first: the scan by the file in the page cache, the build
// by the memory it fills. In a virtual machine the first builds of a
// process take fresh memory that the host backs only as it is first
// touched, and cost two or three times a later one; the first is given
// apart.
int indexBuild(const char* dictionary, const char* absent)
{
    const std::u32string word = core::toLower(core::fromUtf8(absent));
    (void)dict::lookup(dictionary, word); // the file in the page cache
    const auto first = Clock::now();
    (void)dict::SymbolIndex::fromFile(dictionary);
    const double firstBuild = msSince(first);
    for (int i = 0; i < 3; ++i)
        (void)dict::SymbolIndex::fromFile(dictionary);
    const long before = residentKb();
    std::size_t headwords = 0, bytes = 0;
    std::vector<double> scans, builds;
    for (int i = 0; i < 15; ++i) {
        auto start = Clock::now();
        (void)dict::lookup(dictionary, word);
        scans.push_back(msSince(start));
        start = Clock::now();
        const dict::SymbolIndex index = dict::SymbolIndex::fromFile(dictionary);
        builds.push_back(msSince(start));
        headwords = index.size();
        bytes = index.memoryBytes();
    }
    const dict::SymbolIndex kept = dict::SymbolIndex::fromFile(dictionary);
    const long after = residentKb();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("scan %.2f\nbuild %.2f %zu\nfirst %.2f\nspread %.2f %.2f\nmemory %zu %ld %ld\n", median(scans),
                median(builds), headwords, firstBuild, *std::min_element(builds.begin(), builds.end()),
                *std::max_element(builds.begin(), builds.end()), bytes / 1024, after - before, long(usage.ru_maxrss));
    return 0;
}

// Keystrokes sent to the search box, each timed from the key press until
// the box and its list have handled it and the window has processed what
// followed (the list's geometry, the repaint).
//
// With `pause`, the program sleeps that long before each keystroke, as
// between a person's keys. Keystrokes sent back to back find the code and
// data of the one before in the processor's caches; a keystroke after a
// pause, as every typed one is, finds what other programs left there. The
// first keystroke of a run without pauses is such a one: it comes after
// the wait for the index.
int typing(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::installFontSubstitutes();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    bool whileBuilding = false;
    unsigned long pauseMs = 0;
    int rounds = 20;
    for (int a = 3; a < argc; ++a) {
        if (std::string(argv[a]) == "building")
            whileBuilding = true;
        else if (std::string(argv[a]) == "pause" && a + 1 < argc)
            pauseMs = std::strtoul(argv[++a], nullptr, 10);
        else if (std::string(argv[a]) == "rounds" && a + 1 < argc)
            rounds = std::atoi(argv[++a]);
    }
    forms::frm_Main form;
    form.setAppFolder(folder);
    form.Show();
    QWidget* editor = form.controls()->wordd->editor();
    editor->setFocus();
    auto keeper = dict::SymbolIndexKeeper::forFile(QFile::encodeName(folder + QStringLiteral("/vesk.txt")).toStdString());
    // The window is shown and drawn before the first key, as it is before
    // anyone can type into it; the build has started already.
    QApplication::processEvents();
    if (!whileBuilding) {
        while (!keeper->current().index)
            QThread::msleep(5), QApplication::processEvents();
    }
    const QString words[] = {QStringLiteral("snake"), QStringLiteral("water"), QStringLiteral("flying"),
                             QStringLiteral("house"), QStringLiteral("teeth")};
    std::vector<double> times;
    int duringBuild = 0;
    for (int round = 0; round < (whileBuilding ? 400 : rounds); ++round) {
        const QString& w = words[round % std::size(words)];
        for (QChar c : w) {
            if (pauseMs > 0) {
                QThread::msleep(pauseMs);
                QApplication::processEvents();
            }
            const bool building = keeper->current().building;
            const auto start = Clock::now();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
            QApplication::sendEvent(editor, &release);
            QApplication::processEvents();
            times.push_back(msSince(start));
            duringBuild += building;
            if (whileBuilding)
                QThread::msleep(2);
        }
        form.controls()->wordd->setText(QString());
        if (whileBuilding && !keeper->current().building && duringBuild > 0)
            break;
    }
    const auto slowest = std::max_element(times.begin(), times.end());
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("keystrokes %zu during-build %d median %.3f max %.3f at %zu p90 %.3f\n", times.size(), duringBuild,
                median(times), *slowest, std::size_t(slowest - times.begin()), sorted[sorted.size() * 9 / 10]);
    form.Unload();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "journal" && argc == 5)
        return writeJournal(argv[2], argv[3], std::atof(argv[4]));
    if (mode == "interpret" && argc == 4)
        return interpret(argv[2], argv[3]);
    if (mode == "index" && argc == 4)
        return indexBuild(argv[2], argv[3]);
    if (mode == "typing" && argc >= 3)
        return typing(argc, argv);
    std::fprintf(stderr, "usage: see the top of %s\n", __FILE__);
    return 2;
}
