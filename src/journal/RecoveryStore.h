#pragma once
// Where the journal keeps a copy of unsaved text, so a crash, a kill or a
// power cut costs at most the last half minute of writing.
//
// Each running journal owns one slot in the recovery folder: a copy of the
// text (`journal-<id>.rtf`, written by the caller, atomically), a note of
// the file it came from (`journal-<id>.json`) and a lock held for as long as
// the program runs (`journal-<id>.lock`). A slot whose lock nobody holds any
// more belongs to a run that did not end normally: the journal offers it
// back. A slot of another journal that is still running is left alone.
//
// No widgets here: the journal window decides when to write and what to ask.

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace journal {

class RecoveryStore {
public:
    // The folder is created when the first copy is written.
    explicit RecoveryStore(QString folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // The user's data folder for this program, "recovery" inside it.
    static QString defaultFolder();

    const QString& folder() const { return m_folder; }

    // Makes this run's slot ready and notes the file the text belongs to
    // (empty for an untitled journal); returns where the caller writes the
    // copy. Throws platform::RuntimeError in plain words when the folder or
    // the lock cannot be made.
    QString prepare(const QString& originalFile);
    // Removes this run's copy: the text was saved, or the user chose to
    // close without it.
    void remove();
    // Whether this run has a copy on disk.
    bool hasCopy() const;

    // A copy left by a run that did not end normally.
    struct Orphan {
        QString copyPath;     // the RTF copy
        QString originalFile; // the file the text belonged to; empty if untitled
        QDateTime written;    // when the copy was last written
    };
    // The copies of runs that ended without removing them, newest first.
    // Leftover temporary files of interrupted writes are cleared on the way.
    std::vector<Orphan> orphans() const;
    // Deletes an orphan's files.
    static void discard(const Orphan& orphan);

private:
    QString path(const QString& id, const char* suffix) const;

    QString m_folder;
    QString m_id; // unique to this run: process id and start time
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace journal
