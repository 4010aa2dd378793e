#include "platform/richtextbox/RichTextBox.h"

#include "platform/RuntimeError.h"
#include "platform/Services.h"
#include "platform/TextFileDecoding.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/statvfs.h>
#include <unistd.h>

// Reading a journal into the box and saving it. The save goes through
// QSaveFile, which writes a temporary file beside the journal and renames it
// over the old one only once it is whole, and removes it when it is not.
// Around it, what QSaveFile does not tell or do: the error code of a write
// that stops part-way, a flush to disk whose failure is reported (commit()
// flushes but passes over a failure), the flush of the folder that makes the
// rename itself last, and the reason in the user's words.

namespace platform {
namespace {

// Larger files are refused rather than read into memory whole.
constexpr qint64 kMaxFileSize = qint64(256) << 20;

// Makes sure the rename of a saved file is on disk too.
void syncFolder(const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the file itself is complete and renamed; nothing more we can do
    const bool failed = ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS;
    const int error = errno;
    ::close(fd);
    if (failed) {
        throw RuntimeError(filePath, QStringLiteral("the file was saved, but its folder could not be flushed to disk (%1)")
                                         .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
}

// Writes all of `bytes` to `fd`; returns 0, or the error code of the write
// that failed. (Qt's own write loses the code when a write stops part-way,
// as on a drive that fills up.)
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// Why a file could not be saved, in the user's words, from what its folder
// and drive show now; empty when they show nothing wrong. The system's own
// reason is often no help here: a write that fills the drive half-way
// reports no error code at all.
QString whyNotSaved(const QString& filePath, qint64 bytesNeeded)
{
    const QFileInfo file(filePath);
    if (file.isDir())
        return QStringLiteral("%1 is a folder, not a file").arg(filePath);
    const QString folder = file.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return QStringLiteral("the folder %1 does not exist; it may have been removed or renamed, or its drive "
                              "taken out")
            .arg(folder);
    if (!folderInfo.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder);
    const QByteArray native = QFile::encodeName(folder);
    struct statvfs drive {};
    if (::statvfs(native.constData(), &drive) == 0) {
        if (drive.f_flag & ST_RDONLY)
            return QStringLiteral("the folder is on a read-only drive");
        const auto freeBytes = static_cast<unsigned long long>(drive.f_bavail) * drive.f_frsize;
        if (static_cast<unsigned long long>(bytesNeeded) > freeBytes) {
            return QStringLiteral("the drive is full: the file needs %1 KB and only %2 KB are free")
                .arg((bytesNeeded + 1023) / 1024)
                .arg(freeBytes / 1024);
        }
    }
    if (::access(native.constData(), W_OK | X_OK) != 0 && errno == EACCES)
        return QStringLiteral("you may not write in this folder");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("the file is read-only");
    return {};
}

} // namespace

void RichTextBox::LoadFile(const QString& path)
{
    load(path, false);
}

void RichTextBox::LoadFileKeepingText(const QString& path)
{
    load(path, true);
}

void RichTextBox::load(const QString& path, bool keepText)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw RuntimeError(path, QStringLiteral("the file does not exist"));
    if (info.isDir())
        throw RuntimeError(path, QStringLiteral("this is a folder, not a file"));
    // A named pipe or a device is refused before a byte is read: opening a
    // pipe waits for a writer, and a device may never end.
    QFile file;
    try {
        openRegularFile(file, path);
    } catch (const RuntimeError& e) {
        throw RuntimeError(path, QStringLiteral("the file could not be opened (%1)").arg(e.reason()));
    }
    if (file.size() > kMaxFileSize)
        throw RuntimeError(path, QStringLiteral("the file is too large to open (%1 MB)").arg(file.size() >> 20));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(path, QStringLiteral("the file could not be read (%1)").arg(file.errorString()));

    // The text goes into a new document that no layout watches yet, then
    // replaces the old one: built inside the laid-out document, a large
    // journal takes ten times longer.
    QTextDocument* const old = document();
    auto fresh = std::make_unique<QTextDocument>(this);
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setIndentWidth(old->indentWidth());
    // The box's back colour is the box's, not the file's: a background the
    // file carries is not applied.
    if (rtf::looksLikeRtf(bytes))
        rtf::read(bytes, *fresh);
    else
        fresh->setPlainText(decodeTextFile(bytes));
    if (keepText) {
        QTextCursor end(fresh.get());
        end.movePosition(QTextCursor::End);
        end.insertBlock(QTextBlockFormat(), QTextCharFormat());
        end.insertFragment(QTextDocumentFragment(old));
    }
    fresh->clearUndoRedoStacks();
    fresh->setModified(false);

    // QTextEdit deletes the document it made itself; one from an earlier
    // LoadFile is ours to delete.
    const bool oldIsOurs = old->parent() == this;
    {
        const QScopedValueRollback loading(m_loading, true);
        const QScopedValueRollback replacing(m_replacing, true);
        setDocument(fresh.release());
        if (oldIsOurs)
            delete old;
        moveCursor(QTextCursor::Start);
    }
    m_dataChanged = false;
    contentReplaced();
}

void RichTextBox::SaveFile(const QString& path)
{
    // Written out in memory first: the size tells, when the drive refuses
    // the file, whether it is for want of room.
    const QByteArray bytes = rtf::write(*document(), BackColor());
    QString failed;       // what went wrong; empty: saved
    QString systemReason; // and why, as the system tells it
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            failed = QStringLiteral("the file could not be created");
            systemReason = file.errorString();
        } else if (const int error = writeAll(file.handle(), bytes)) {
            failed = QStringLiteral("the file could not be written");
            systemReason = QString::fromLocal8Bit(std::strerror(error));
        } else if (::fsync(file.handle()) != 0) {
            failed = QStringLiteral("the file could not be flushed to disk");
            systemReason = QString::fromLocal8Bit(std::strerror(errno));
        } else if (!file.commit()) {
            failed = QStringLiteral("the file could not be saved");
            systemReason = file.errorString();
        }
        // Unless committed, the unfinished file goes away with `file`, and
        // the room it took on the drive with it.
    }
    if (!failed.isEmpty()) {
        const QString plain = whyNotSaved(path, bytes.size());
        throw RuntimeError(path, QStringLiteral("%1 (%2); %3")
                                     .arg(failed, plain.isEmpty() ? systemReason : plain,
                                          QFileInfo(path).isFile() ? QStringLiteral("the previous file is unchanged")
                                                                  : QStringLiteral("nothing was written")));
    }
    syncFolder(path);
}

} // namespace platform
