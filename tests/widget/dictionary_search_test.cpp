/*
 * Tests the dictionary search outside any window. Each row writes its own dictionary file at the
 * path dictionaryPath gives for the test folder, calls searchDictionary with that folder and a
 * typed word, and checks the outcome's kind, the lowered word and the length of the answer. The
 * second test leaves no readable file in a fresh folder and expects FileError, the file's path and
 * the system's reason for the failure.
 */
#include "forms/main/DictionarySearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using forms::SearchOutcome;

class DictionarySearchTest : public QObject {
    Q_OBJECT

private:
    // One folder serves every row of outcomes; writeDictionary truncates the file, so no row sees
    // an earlier row's lines.
    QTemporaryDir m_dir;

    void writeDictionary(const QByteArray& bytes)
    {
        QFile f(forms::dictionaryPath(m_dir.path()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lowered");
        QTest::addColumn<int>("answerLength");

        // The meaning is 2000 characters long, and the row below expects only 1900 of them back.
        const QByteArray longLine = "long\t" + QByteArray(2000, 'x') + "\r\n";
        // "Loyal friend" is 12 characters, and "Dog" is looked up as "dog".
        QTest::newRow("found") << QByteArray("dog\tLoyal friend\r\n") << "Dog" << int(SearchOutcome::Kind::Found) << "dog" << 12;
        QTest::newRow("not found still lowers") << QByteArray("cat\ty\r\n") << "DOG" << int(SearchOutcome::Kind::NotFound) << "dog" << 0;
        QTest::newRow("2000 characters show 1900") << longLine << "LONG" << int(SearchOutcome::Kind::Found) << "long" << 1900;
    }

    void outcomes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(int, kind);
        QFETCH(QString, lowered);
        QFETCH(int, answerLength);
        writeDictionary(file);
        const SearchOutcome out = forms::searchDictionary(m_dir.path(), typed);
        QCOMPARE(int(out.kind), kind);
        QCOMPARE(out.loweredWord, lowered);
        QCOMPARE(out.interpretation.size(), answerLength);
    }

    // The reason is the system's own words for what went wrong.
    void unreadableDictionaryIsReportedWithPathAndReason_data()
    {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << false << ENOENT;
        QTest::newRow("a folder in its place") << true << EISDIR;
    }

    void unreadableDictionaryIsReportedWithPathAndReason()
    {
        QFETCH(bool, folderInItsPlace);
        QFETCH(int, error);
        // A new empty folder for each row: without the mkdir there is no file there at all, and
        // m_dir's dictionary cannot interfere.
        QTemporaryDir app;
        const QString path = QDir(app.path()).filePath(QStringLiteral("vesk.txt"));
        if (folderInItsPlace)
            QVERIFY(QDir().mkdir(path));
        const SearchOutcome out = forms::searchDictionary(app.path(), QStringLiteral("Cat"));
        QCOMPARE(int(out.kind), int(SearchOutcome::Kind::FileError));
        QCOMPARE(out.loweredWord, QStringLiteral("cat"));
        QCOMPARE(out.errorPath, path);
        // The expected reason is the system message for that errno, such as ENOENT for the missing
        // row, read in the local 8-bit encoding.
        QCOMPARE(out.errorReason, QString::fromLocal8Bit(std::strerror(error)));
    }
};

QTEST_MAIN(DictionarySearchTest)
#include "dictionary_search_test.moc"
