// Keeping unsaved text. While the journal holds text that is not saved, a
// copy is written every half minute (only when the text changed since the
// last copy) and at once when the program is asked to end from outside. A
// save, an open, New and a normal close remove it. When the journal opens
// and finds the copy of a run that did not end normally, it offers it back.

#include "journal/Form1.h"

#include "platform/FailurePolicy.h"
#include "platform/RuntimeError.h"
#include "platform/Services.h"
#include "platform/Termination.h"

#include <QLocale>

namespace journal {

using namespace platform;
using namespace widgets;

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
    // DD_RECOVERY_INTERVAL_MS sets a shorter interval for the tests that
    // kill the program and would otherwise wait out half a minute each
    // time; it is read once, and a value out of range is ignored.
    static const int interval = recoveryIntervalFrom(qgetenv("DD_RECOVERY_INTERVAL_MS"));
    m_recoveryTimer.setInterval(interval);
    // A coarse timer: half a minute need not be exact.
    m_recoveryTimer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &Form1::keepUnsavedText);
    connect(&Termination::instance(), &Termination::ending, this, &Form1::programEnding);
}

int Form1::recoveryIntervalFrom(const QByteArray& setting)
{
    bool ok = false;
    const int ms = setting.trimmed().toInt(&ok);
    return ok && ms >= 100 && ms <= 600000 ? ms : kRecoveryIntervalMs;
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

// The offer stands in a bar above the text and waits: the journal is ready
// for writing as it opens, and nothing typed answers the offer. Only a
// click on a choice or its access key (Alt+R, Alt+K, Alt+D) does.
void Form1::offerRecovery()
{
    m_offered = m_recovery->orphans();
    offerNextCopy();
}

void Form1::offerNextCopy()
{
    if (!m_ui)
        return;
    Controls& ui = *m_ui;
    if (m_offered.empty()) {
        if (ui.RecoveryBar)
            ui.RecoveryBar->hide();
        return;
    }
    if (!ui.RecoveryBar) {
        ui.RecoveryBar = new MessageBar(ui.RichTextBox1);
        ui.RecoveryBar->setObjectName(QStringLiteral("RecoveryBar"));
        ui.RichTextBox1->SetTopBar(ui.RecoveryBar);
        MessageBar* bar = ui.RecoveryBar;
        connect(bar, &MessageBar::ButtonClick, this,
                [this, bar](int choice) { dispatchEvent(bar, [&] { RecoveryBar_ButtonClick(choice); }); });
    }
    ui.RecoveryBar->Show(recoveryPrompt(m_offered.front()),
                         {QStringLiteral("&Restore"), QStringLiteral("&Keep for Later"), QStringLiteral("&Discard")});
}

void Form1::RecoveryBar_ButtonClick(int choice)
{
    if (m_offered.empty())
        return;
    enum { Restore, KeepForLater, Discard };
    const RecoveryStore::Orphan orphan = m_offered.front();
    // Recovered text never goes under the name of a file opened meanwhile:
    // that file's text is put away first (the close question when it holds
    // changes), and the copy comes back as a text of its own. A cancel
    // leaves the offer standing.
    if (choice == Restore && !m_fileName.isEmpty()) {
        if (!mayDropChanges(textHasUnsavedChanges()))
            return;
        clearToUntitled();
    }
    m_offered.erase(m_offered.begin());
    if (choice == Discard)
        RecoveryStore::discard(orphan);
    else if (choice == Restore && restoreCopy(orphan))
        m_offered.clear(); // one text at a time: any others are offered next time
    if (!m_ui)
        return;
    offerNextCopy();
    m_ui->RichTextBox1->SetFocus();
}

bool Form1::restoreCopy(const RecoveryStore::Orphan& orphan)
{
    RichTextBox* box = m_ui->RichTextBox1;
    // What the user wrote before choosing stays, after the restored text.
    // A text that only matches its file on disk, or nothing, is replaced.
    const bool keepTyped = box->document()->isModified() && box->TextLength() > 0;
    try {
        BusyCursor busy;
        if (keepTyped)
            box->LoadFileKeepingText(orphan.copyPath);
        else
            box->LoadFile(orphan.copyPath);
    } catch (const RuntimeError& e) {
        tellFailure(QStringLiteral("The unsaved text could not be restored; it is kept for another try."), e);
        return false;
    }
    // The restored text is unsaved text: closing asks, and it is copied
    // under this run's name before the old copy goes.
    if (!keepTyped || m_fileName.isEmpty())
        m_fileName = orphan.originalFile;
    box->document()->setModified(true);
    box->SetDataChanged(true);
    // The caption and the save dialog name the file the text will be saved
    // to: the one it came from, or none for an untitled text (which keeps
    // the caption it opened with).
    if (!m_fileName.isEmpty())
        setCaption(captionFor(m_fileName));
    m_ui->CommonDialog1->setFileName(m_fileName);
    m_copyStale = true;
    keepUnsavedText();
    if (m_recovery->hasCopy())
        RecoveryStore::discard(orphan);
    return true;
}

} // namespace journal
