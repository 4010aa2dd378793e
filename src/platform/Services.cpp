/*
 * Implements the runtime services over Qt and POSIX. Files are opened only after the core layer's
 * regular-file check, read whole and decoded by decodeTextFile, and every read failure becomes a
 * RuntimeError that names the path. MsgBox maps its numeric style onto a QMessageBox unless the
 * one process-wide handler, set by setMsgBoxHandler, answers instead.
 */
#include "platform/Services.h"

#include "platform/PlainDialog.h"
#include "platform/RuntimeError.h"
#include "core/ReadError.h"
#include "core/RegularFile.h"
#include "platform/TextFileDecoding.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

void openRegularFile(QFile& file, const QString& path)
{
    int fd = -1;
    try {
        // The core check opens the descriptor itself and throws core::ReadError for a folder, pipe
        // or device; its reason is raised again as RuntimeError with the path.
        fd = core::openRegularFile(QFile::encodeName(path).toStdString());
    } catch (const core::ReadError& e) {
        throw RuntimeError(path, QString::fromLocal8Bit(e.reason()));
    }
    // On success the QFile closes the descriptor itself (AutoCloseHandle); on failure it is closed
    // here before raising.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw RuntimeError(path, file.errorString());
    }
}

namespace {

QByteArray readAll(QFile& file, const QString& path)
{
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even after an error, so the error state is checked
    // separately and a partial file is never decoded as if it were whole.
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(path, file.errorString());
    return bytes;
}

} // namespace

QString readTextFile(const QString& path)
{
    QFile file;
    openRegularFile(file, path);
    return decodeTextFile(readAll(file, path));
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

SequentialInput::SequentialInput(const QString& path) : m_path(path), m_file(std::make_unique<QFile>())
{
    openRegularFile(*m_file, path);
    // The byte length is taken at open time, so lengthInBytes answers without anything being read
    // or decoded.
    m_length = m_file->size();
}

SequentialInput::~SequentialInput() = default;

QString SequentialInput::read(qint64 count)
{
    // The first call reads and decodes everything and drops the QFile, closing it; later calls
    // only slice m_text.
    if (m_file) {
        m_text = decodeTextFile(readAll(*m_file, m_path));
        m_file.reset();
    }
    // Counts are in decoded UTF-16 units and mid clips at the end: at position 8 of a 10-unit
    // text, a count of 5 yields 2 characters and the position becomes 10.
    const QString out = m_text.mid(m_position, count);
    m_position += out.size();
    return out;
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QStringList calculatorCandidates()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

ShellResult Shell(const QString& program, const QStringList& arguments)
{
    QStringList candidates;
    // Only the name calc.exe, in any letter case, is widened to the candidate list; any other
    // program is tried alone.
    if (program.compare(QStringLiteral("calc.exe"), Qt::CaseInsensitive) == 0)
        candidates = calculatorCandidates();
    else
        candidates = {program};
    for (const QString& name : candidates) {
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty())
            continue;
        if (QProcess::startDetached(found, arguments))
            return ShellResult::Started;
    }
    return ShellResult::NotFound;
}

void SendKeys(const QKeySequence& keys)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || keys.isEmpty())
        return;
    // Only the first key combination of the sequence is posted, and both events are queued rather
    // than delivered at once.
    const QKeyCombination combo = keys[0];
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, combo.key(), combo.keyboardModifiers()));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, combo.key(), combo.keyboardModifiers()));
}

namespace {

MsgBoxHandler& msgBoxHandler()
{
    static MsgBoxHandler handler;
    return handler;
}

} // namespace

void setMsgBoxHandler(MsgBoxHandler handler)
{
    msgBoxHandler() = std::move(handler);
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

int MsgBox(QWidget* parent, const QString& prompt, int style, const QString& title)
{
    if (msgBoxHandler())
        return msgBoxHandler()(parent, prompt, style, title);
    QMessageBox box(parent);
    giveCloseBoxOnly(box);
    box.setWindowTitle(title);
    box.setText(prompt);
    // Bits 4 to 6 choose the icon and bits 0 to 2 the buttons: style 36 gives 32, a question icon,
    // and 4, Yes and No.
    switch (style & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (style & 7) {
    case 1: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 3: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case 4: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    // Any other button result, OK included, is reported as vbOK.
    default: return vbOK;
    }
}

} // namespace platform
