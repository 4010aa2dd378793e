/*
 * Answers the terminal part of the command line: a QCommandLineParser learns the program's own
 * options and Qt's window-system options, parses argv, and returns nothing unless help, version,
 * lookup or interpret was asked for. Only then is a QCoreApplication built, and help, version,
 * interpret and lookup are tried in that order, so the first one set wins. lookup and interpret
 * print their results through put and turn the outcome into the exit statuses declared in the
 * header.
 */
#include "app/CommandLine.h"

#include "forms/main/DictionarySearch.h"
#include "dictionary/NotFoundNotice.h"
#include "core/ReadError.h"
#include "platform/window/Screen.h"
#include "dictionary/SymbolIndex.h"
#include "dictionary/SymbolReading.h"
#include "core/TextCodec.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace app {

namespace {

// Options that QGuiApplication and the xcb platform take themselves; the
// parser must know them so that it does not call them unknown.
const char* const kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "name", "title",
    "visual", "ncols", "qmljsdebugger",
};
// These take no value. Listing them apart from the options above keeps the parser from taking the
// next argument as their value.
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "cmap"};

void put(std::FILE* stream, const QString& text)
{
    // Writes the UTF-8 bytes and flushes at once, so the text is out before the caller returns its
    // exit status.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// The notice is laid out with spaces to centre each line in the message
// box; on a terminal the lines stand as they are, without that padding.
QString notFoundText()
{
    const dict::NotFoundNotice& notice = dict::notFoundNotice();
    QString text = QString::fromStdString(notice.caption).trimmed() + QLatin1Char('\n');
    // The prompt's lines are split on CRLF and each is trimmed, so "   Not found   " prints as
    // "Not found".
    const QStringList lines = QString::fromStdString(notice.prompt).split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        text += line.trimmed() + QLatin1Char('\n');
    return text;
}

int lookup(const QString& word)
{
    // The dictionary is looked for from the application's folder; each of the three outcome kinds
    // ends in its own status.
    const forms::SearchOutcome outcome = forms::searchDictionary(platform::appPath(), word);
    switch (outcome.kind) {
    case forms::SearchOutcome::Kind::Found:
        put(stdout, outcome.interpretation + QLatin1Char('\n'));
        return kExitFound;
    case forms::SearchOutcome::Kind::NotFound:
        put(stdout, notFoundText());
        return kExitNotFound;
    case forms::SearchOutcome::Kind::FileError:
        // A file error leaves the switch and reaches the shared message below, which names the
        // path and reason the search gave, with status 2.
        break;
    }
    put(stderr, QStringLiteral("dreamdict: cannot read the dream dictionary %1: %2\n")
                      .arg(outcome.errorPath, outcome.errorReason));
    return kExitFailure;
}

// The symbols of a written dream, as Interpret Dream lists them: one
// "HEADWORD<TAB>COUNT" line each, in order of first appearance. The text is
// read as UTF-8, or as Windows-1252 when it is not valid UTF-8, like the
// dictionary.
int interpret(const QString& file)
{
    // "-" stands for standard input, which the QFile opens on the stdin handle; it then needs no
    // file name.
    const bool standardInput = file == QStringLiteral("-");
    QFile in(standardInput ? QString() : file);
    const bool opened = standardInput ? in.open(stdin, QIODevice::ReadOnly) : in.open(QIODevice::ReadOnly);
    if (!opened) {
        put(stderr, QStringLiteral("dreamdict: cannot read the dream %1: %2\n")
                          .arg(standardInput ? QStringLiteral("from standard input") : file, in.errorString()));
        return kExitFailure;
    }
    const QByteArray bytes = in.readAll();
    // A read that fails after the open is reported, rather than being read as an empty dream.
    if (in.error() != QFileDevice::NoError) {
        put(stderr, QStringLiteral("dreamdict: cannot read the dream %1: %2\n").arg(file, in.errorString()));
        return kExitFailure;
    }
    const std::u32string text = core::decodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    const QString dictionary = forms::dictionaryPath(platform::appPath());
    // encodeName turns the path into the local 8-bit file-name bytes that the std::string API
    // expects.
    const std::string path = QFile::encodeName(dictionary).toStdString();
    std::vector<dict::ReadSymbol> symbols;
    // Building the index and reading the symbols can both throw ReadError; either one ends in a
    // message naming the dictionary and status 2.
    try {
        const dict::SymbolIndex index = dict::SymbolIndex::fromFile(path);
        symbols = dict::readSymbols(index, *dict::SymbolForms::forDictionary(path), text);
    } catch (const core::ReadError& e) {
        put(stderr, QStringLiteral("dreamdict: cannot read the dream dictionary %1: %2\n")
                          .arg(dictionary, QString::fromLocal8Bit(e.reason())));
        return kExitFailure;
    }
    QString out;
    for (const dict::ReadSymbol& s : symbols)
        out += QString::fromStdString(s.headword) + u'\t' + QString::number(s.occurrences.size()) + u'\n';
    put(stdout, out);
    // A dream with no symbol still prints its empty list and gives status 1.
    return symbols.empty() ? kExitNotFound : kExitFound;
}

} // namespace

std::optional<int> runTerminalCommand(int argc, char** argv)
{
    // Name and version are set on the class before any application object exists, so the help and
    // version texts can use them.
    QCoreApplication::setApplicationName(QStringLiteral("dreamdict"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DD_VERSION));

    QCommandLineParser parser;
    // -platform is one option, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Dream Dictionary: look up what the symbols of your dreams mean and keep a dream journal.\n"
                       "Without options the program opens its windows."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption lookupOption(
        QStringList{QStringLiteral("l"), QStringLiteral("lookup")},
        QStringLiteral("Print the interpretation of <word> and exit; status 1 when the word is not in the "
                       "dictionary, 2 when the dictionary cannot be read."),
        QStringLiteral("word"));
    parser.addOption(lookupOption);
    const QCommandLineOption interpretOption(
        QStringList{QStringLiteral("i"), QStringLiteral("interpret")},
        QStringLiteral("Print the dream symbols found in the text <file> ('-' for standard input), one "
                       "\"headword<TAB>count\" line each in order of first appearance, and exit; status 1 when "
                       "none is found, 2 when the file or the dictionary cannot be read."),
        QStringLiteral("file"));
    parser.addOption(interpretOption);
    // A value name makes "-style fusion" one option with its value, instead of an unknown option
    // and a positional argument. Hidden, these options stay out of the help text.
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // The parser takes the first argument as the program name; an empty argv gets one, so that no
    // real option is lost in its place.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty())
        arguments << QStringLiteral("dreamdict");

    // Unknown options and options missing their value end here with status 2.
    if (!parser.parse(arguments)) {
        put(stderr, QStringLiteral("dreamdict: %1\nTry 'dreamdict --help' for the options.\n").arg(parser.errorText()));
        return kExitFailure;
    }
    // For example, "dreamdict water" is refused here and the user is pointed to --lookup.
    if (!parser.positionalArguments().isEmpty()) {
        put(stderr, QStringLiteral("dreamdict: unexpected argument '%1'; to look a word up use --lookup WORD.\n"
                                     "Try 'dreamdict --help' for the options.\n")
                          .arg(parser.positionalArguments().constFirst()));
        return kExitFailure;
    }
    // --help-all comes with the help option; Qt's own options are those of
    // QApplication, listed in the manual page.
    const bool help = parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"));
    // Qt options on their own also land here, so they reach QApplication with the windows.
    if (!help && !parser.isSet(versionOption) && !parser.isSet(lookupOption) && !parser.isSet(interpretOption))
        return std::nullopt;

    // The terminal paths need the application's folder and names, never a
    // window system.
    QCoreApplication core(argc, argv);
    if (help) {
        put(stdout, parser.helpText());
        return kExitFound;
    }
    if (parser.isSet(versionOption)) {
        put(stdout, QStringLiteral("dreamdict %1\n").arg(QCoreApplication::applicationVersion()));
        return kExitFound;
    }
    if (parser.isSet(interpretOption)) {
        const QStringList files = parser.values(interpretOption);
        // Repeating the option, as in "-i a -i b", yields two values and is refused, as is asking
        // for --lookup in the same call.
        if (files.size() > 1 || parser.isSet(lookupOption)) {
            put(stderr, QStringLiteral("dreamdict: --interpret takes one file, and not beside --lookup.\n"));
            return kExitFailure;
        }
        return interpret(files.constFirst());
    }
    // Only lookup can be set by now, so the list holds at least one value.
    const QStringList words = parser.values(lookupOption);
    if (words.size() > 1) {
        put(stderr, QStringLiteral("dreamdict: --lookup takes one word; put a phrase in quotes.\n"));
        return kExitFailure;
    }
    return lookup(words.constFirst());
}

} // namespace app
