#include "CommandLine.h"

#include "DictionarySearch.h"
#include "NotFoundNotice.h"
#include "Screen.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace app {

namespace {

// Options that QGuiApplication and the xcb platform take themselves; the
// parser must know them so that it does not call them unknown.
const char* const kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "name", "title",
    "visual", "ncols", "qmljsdebugger",
};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "cmap"};

void put(std::FILE* stream, const QString& text)
{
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
    const QStringList lines = QString::fromStdString(notice.prompt).split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        text += line.trimmed() + QLatin1Char('\n');
    return text;
}

int lookup(const QString& word)
{
    const forms::SearchOutcome outcome = forms::searchDictionary(platform::appPath(), word);
    switch (outcome.kind) {
    case forms::SearchOutcome::Kind::Found:
        put(stdout, outcome.interpretation + QLatin1Char('\n'));
        return kExitFound;
    case forms::SearchOutcome::Kind::NotFound:
        put(stdout, notFoundText());
        return kExitNotFound;
    case forms::SearchOutcome::Kind::FileError:
        break;
    }
    put(stderr, QStringLiteral("dreamdict: cannot read the dream dictionary %1: %2\n")
                      .arg(outcome.errorPath, outcome.errorReason));
    return kExitFailure;
}

} // namespace

std::optional<int> runTerminalCommand(int argc, char** argv)
{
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

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty())
        arguments << QStringLiteral("dreamdict");

    if (!parser.parse(arguments)) {
        put(stderr, QStringLiteral("dreamdict: %1\nTry 'dreamdict --help' for the options.\n").arg(parser.errorText()));
        return kExitFailure;
    }
    if (!parser.positionalArguments().isEmpty()) {
        put(stderr, QStringLiteral("dreamdict: unexpected argument '%1'; to look a word up use --lookup WORD.\n"
                                     "Try 'dreamdict --help' for the options.\n")
                          .arg(parser.positionalArguments().constFirst()));
        return kExitFailure;
    }
    // --help-all comes with the help option; Qt's own options are those of
    // QApplication, listed in the manual page.
    const bool help = parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"));
    if (!help && !parser.isSet(versionOption) && !parser.isSet(lookupOption))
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
    const QStringList words = parser.values(lookupOption);
    if (words.size() > 1) {
        put(stderr, QStringLiteral("dreamdict: --lookup takes one word; put a phrase in quotes.\n"));
        return kExitFailure;
    }
    return lookup(words.constFirst());
}

} // namespace app
