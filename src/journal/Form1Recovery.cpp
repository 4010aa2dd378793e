// Keeping unsaved text. While the journal holds text that is not saved, a
// copy is written every half minute (only when the text changed since the
// last copy) and at once when the program is asked to end from outside. A
// save, an open, New and a normal close remove it. When the journal opens
// and finds the copy of a run that did not end normally, it offers it back.

#include "Form1.h"

#include "RuntimeError.h"
#include "Services.h"
#include "Termination.h"

#include <QLocale>

namespace journal {

using namespace platform;

namespace {

QString recoveryPrompt(const RecoveryStore::Orphan& orphan)
{
    const QString when = QLocale().toString(orphan.written, QLocale::LongFormat);
    const QString from = orphan.originalFile.isEmpty()
                             ? QStringLiteral("an untitled journal")
                             : QStringLiteral("\"%1\"").arg(orphan.originalFile);
    return QStringLiteral("The journal was not closed normally last time. Text from %1 that was not saved "
                          "was kept on %2.\n\nRestore it now, keep it for later, or discard it?")
        .arg(from, when);
}

} // namespace

void Form1::setRecoveryFolder(const QString& folder)
{
    m_recovery = std::make_unique<RecoveryStore>(folder);
}

// Called once, by the constructor.
void Form1::connectKeeping()
{
    m_recoveryTimer.setInterval(kRecoveryIntervalMs);
    // A coarse timer: half a minute need not be exact.
    m_recoveryTimer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &Form1::keepUnsavedText);
    connect(&Termination::instance(), &Termination::ending, this, &Form1::programEnding);
}

// Called from Form_Load, once the window is on the screen.
void Form1::startKeeping()
{
    if (!m_recovery)
        m_recovery = std::make_unique<RecoveryStore>(RecoveryStore::defaultFolder());
    m_copyStale = false;
    m_ending = false;
    m_fileName.clear();
    RichTextBox* box = m_ui->RichTextBox1;
    box->document()->setModified(false);
    // The box's document is replaced when a file is opened; textChanged
    // follows whichever document it shows.
    connect(box, &QTextEdit::textChanged, this, [this] { m_copyStale = true; });
    m_recoveryTimer.start();
    offerRecovery();
}

void Form1::keepUnsavedText()
{
    if (!m_ui || !m_recovery)
        return;
    RichTextBox* box = m_ui->RichTextBox1;
    if (!box->document()->isModified()) {
        // Nothing unsaved (an undo can lead back to the saved text).
        if (m_recovery->hasCopy())
            m_recovery->remove();
        m_copyStale = false;
        return;
    }
    if (!m_copyStale && m_recovery->hasCopy())
        return;
    StatusPanel& status = m_ui->StatusBar1->Panels(QStringLiteral("status"));
    try {
        box->SaveFile(m_recovery->prepare(m_fileName));
        m_copyStale = false;
        if (!m_recoveryFailure.isEmpty() && status.Text() == m_recoveryFailure)
            status.setText(QString());
        m_recoveryFailure.clear();
    } catch (const RuntimeError& e) {
        // Not worth a dialog every half minute: the status bar says it, and
        // the next change tries again.
        m_recoveryFailure = QStringLiteral("Unsaved text could not be kept in case of a crash: %1").arg(e.reason());
        status.setText(m_recoveryFailure);
    }
}

void Form1::programEnding(bool final)
{
    keepUnsavedText();
    if (final)
        m_ending = true;
}

void Form1::textIsSaved(const QString& file)
{
    m_fileName = file;
    m_ui->RichTextBox1->document()->setModified(false);
    m_copyStale = false;
    if (m_recovery)
        m_recovery->remove();
}

void Form1::offerRecovery()
{
    for (const RecoveryStore::Orphan& orphan : m_recovery->orphans()) {
        enum { Restore, KeepForLater, Discard };
        const int choice = AskChoice(window(), recoveryPrompt(orphan), QStringLiteral("Dream Journal"),
                                     {QStringLiteral("&Restore"), QStringLiteral("&Keep for Later"),
                                      QStringLiteral("&Discard")},
                                     Restore, KeepForLater);
        takeBackFocus();
        if (!m_ui)
            return;
        if (choice == Discard)
            RecoveryStore::discard(orphan);
        else if (choice == Restore && restoreCopy(orphan))
            return; // one text at a time: any others are offered next time
    }
}

bool Form1::restoreCopy(const RecoveryStore::Orphan& orphan)
{
    RichTextBox* box = m_ui->RichTextBox1;
    try {
        BusyCursor busy;
        box->LoadFile(orphan.copyPath);
    } catch (const RuntimeError& e) {
        tellFailure(QStringLiteral("The unsaved text could not be restored; it is kept for another try."), e);
        return false;
    }
    // The restored text is unsaved text: closing asks, and it is copied
    // under this run's name before the old copy goes.
    m_fileName = orphan.originalFile;
    box->document()->setModified(true);
    box->SetDataChanged(true);
    if (!m_fileName.isEmpty())
        setCaption(captionFor(m_fileName)); // an untitled text keeps the caption it opened with
    m_copyStale = true;
    keepUnsavedText();
    if (m_recovery->hasCopy())
        RecoveryStore::discard(orphan);
    return true;
}

} // namespace journal
