// The file commands and the close sequence. The journal never reads or
// writes a file itself: the rich text box does, atomically when it saves.
//
// Nothing here may lose the user's text: a cancelled or failed Open changes
// nothing, a failed save leaves the old file and the caption as they were,
// and the close sequence keeps the window when the text could not be saved.

#include "Form1.h"

#include "FailurePolicy.h"
#include "JournalTexts.h"
#include "Services.h"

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

// New never asks about unsaved changes.
void Form1::New()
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
    if (!confirmed([dialog] { dialog->ShowSave(); }))
        return false;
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
// only when the user wanted to save and the text was not saved (the save
// dialog was cancelled, or the file could not be written).
void Form1::Form_QueryUnload(int& Cancel)
{
    if (!m_ui || !m_ui->RichTextBox1->DataChanged())
        return;
    const int answer = MsgBox(window(), closePrompt(), kClosePromptStyle, kClosePromptTitle);
    takeBackFocus();
    if (answer != vbYes)
        return;
    if (!Save())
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
