#include "DictionarySearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using forms::SearchOutcome;

class DictionarySearchTest : public QObject {
    Q_OBJECT

private:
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

        const QByteArray longLine = "long\t" + QByteArray(2000, 'x') + "\r\n";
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

    void missingDictionaryIsReportedWithPathAndReason()
    {
        QTemporaryDir empty;
        const SearchOutcome out = forms::searchDictionary(empty.path(), QStringLiteral("Cat"));
        QCOMPARE(int(out.kind), int(SearchOutcome::Kind::FileError));
        QCOMPARE(out.loweredWord, QStringLiteral("cat"));
        QCOMPARE(out.errorPath, QDir(empty.path()).filePath(QStringLiteral("vesk.txt")));
        QVERIFY(!out.errorReason.isEmpty());
    }

};

QTEST_MAIN(DictionarySearchTest)
#include "dictionary_search_test.moc"
