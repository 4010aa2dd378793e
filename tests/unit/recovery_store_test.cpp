// The store of unsaved journal text: a running journal's copy is never
// taken for a crashed one, a crashed run's copy is found with the file it
// belonged to, and what an interrupted write left behind is cleared.

#include "journal/RecoveryStore.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using journal::RecoveryStore;

namespace {

void writeFile(const QString& path, const QByteArray& bytes, int secondsAgo = 0)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (secondsAgo) {
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    }
}

QStringList files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The id of a process that has ended.
qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

TEST(RecoveryStore, ARunningJournalsCopyIsNotAnOrphanAndRemoveLeavesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/data/recovery"); // made on demand
    RecoveryStore mine(folder);
    EXPECT_FALSE(mine.hasCopy());
    const QString copy = mine.prepare(QStringLiteral("/home/someone/dreams.rtf"));
    writeFile(copy, "{\\rtf1 text}");
    EXPECT_TRUE(mine.hasCopy());
    // Nobody else on the computer can look inside.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions(0))
        << "group and others have access";

    // Another journal looking at the same folder (this one is alive).
    RecoveryStore other(folder);
    EXPECT_TRUE(other.orphans().empty());
    EXPECT_TRUE(QFileInfo::exists(copy)) << "looking must not touch a live copy";

    mine.remove();
    EXPECT_FALSE(mine.hasCopy());
    EXPECT_EQ(files(folder), QStringList());
}

TEST(RecoveryStore, CopiesOfEndedRunsAreFoundNewestFirstAndLeftoversCleared)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    // A run that ended without removing its copy: its lock names a process
    // that is gone.
    writeFile(f + "/journal-11-1.rtf", "{\\rtf1 newer}", 10);
    writeFile(f + "/journal-11-1.json", R"({"file": "/home/someone/dreams.rtf"})");
    writeFile(f + "/journal-11-1.lock", QByteArray::number(endedProcess()) + "\ndreamdict\n\n");
    // An older one whose lock is gone altogether, with the temporary file of
    // an interrupted write beside it.
    writeFile(f + "/journal-22-2.rtf", "{\\rtf1 older}", 3600);
    writeFile(f + "/journal-22-2.rtf.Ab12Cd", "{\\rtf1 half");
    // A note without its copy, and a file that is not ours.
    writeFile(f + "/journal-33-3.json", R"({"file": ""})");
    writeFile(f + "/notes.txt", "mine");

    RecoveryStore store(f);
    const std::vector<RecoveryStore::Orphan> found = store.orphans();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].copyPath, f + "/journal-11-1.rtf");
    EXPECT_EQ(found[0].originalFile, QStringLiteral("/home/someone/dreams.rtf"));
    EXPECT_EQ(found[1].copyPath, f + "/journal-22-2.rtf");
    EXPECT_EQ(found[1].originalFile, QString());
    EXPECT_GT(found[0].written, found[1].written);
    EXPECT_EQ(files(f), QStringList({"journal-11-1.json", "journal-11-1.rtf", "journal-22-2.rtf", "notes.txt"}));

    RecoveryStore::discard(found[0]);
    EXPECT_EQ(files(f), QStringList({"journal-22-2.rtf", "notes.txt"}));
}

// The id of an ended run came back as the id of another program that is
// running now: its lock is stale all the same, and its copy is offered.
TEST(RecoveryStore, ALockWhoseProcessIdNowBelongsToAnotherProgramIsStale)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    const pid_t other = ::fork(); // this test's program, not dreamdict
    if (other == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(other, 0);
    writeFile(f + "/journal-44-4.rtf", "{\\rtf1 a dream}");
    writeFile(f + "/journal-44-4.json", R"({"file": "/home/someone/dreams.rtf"})");
    writeFile(f + "/journal-44-4.lock",
              QByteArray::number(qint64(other)) + "\ndreamdict\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    ASSERT_EQ(::kill(other, 0), 0) << "the other program is running";

    const std::vector<RecoveryStore::Orphan> found = RecoveryStore(f).orphans();
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].copyPath, f + "/journal-44-4.rtf");
    EXPECT_EQ(found[0].originalFile, QStringLiteral("/home/someone/dreams.rtf"));
}

TEST(RecoveryStore, AFolderThatCannotBeMadeIsReportedInPlainWords)
{
    QTemporaryDir dir;
    writeFile(dir.path() + "/file", "x");
    RecoveryStore store(dir.path() + "/file/recovery");
    try {
        store.prepare(QString());
        FAIL() << "prepare succeeded under a file";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("the folder for unsaved text could not be created"));
    }
    EXPECT_TRUE(store.orphans().empty());
}
