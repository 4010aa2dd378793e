/*
 * Manages per-run slots in the recovery folder. prepare() makes the folder readable by its owner
 * only, takes this run's lock on its first call and atomically writes the note naming the original
 * file; it then returns the copy path for the caller to write. remove() deletes this run's copy
 * and note and releases the lock. orphans() groups other runs' files by id and treats a slot whose
 * lock it can take as abandoned. It tidies that slot's stray files, lists its copy, and releases
 * the probe lock before moving on.
 */
#include "journal/RecoveryStore.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <map>

namespace journal {

using platform::RuntimeError;

namespace {

const QString kPrefix = QStringLiteral("journal-");

// The id in a slot file's name: "journal-<id>.<suffix...>".
QString idOf(const QString& fileName)
{
    // Example: "journal-123-456.rtf" gives "123-456". Everything up to the first dot after the
    // prefix is the id, so all of a slot's suffixes share it. An empty id is skipped by orphans().
    if (!fileName.startsWith(kPrefix))
        return {};
    const int dot = fileName.indexOf(u'.', kPrefix.size());
    return dot > kPrefix.size() ? fileName.mid(kPrefix.size(), dot - kPrefix.size()) : QString();
}

QString noteFor(const QString& copyPath)
{
    QString note = copyPath;
    note.chop(4); // ".rtf"
    return note + QStringLiteral(".json");
}

QString readOriginalFile(const QString& notePath)
{
    QFile note(notePath);
    // Notes larger than 64 KiB are not read. An unreadable or malformed note gives an empty name,
    // as for an untitled journal.
    if (!note.open(QIODevice::ReadOnly) || note.size() > 64 * 1024)
        return {};
    return QJsonDocument::fromJson(note.readAll()).object().value(QStringLiteral("file")).toString();
}

} // namespace

RecoveryStore::RecoveryStore(QString folder)
    : m_folder(std::move(folder))
    , m_id(QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch()))
{
}

RecoveryStore::~RecoveryStore() = default; // the copy stays; the lock goes

QString RecoveryStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

QString RecoveryStore::path(const QString& id, const char* suffix) const
{
    return m_folder + u'/' + kPrefix + id + QLatin1String(suffix);
}

QString RecoveryStore::prepare(const QString& originalFile)
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        throw RuntimeError(m_folder, QStringLiteral("the folder for unsaved text could not be created"));
    // Dreams are private: on a shared computer nobody else may read the copies.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The lock is taken only on the first prepare(); later calls reuse it, so the slot stays held
    // until remove() or destruction.
    if (!m_lock) {
        auto lock = std::make_unique<QLockFile>(path(m_id, ".lock"));
        // Only a lock whose program is gone is stale, however old it is.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            throw RuntimeError(m_folder, QStringLiteral("the folder for unsaved text could not be locked"));
        m_lock = std::move(lock);
    }
    QSaveFile note(path(m_id, ".json"));
    QJsonObject info;
    info.insert(QStringLiteral("file"), originalFile);
    if (!note.open(QIODevice::WriteOnly) || note.write(QJsonDocument(info).toJson()) < 0 || !note.commit())
        throw RuntimeError(note.fileName(), QStringLiteral("the note of unsaved text could not be written (%1)")
                                                .arg(note.errorString()));
    return path(m_id, ".rtf");
}

void RecoveryStore::remove()
{
    QFile::remove(path(m_id, ".rtf"));
    QFile::remove(path(m_id, ".json"));
    m_lock.reset(); // unlocking removes the lock file
}

bool RecoveryStore::hasCopy() const
{
    return QFileInfo::exists(path(m_id, ".rtf"));
}

std::vector<RecoveryStore::Orphan> RecoveryStore::orphans() const
{
    std::vector<Orphan> found;
    const QDir dir(m_folder);
    if (m_folder.isEmpty() || !dir.exists())
        return found;
    std::map<QString, QStringList> byId;
    for (const QString& name : dir.entryList({kPrefix + u'*'}, QDir::Files | QDir::Hidden)) {
        const QString id = idOf(name);
        // This run's own id is excluded, so its slot is never reported or tidied.
        if (!id.isEmpty() && id != m_id)
            byId[id].append(name);
    }
    for (const auto& [id, names] : byId) {
        // A lock we can take is nobody's: its program is gone.
        QLockFile probe(path(id, ".lock"));
        probe.setStaleLockTime(0);
        if (!probe.tryLock(0))
            continue; // another journal is running, or the lock is not ours to judge
        const QString copy = path(id, ".rtf");
        for (const QString& name : names) {
            const QString full = dir.filePath(name);
            // What an interrupted write left behind, and notes without a copy.
            if (full != copy && full != noteFor(copy) && full != path(id, ".lock"))
                QFile::remove(full);
        }
        if (QFileInfo::exists(copy))
            found.push_back({copy, readOriginalFile(noteFor(copy)), QFileInfo(copy).lastModified()});
        else
            QFile::remove(noteFor(copy));
        // Released before the next slot, so another journal can take it later; unlocking also
        // deletes the lock file.
        probe.unlock();
    }
    std::sort(found.begin(), found.end(), [](const Orphan& a, const Orphan& b) { return a.written > b.written; });
    return found;
}

void RecoveryStore::discard(const Orphan& orphan)
{
    // The lock file is not touched here, because orphans() has already released it.
    QFile::remove(orphan.copyPath);
    QFile::remove(noteFor(orphan.copyPath));
}

} // namespace journal
