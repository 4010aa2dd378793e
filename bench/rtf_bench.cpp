// Timing program for the RTF reader and writer.
//
//   rtf_bench generate <file> <bytes>   write a journal-like RTF file of about <bytes>
//   rtf_bench load <file> <runs>        best time of <runs> loads (read file, parse, build document)
//   rtf_bench save <file> <runs>        load once, then best time of <runs> saves (write RTF, write file)
//   rtf_bench once <file>               one load and one save, for peak memory under /usr/bin/time
//
// Times are printed as "<what> <milliseconds>" lines for bench/rtf.sh.

#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

// A dream journal as a word processor would write it: a font and colour
// table, a bullet list table, then thousands of entries with bold, italic,
// underlined and coloured words, size changes, accented letters both as
// \'hh and \uN, tabs, line breaks and bullet paragraphs in the \ls form.
QByteArray generate(qsizetype target)
{
    static const char* const words[] = {
        "dream", "water", "flying", "house", "stairs", "mother", "forest", "night", "door", "falling",
        "snake", "teeth", "river", "light", "shadow", "garden", "train", "school", "ocean", "mirror",
        "window", "fire", "bridge", "moon", "clock", "key", "letter", "child", "storm", "road",
        "I", "was", "the", "and", "then", "a", "through", "into", "again", "slowly",
    };
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    std::string out;
    out.reserve(static_cast<std::size_t>(target) + 4096);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
           "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
           "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\fnil\\fcharset2 Symbol;}}\n"
           "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green96\\blue192;"
           "\\red0\\green128\\blue0;\\red255\\green255\\blue0;}\n"
           "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0"
           "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid1}}\n"
           "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
           "{\\info{\\title Dream journal}{\\author Someone}}\n";
    int entry = 0;
    while (static_cast<qsizetype>(out.size()) < target) {
        ++entry;
        out += "\\pard\\plain\\f1\\fs28\\b Entry " + std::to_string(entry) + "\\b0\\par\n";
        const int paragraphs = 2 + pick(4);
        for (int p = 0; p < paragraphs; ++p) {
            const bool bullet = pick(5) == 0;
            if (bullet)
                out += "{\\listtext\\pard\\plain\\f3\\fs24 \\'b7\\tab}\\pard\\plain\\ls1\\ilvl0\\fi-360\\li720 ";
            else
                out += pick(6) == 0 ? "\\pard\\plain\\qj " : "\\pard\\plain ";
            out += "\\f0\\fs24 ";
            const int count = 20 + pick(80);
            for (int w = 0; w < count; ++w) {
                const int style = pick(40);
                const std::string word = words[pick(std::size(words))];
                switch (style) {
                case 0: out += "{\\b " + word + "}"; break;
                case 1: out += "{\\i " + word + "}"; break;
                case 2: out += "{\\ul " + word + "}"; break;
                case 3: out += "{\\cf2 " + word + "}"; break;
                case 4: out += "{\\cf3\\b " + word + "}"; break;
                case 5: out += "{\\fs32 " + word + "}"; break;
                case 6: out += "{\\highlight5 " + word + "}"; break;
                case 7: out += "caf\\'e9"; break;
                case 8: out += "na\\u239?ve"; break;
                case 9: out += "\\u8212?"; break;
                case 10: out += "{\\f2 " + word + "}"; break;
                case 11: out += "\\tab " + word; break;
                case 12: out += word + "\\line "; break;
                default: out += word; break;
                }
                out += ' ';
            }
            out += "\\par\n";
        }
    }
    out += "}\n";
    return QByteArray::fromStdString(out);
}

double loadOnce(const QString& path, QTextDocument& doc)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = readFile(path);
    rtf::read(bytes, doc);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double saveOnce(const QTextDocument& doc, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !rtf::write(doc, f) || !f.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
    f.close();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: rtf_bench generate|load|save|once <file> [n]\n");
        return 2;
    }
    const QString mode = args[1];
    const QString path = args[2];
    const int runs = args.size() > 3 ? std::max(1, args[3].toInt()) : 1;

    if (mode == u"generate") {
        writeFile(path, generate(args.size() > 3 ? args[3].toLongLong() : 5 << 20));
        return 0;
    }
    if (mode == u"load") {
        double best = std::numeric_limits<double>::max();
        for (int i = 0; i < runs; ++i) {
            QTextDocument doc;
            best = std::min(best, loadOnce(path, doc));
        }
        std::printf("load %.1f\n", best);
        return 0;
    }
    if (mode == u"save" || mode == u"once") {
        QTextDocument doc;
        const double load = loadOnce(path, doc);
        const QString out = path + QStringLiteral(".saved.rtf");
        double best = std::numeric_limits<double>::max();
        for (int i = 0; i < runs; ++i)
            best = std::min(best, saveOnce(doc, out));
        QFile::remove(out);
        if (mode == u"once")
            std::printf("load %.1f\n", load);
        std::printf("save %.1f\n", best);
        return 0;
    }
    std::fprintf(stderr, "unknown mode\n");
    return 2;
}
