// The program's command line, run as a process with no display at all:
// help and version, lookups that find, miss and cannot read, and the
// mistakes a user can make on the command line. Each case runs the program
// from a temporary app folder with a small dictionary of its own.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Chooses what makeApp leaves at the app folder's vesk.txt: Fixture writes kFixture, Missing
// writes nothing, and Folder makes a directory under that name. The data table stores it as an
// int, and answers casts it back.
enum class Dictionary { Fixture, Missing, Folder };

// Three headwords; "snake bite" comes after "snake", so a search for
// "snake" stops at the first; padding and capitals show the answer's
// lower-casing and trimming.
const QByteArray kFixture = "cat\tA Small Animal\r\n"
                            "snake\t  Sheds Its Skin  \r\n"
                            "snake bite\tA Sharp Word\r\n";

// How Interpret Dream counts them: "snakes" is a form of "snake", "saw"
// counts only as the tool, "the" never.
const QByteArray kCompanion = "snakes\tsnake\r\n!\tsaw\r\n-\tthe\r\n";
// Adds entries for saw, snakes and the, so that every word the companion names is a headword too.
// The expected output still has no "snakes" or "the" line, which shows the companion's rules at
// work and not a missing entry.
const QByteArray kFixtureWithForms = kFixture + "saw\tA Tool\r\nsnakes\tSheds Its Skin\r\nthe\tAn Article\r\n";

// status stays -1 when the program timed out or did not exit normally, so any expected status
// fails against it.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    // init replaces this for each case; destroying the previous QTemporaryDir removes the previous
    // case's files.
    std::unique_ptr<QTemporaryDir> m_tmp; // a fresh one for every case
    QDir m_dir;
    // Set by makeApp; answers puts it in place of the "/app" prefix of expected stderr text.
    QString m_app; // the temporary app folder

    // Runs the program with no display variables, so it cannot open windows (the "no options" case
    // depends on this). It also fixes the locale, so the printed text, decoded here as UTF-8, does
    // not depend on the machine.
    Run run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        // Relative names such as dream.txt resolve here, and the decoy vesk.txt placed here must
        // be ignored.
        process.setWorkingDirectory(m_dir.path()); // not the app folder
        process.start(program, arguments);
        // Input is written only once the program has started. The write channel is always closed
        // afterwards, so a program reading standard input sees its end instead of waiting.
        if (!input.isEmpty() && process.waitForStarted(60000))
            process.write(input);
        process.closeWriteChannel();
        Run result;
        // After 60 seconds the process is killed and reaped so it cannot outlive the case; the
        // returned Run keeps status -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Copies the built program into its own app folder, because the program looks for vesk.txt
    // beside itself. Every QVERIFY here returns early, so a failed step leaves the case failed
    // before run.
    void makeApp(Dictionary dictionary)
    {
        m_app = QDir(m_dir.path()).filePath(QStringLiteral("app"));
        QVERIFY(QDir().mkpath(m_app));
        const QString program = QDir(m_app).filePath(QStringLiteral("dreamdict"));
        QVERIFY(QFile::copy(qEnvironmentVariable("DD_PROGRAM"), program));
        const QString vesk = QDir(m_app).filePath(QStringLiteral("vesk.txt"));
        switch (dictionary) {
        case Dictionary::Fixture: {
            QFile f(vesk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kFixture);
            break;
        }
        case Dictionary::Missing:
            break;
        // A directory named vesk.txt gives a read error that does not depend on permissions.
        case Dictionary::Folder: // exists, but cannot be read as a file (even by root)
            QVERIFY(QDir().mkpath(vesk));
            break;
        }
    }

private slots:
    // Runs before every case and every data row, so no case sees another's files.
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_dir = QDir(m_tmp->path());
        QVERIFY2(QFile::exists(qEnvironmentVariable("DD_PROGRAM")), "DD_PROGRAM names the built program");
    }

    void answers_data()
    {
        QTest::addColumn<int>("dictionary");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // For example, "~--lookup <word>" passes when stdout merely contains "--lookup <word>".
        QTest::addColumn<QString>("out");     // exact output, or "~text": contains text
        QTest::addColumn<QStringList>("err"); // stderr contains each; empty list: stderr is empty

        const int fixture = int(Dictionary::Fixture);
        // The leading "~" makes this a contains check, so the notice may sit among other lines.
        const QString notice = QStringLiteral("~PLEASE REDEFINE YOUR ENTRY\nPlease try typing a similar word");
        // DD_VERSION must be a string literal macro; it is joined to the text at compile time.
        const QString version = QStringLiteral("dreamdict " DD_VERSION "\n");

        QTest::newRow("--help") << fixture << QStringList{"--help"} << 0 << "~--lookup <word>" << QStringList{};
        QTest::newRow("-h") << fixture << QStringList{"-h"} << 0 << "~--version" << QStringList{};
        QTest::newRow("--version") << fixture << QStringList{"--version"} << 0 << version << QStringList{};
        // "snake" stops at "snake", not "snake bite", and "  Sheds Its Skin  " comes out trimmed
        // and lower-cased as "sheds its skin".
        QTest::newRow("found") << fixture << QStringList{"--lookup", "snake"} << 0 << "sheds its skin\n" << QStringList{};
        QTest::newRow("found, typed in capitals")
            << fixture << QStringList{"--lookup", "SNAKE"} << 0 << "sheds its skin\n" << QStringList{};
        QTest::newRow("found, a phrase, short option")
            << fixture << QStringList{"-l", "snake bite"} << 0 << "a sharp word\n" << QStringList{};
        // A word that only begins a longer headword names the headword found.
        QTest::newRow("found, the start of a longer headword")
            << fixture << QStringList{"--lookup", "sna"} << 0 << "snake: sheds its skin\n" << QStringList{};
        // "snake b" is a prefix only of "snake bite", so that headword is named before its
        // meaning.
        QTest::newRow("found, a phrase cut inside its last word")
            << fixture << QStringList{"--lookup", "snake b"} << 0 << "snake bite: a sharp word\n" << QStringList{};
        // Qt's own -platform option and its argument must not count as a stray word, and the
        // "--lookup=cat" form works as well.
        QTest::newRow("found, after Qt's -platform option")
            << fixture << QStringList{"-platform", "offscreen", "--lookup=cat"} << 0 << "a small animal\n" << QStringList{};
        // A miss is status 1, with the notice on stdout and nothing on stderr.
        QTest::newRow("word not in the dictionary")
            << fixture << QStringList{"--lookup", "dragon"} << 1 << notice << QStringList{};
        // "/app/vesk.txt" becomes the case's real dictionary path in answers.
        QTest::newRow("dictionary missing")
            << int(Dictionary::Missing) << QStringList{"--lookup", "snake"} << 2 << QString()
            << QStringList{"/app/vesk.txt", "No such file or directory"};
        QTest::newRow("dictionary cannot be read")
            << int(Dictionary::Folder) << QStringList{"--lookup", "snake"} << 2 << QString()
            << QStringList{"/app/vesk.txt", "cannot read"};
        // The message names the bad option and points to --help.
        QTest::newRow("unknown option")
            << fixture << QStringList{"--frobnicate"} << 2 << QString() << QStringList{"frobnicate", "--help"};
        QTest::newRow("unknown option beside --lookup")
            << fixture << QStringList{"--lookup", "snake", "--frobnicate"} << 2 << QString() << QStringList{"frobnicate"};
        QTest::newRow("--lookup without its word")
            << fixture << QStringList{"--lookup"} << 2 << QString() << QStringList{"--lookup"};
        // The stray word is quoted in the message, which suggests --lookup.
        QTest::newRow("a word without --lookup")
            << fixture << QStringList{"snake"} << 2 << QString() << QStringList{"'snake'", "--lookup"};
        QTest::newRow("two --lookup words")
            << fixture << QStringList{"-l", "cat", "-l", "snake"} << 2 << QString() << QStringList{"one word"};
        // No terminal option: the windows are wanted, and there is no display.
        QTest::newRow("no options, no display") << fixture << QStringList{} << 2 << QString() << QStringList{"DISPLAY"};
    }

    void answers()
    {
        QFETCH(int, dictionary);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QStringList, err);
        // Builds the app folder here rather than in init, because its contents depend on the row.
        makeApp(Dictionary(dictionary));
        const Run r = run(QDir(m_app).filePath(QStringLiteral("dreamdict")), arguments);
        // Puts stderr into the failure message, since a wrong status usually explains itself
        // there.
        QVERIFY2(r.status == status,
                 qPrintable(QStringLiteral("status %1, expected %2; stderr: %3").arg(r.status).arg(status).arg(r.err)));
        if (out.startsWith(QLatin1Char('~')))
            QVERIFY2(r.out.contains(out.mid(1)), qPrintable(r.out));
        else
            QCOMPARE(r.out, out);
        // An empty list asserts that stderr is empty, so every row with QStringList{} also checks
        // that nothing went to stderr.
        if (err.isEmpty())
            QCOMPARE(r.err, QString());
        for (const QString& part : err) {
            // "/app/vesk.txt".mid(4) is "/vesk.txt", which is appended to m_app.
            const QString want = part.startsWith(QLatin1String("/app/")) ? m_app + part.mid(4) : part;
            QVERIFY2(r.err.contains(want), qPrintable(QStringLiteral("'%1' not in: %2").arg(want, r.err)));
        }
    }

    // --interpret FILE: the symbols Interpret Dream lists, one
    // "headword<TAB>count" line each in order of first appearance.
    void interpretsAWrittenDream_data()
    {
        QTest::addColumn<QByteArray>("dream"); // written to dream.txt
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err"); // stderr contains it; empty: stderr is empty

        const QByteArray dream = "I saw two snakes. The snake bit, then a snake bite; the cat slept by a saw.\n";
        const QString found = QStringLiteral("snake\t2\nsnake bite\t1\ncat\t1\nsaw\t1\n");
        QTest::newRow("a file") << dream << QStringList{"--interpret", "dream.txt"} << QByteArray() << 0 << found
                                << QString();
        // "-" reads the dream from standard input; with an empty dream column no dream.txt is
        // written.
        QTest::newRow("standard input") << QByteArray() << QStringList{"-i", "-"} << dream << 0 << found << QString();
        // The file is not valid UTF-8 and ends in CRLF; it must still be read, and only "cat" is
        // counted.
        QTest::newRow("Windows-1252 text") << QByteArray("caf\xE9 and a cat\r\n") << QStringList{"--interpret=dream.txt"}
                                           << QByteArray() << 0 << QStringLiteral("cat\t1\n") << QString();
        // "saw" here is not the tool, "the" never counts and "dog" is no headword, so nothing is
        // found: status 1 and both streams empty.
        QTest::newRow("nothing found") << QByteArray("I saw the dog.\n") << QStringList{"--interpret", "dream.txt"}
                                       << QByteArray() << 1 << QString() << QString();
        // An existing empty dream.txt (see the write condition below) is "nothing found", not a
        // read error.
        QTest::newRow("an empty file") << QByteArray() << QStringList{"--interpret", "dream.txt"} << QByteArray() << 1
                                       << QString() << QString();
        // missing.txt is never written, so the program must report the missing file and name it.
        QTest::newRow("no such file") << QByteArray() << QStringList{"--interpret", "missing.txt"} << QByteArray() << 2
                                      << QString() << QStringLiteral("missing.txt");
        // "." is the working folder, a directory that exists but cannot be read as a dream.
        QTest::newRow("a folder") << QByteArray() << QStringList{"--interpret", "."} << QByteArray() << 2 << QString()
                                  << QStringLiteral("cannot read the dream");
        // --interpret and --lookup together are a usage error that names --interpret.
        QTest::newRow("beside --lookup") << dream << QStringList{"--interpret", "dream.txt", "--lookup", "cat"}
                                         << QByteArray() << 2 << QString() << QStringLiteral("--interpret");
    }
    void interpretsAWrittenDream()
    {
        QFETCH(QByteArray, dream);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        makeApp(Dictionary::Fixture);
        // Overwrites the vesk.txt written by makeApp and adds symbols.txt beside it; Truncate
        // makes sure no older bytes remain.
        for (const auto& [name, bytes] : {std::pair{QStringLiteral("vesk.txt"), kFixtureWithForms},
                                          std::pair{QStringLiteral("symbols.txt"), kCompanion}}) {
            QFile f(QDir(m_app).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // Writes dream.txt whenever the row names it, even with empty content, so "an empty file"
        // gets a real, empty file.
        if (!dream.isEmpty() || arguments.contains(QStringLiteral("dream.txt"))) {
            QFile f(m_dir.filePath(QStringLiteral("dream.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dream);
        }
        const Run r = run(QDir(m_app).filePath(QStringLiteral("dreamdict")), arguments, input);
        QVERIFY2(r.status == status,
                 qPrintable(QStringLiteral("status %1, expected %2; stderr: %3").arg(r.status).arg(status).arg(r.err)));
        // Output is compared exactly, so line order and counts both matter.
        QCOMPARE(r.out, out);
        if (err.isEmpty())
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }

    // The dictionary cannot be read: status 2 and the reason, as --lookup.
    void interpretWithoutADictionary()
    {
        // The dream exists and the dictionary does not, so status 2 must come from the dictionary.
        makeApp(Dictionary::Missing);
        QFile f(m_dir.filePath(QStringLiteral("dream.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a snake");
        // Closing flushes the bytes before the program reads them.
        f.close();
        const Run r = run(QDir(m_app).filePath(QStringLiteral("dreamdict")), {QStringLiteral("--interpret"), f.fileName()});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QStringLiteral("No such file or directory")), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // Started through a symbolic link elsewhere (as /usr/bin/dreamdict is),
    // the program reads the dictionary beside its real file, not beside the
    // link nor in the working folder.
    void readsDataBesideTheRealProgram()
    {
        // The decoys beside the link and in the working folder hold a different meaning, so
        // reading either would change the answer.
        makeApp(Dictionary::Fixture);
        const QString bin = QDir(m_dir.path()).filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile decoy(QDir(bin).filePath(QStringLiteral("vesk.txt")));
        QVERIFY(decoy.open(QIODevice::WriteOnly));
        decoy.write("snake\tthe wrong dictionary\r\n");
        decoy.close();
        QFile::copy(decoy.fileName(), QDir(m_dir.path()).filePath(QStringLiteral("vesk.txt")));
        const QString link = QDir(bin).filePath(QStringLiteral("dreamdict"));
        // The link is relative and resolves from bin to app/dreamdict.
        QVERIFY(QFile::link(QStringLiteral("../app/dreamdict"), link));
        // and a link to that link
        const QString link2 = QDir(m_dir.path()).filePath(QStringLiteral("dd"));
        // dd → bin/dreamdict → app/dreamdict, so the program must resolve more than one link.
        QVERIFY(QFile::link(link, link2));
        // Both starts must answer from app/vesk.txt with "sheds its skin", not "the wrong
        // dictionary".
        for (const QString& program : {link, link2}) {
            const Run r = run(program, {QStringLiteral("--lookup"), QStringLiteral("snake")});
            QCOMPARE(r.status, 0);
            QCOMPARE(r.out, QStringLiteral("sheds its skin\n"));
        }
    }
};

// The test itself needs no display; only the program it starts is run without one.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "cli_test.moc"
