/*
 * Qt Test cases for the platform services: reading a text file whole with readTextFile or in
 * pieces with SequentialInput, the RuntimeError raised for paths that cannot be read, starting
 * programs through Shell, and queuing keystrokes with SendKeys. The member m_dir is one temporary
 * folder that all the cases share, and the write helper puts test files into it. The decoding rows
 * come from a _data slot, and the same bytes pass through both readers so that their results can
 * be compared.
 */
#include "platform/RuntimeError.h"
#include "platform/Services.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace platform;

class PlatformServicesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the bytes to a file of that name in the shared folder and returns the path. WriteOnly
    // truncates, so a second write under the same name replaces the first.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    // Each row pairs raw file bytes with the text that both readers must produce. The rows cover
    // ASCII with CRLF, UTF-8, UTF-8 with a byte-order mark that must be dropped, and bytes that
    // are not UTF-8 and are read as Windows-1252.
    void textFilesDecodeAsUtf8OrWindows1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Sleep\r\ncycle") << QStringLiteral("Sleep\r\ncycle");
        QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9");
        QTest::newRow("utf-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBFhi") << QStringLiteral("hi");
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x93quoted\x94") << QStringLiteral("caf\u00E9 \u201Cquoted\u201D");
    }

    void textFilesDecodeAsUtf8OrWindows1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = write("t.txt", bytes);
        QCOMPARE(readTextFile(path), text);
        SequentialInput in(path);
        // lengthInBytes counts the raw file, not the decoded text. For example, "caf\xC3\xA9" is 5
        // bytes but 4 characters. Reading 2 characters and then the rest must join into the same
        // text that readTextFile returns.
        QCOMPARE(in.lengthInBytes(), bytes.size());
        QCOMPARE(in.read(2) + in.read(1000), text);
    }

    void unreadableFilesRaiseTheRuntimeErrorWithPathAndReason()
    {
        // The file is never created, so opening it fails with ENOENT.
        const QString missing = m_dir.filePath("hw.txt");
        try {
            readTextFile(missing);
            QFAIL("no error for a missing file");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.subject(), missing);
            // The reason is the system's message for ENOENT, converted from the local 8-bit
            // encoding.
            QCOMPARE(e.reason(), QString::fromLocal8Bit(std::strerror(ENOENT)));
        }
        // A folder cannot be opened as sequential input, and the constructor itself throws.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, SequentialInput(m_dir.path()));
    }

    void shellStartsWithoutAShellAndReportsWhatIsMissing()
    {
        const QString injected = m_dir.filePath("injected");
        // The whole string is one program name with no shell to split it. If it were run through a
        // shell, the part after ";" would create the file that the next line checks for.
        QCOMPARE(Shell("no-such-program-anywhere; touch " + injected), ShellResult::NotFound);
        QVERIFY(!QFile::exists(injected));
        QVERIFY(calculatorCandidates().contains("gnome-calculator"));
        const QString marker = m_dir.filePath("started");
        QCOMPARE(Shell("touch", {marker}), ShellResult::Started);
        // Started comes back before the child has run, so the check polls until touch has created
        // the marker.
        QTRY_VERIFY(QFile::exists(marker));
    }

    void sendKeysQueuesTheKeystrokeToTheFocusedControl()
    {
        QLineEdit edit;
        edit.show();
        edit.setFocus();
        QTRY_VERIFY(edit.hasFocus());
        edit.setText("abc");
        edit.setCursorPosition(3);
        SendKeys(QKeySequence(Qt::Key_Backspace));
        QCOMPARE(edit.text(), QStringLiteral("abc")); // queued, not yet delivered
        // The keystroke reaches the line edit only once the event loop runs, which QTRY_COMPARE
        // lets happen while it waits.
        QTRY_COMPARE(edit.text(), QStringLiteral("ab"));
    }
};

QTEST_MAIN(PlatformServicesTest)
#include "platform_services_test.moc"
