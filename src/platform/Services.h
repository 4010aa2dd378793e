#pragma once
// Runtime services: text files, the clipboard, starting programs, queued
// keystrokes and the standard message box.

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QWidget;

namespace platform {

// Opens the file at `path` for reading into `file`, refusing anything but a
// regular file (a folder, a named pipe, a device) before a byte is read.
// Raises RuntimeError with the path and the reason in plain words.
void openRegularFile(QFile& file, const QString& path);

// The whole of a text file, decoded as UTF-8 when it is valid UTF-8 and as
// Windows-1252 otherwise (a leading UTF-8 byte-order mark is dropped; see
// decodeTextFile in TextFileDecoding.h).
// Raises RuntimeError with the path and the reason when it cannot be read;
// anything but a regular file (a folder, a named pipe, a device) is refused
// before a byte is read.
QString readTextFile(const QString& path);

// The pointer shows that the program is busy while this lives: around work
// that can take seconds, such as opening or saving a very long journal.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A text file read sequentially: length in bytes, then characters. Opening
// it reads nothing yet; the first read() reads and decodes the whole file.
class SequentialInput {
public:
    explicit SequentialInput(const QString& path); // raises RuntimeError
    ~SequentialInput();
    SequentialInput(const SequentialInput&) = delete;
    SequentialInput& operator=(const SequentialInput&) = delete;

    qint64 lengthInBytes() const { return m_length; }
    // The next `count` characters of the decoded text (fewer at the end).
    // Raises RuntimeError when the file cannot be read.
    QString read(qint64 count);

private:
    QString m_path;
    std::unique_ptr<QFile> m_file; // open until the whole file is read
    qint64 m_length = 0;
    QString m_text;
    qint64 m_position = 0;
};

QString clipboardText();
void setClipboardText(const QString& text);

enum class ShellResult { Started, NotFound };
// Starts a program without a shell and without waiting for it. "calc.exe"
// stands for the desktop's calculator: the usual ones are tried in turn.
ShellResult Shell(const QString& program, const QStringList& arguments = {});
// The calculator programs tried for "calc.exe", in order.
QStringList calculatorCandidates();

// The folder where the user keeps documents (the desktop's documents folder,
// or the home folder where there is none).
QString documentsFolder();

// Queues a keystroke (press and release) to the focused control.
void SendKeys(const QKeySequence& keys);

// The standard message box. Style: buttons (0 OK, 1 OK/Cancel, 3
// Yes/No/Cancel, 4 Yes/No) plus icon (16 critical, 32 question,
// 48 exclamation, 64 information). Returns 1 OK, 2 Cancel, 6 Yes, 7 No.
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };
int MsgBox(QWidget* parent, const QString& prompt, int style, const QString& title);

// Who answers MsgBox. Tests put a scripted stand-in here; an empty handler
// brings back the real, modal box.
using MsgBoxHandler = std::function<int(QWidget* parent, const QString& prompt, int style, const QString& title)>;
void setMsgBoxHandler(MsgBoxHandler handler);

} // namespace platform
