// The file commands and the close sequence. The journal never reads or
// writes a file itself: the rich text box does, atomically when it saves.
//
// Nothing here may lose the user's text: a cancelled or failed Open changes
// nothing, a failed save leaves the old file and the caption as they were,
// and the close sequence keeps the window when the text could not be saved.

#include "journal/Form1.h"

#include "platform/FailurePolicy.h"
#include "journal/JournalTexts.h"
#include "platform/Services.h"

namespace journal {

using namespace platform;

// Without a window manager nobody gives the keyboard back to the journal
// when a modal dialog closes; its menu keys would stop working.
void Form1::takeBackFocus()
{
    if (isVisible())
        window()->activateWindow();
}

bool Form1::confirmed(const std::function<void()>& show)
{
    struct Refocus {
        Form1* form;
        ~Refocus() { form->takeBackFocus(); }
    } refocus{this};
    try {
        show();
    } catch (const RuntimeError& e) {
        if (e.number() == cdlCancel)
            return false;
        throw;
    }
    return m_ui->CommonDialog1->Confirmed();
}

void Form1::tellFailure(const QString& what, const RuntimeError& error)
{
    MsgBox(window(),
           QStringLiteral("%1\n\nFile: %2\nReason: %3").arg(what, error.subject(), error.reason()),
           48, QStringLiteral("Dream Journal"));
    takeBackFocus();
}

// Asks the close question about text that holds changes. Returns whether
// the journal may go on and replace or drop the text: after No, or after Yes
// and a save that worked. Cancel, Escape and the question's close box keep
// everything as it was.
bool Form1::mayDropChanges(bool changed)
{
    if (!changed)
        return true;
    const int answer = MsgBox(window(), closePrompt(), kClosePromptStyle, kClosePromptTitle);
    takeBackFocus();
    if (answer == vbNo)
        return true;
    return answer == vbYes && Save();
}

// New and Open ask about text written or changed since it was last opened or
// saved; the changed flag is no guide, every caret move sets it.
bool Form1::textHasUnsavedChanges() const
{
    return m_ui->RichTextBox1->document()->isModified();
}

void Form1::New()
{
    if (!mayDropChanges(textHasUnsavedChanges()))
        return;
    clearToUntitled();
}

void Form1::clearToUntitled()
{
    RichTextBox* box = m_ui->RichTextBox1;
    box->SetText(QString());
    box->SetDataChanged(false);
    textIsSaved(QString());
    setCaption(captionFor(kUntitled));
    m_ui->menu.rec1->setCaption(kUntitled);
}

const QString& Form1::useFilter(const FileFilter& f)
{
    ext1 = f.entry1;
    ext2 = f.entry2;
    ext3 = f.entry3;
    ext4 = f.entry4;
    filter = f.joined();
    return filter;
}

void Form1::Open()
{
    if (!mayDropChanges(textHasUnsavedChanges()))
        return;
    useFilter(openAndSaveFilter());

    CommonDialog* dialog = m_ui->CommonDialog1;
    ResumeNext steps;
    bool chosen = false;
    steps([&] { dialog->setFilter(filter); });
    steps([&] { chosen = confirmed([dialog] { dialog->ShowOpen(); }); });
    if (!chosen)
        return; // a cancelled dialog changes nothing
    const QString path = dialog->FileName();
    try {
        BusyCursor busy;
        m_ui->RichTextBox1->LoadFile(path);
    } catch (const RuntimeError& e) {
        // The text in the box stays, with its changed flag.
        tellFailure(QStringLiteral("The journal could not be opened; the text you see was not changed."), e);
        return;
    }
    textIsSaved(path);
    steps([&] { setCaption(captionFor(path)); });
    steps([&] { m_ui->RichTextBox1->SetDataChanged(false); });
    steps([&] { m_ui->menu.rec1->setCaption(path); });
}

bool Form1::saveWithFilter(const QString& chosenFilter)
{
    CommonDialog* dialog = m_ui->CommonDialog1;
    dialog->setFilter(chosenFilter);
    // The dialog asks before it replaces a file that exists; a No there goes
    // back to choosing a name. The window's own flags stay as they were.
    struct AskBeforeReplacing {
        CommonDialog* dialog;
        int flags = dialog->Flags();
        explicit AskBeforeReplacing(CommonDialog* d) : dialog(d) { dialog->setFlags(flags | cdlOFNOverwritePrompt); }
        ~AskBeforeReplacing() { dialog->setFlags(flags); }
    };
    {
        const AskBeforeReplacing ask(dialog);
        if (!confirmed([dialog] { dialog->ShowSave(); }))
            return false;
    }
    const QString path = dialog->FileName();
    try {
        BusyCursor busy;
        m_ui->RichTextBox1->SaveFile(path);
    } catch (const RuntimeError& e) {
        tellFailure(QStringLiteral("The journal could not be saved. Your text is still here; "
                                   "try another name or folder."),
                    e);
        return false;
    }
    // Saving leaves the changed flag and the Recent Files item as they are;
    // the copy kept in case of a crash is no longer needed.
    textIsSaved(path);
    setCaption(captionFor(path));
    return true;
}

bool Form1::Save()
{
    return saveWithFilter(useFilter(openAndSaveFilter()));
}

bool Form1::SaveAs()
{
    return saveWithFilter(useFilter(saveAsFilter()));
}

// The close sequence. It asks about a changed text; the window stays open
// when the user cancels the question, or wanted to save and the text was
// not saved (the save dialog was cancelled, or the file could not be
// written).
void Form1::Form_QueryUnload(int& Cancel)
{
    if (!m_ui)
        return;
    if (!mayDropChanges(m_ui->RichTextBox1->DataChanged()))
        Cancel = 1;
}

void Form1::Form_Unload()
{
    // A normal close: the user saved or chose not to. When the program is
    // ended from outside instead, the copy stays for the next start.
    m_recoveryTimer.stop();
    if (m_recovery && !m_ending)
        m_recovery->remove();
    // The main window comes back, loaded anew when it was closed meanwhile.
    if (m_links.main)
        m_links.main->Show();
}

} // namespace journal
