// Editing and formatting commands that work on the selection directly, the
// font boxes, the Edit pop-up, and the window and tool commands.

#include "journal/Form1.h"

#include "journal/Form1Design.h"
#include "journal/JournalDate.h"
#include "journal/JournalTexts.h"
#include "platform/forms/MainWindowKey.h"
#include "platform/window/Screen.h"
#include "platform/Services.h"

#include <QCursor>
#include <cmath>
#include <QDateTime>
#include <QLocale>
#include <QKeySequence>

namespace journal {

using namespace platform;

// --- clipboard and editing ------------------------------------------------

// Cut and Copy put plain text on the clipboard; formatting stays behind.
void Form1::Cut()
{
    RichTextBox* box = m_ui->RichTextBox1;
    const QString text = box->SelText();
    if (text.isEmpty())
        return;
    setClipboardText(text);
    box->SetSelText(QString());
}

void Form1::Copy()
{
    const QString text = m_ui->RichTextBox1->SelText();
    if (!text.isEmpty())
        setClipboardText(text);
}

void Form1::Paste()
{
    m_ui->RichTextBox1->SetSelText(clipboardText());
}

void Form1::Delete()
{
    m_ui->RichTextBox1->SetSelText(QString());
}

void Form1::SelectAll()
{
    RichTextBox* box = m_ui->RichTextBox1;
    box->SetFocus();
    box->SetSelStart(0);
    box->SetSelLength(box->TextLength()); // the length of Text
}

// The focused control performs its own undo when the queued Alt+Backspace
// arrives, after this command has returned.
void Form1::Undo()
{
    SendKeys(QKeySequence(Qt::ALT | Qt::Key_Backspace));
}

// --- character toggles ----------------------------------------------------

// Writes back the negation of what the selection reads; a mixed value stays
// mixed. The toolbar buttons show the new setting at once: a button left up
// over bold text would tell a screen reader's user the opposite of the truth
// until the caret moved.
void Form1::setCharacterToggle(std::optional<bool> (RichTextBox::*get)() const,
                               void (RichTextBox::*set)(std::optional<bool>))
{
    RichTextBox* box = m_ui->RichTextBox1;
    const std::optional<bool> value = (box->*get)();
    (box->*set)(value ? std::optional<bool>(!*value) : std::nullopt);
    mirrorSelection();
}

void Form1::Bold()
{
    setCharacterToggle(&RichTextBox::SelBold, &RichTextBox::SetSelBold);
    m_ui->RichTextBox1->SetFocus();
}

void Form1::Italic()
{
    setCharacterToggle(&RichTextBox::SelItalic, &RichTextBox::SetSelItalic);
}

void Form1::Underline()
{
    setCharacterToggle(&RichTextBox::SelUnderline, &RichTextBox::SetSelUnderline);
}

void Form1::Strikeout()
{
    setCharacterToggle(&RichTextBox::SelStrikeThru, &RichTextBox::SetSelStrikeThru);
}

// --- paragraphs -----------------------------------------------------------

// Mixed or off: bullets on for all of it. On: off, and the paragraphs lose
// the hanging indent the bullets had.
void Form1::Bullets()
{
    RichTextBox* box = m_ui->RichTextBox1;
    const std::optional<bool> bullet = box->SelBullet();
    if (!bullet || !*bullet) {
        box->SetSelBullet(true);
    } else {
        box->SetSelBullet(false);
        box->ResetBulletIndent();
    }
}

// The buttons first, then the alignment (0 left, 1 right, 2 centre).
void Form1::setAlignment(int button, int alignment)
{
    Toolbar* bar = m_ui->Toolbar1;
    for (int b : {design::kLeftButton, design::kCenterButton, design::kRightButton})
        bar->Buttons(b).setValue(b == button ? tbrPressed : tbrUnpressed);
    m_ui->RichTextBox1->SetSelAlignment(alignment);
}

void Form1::LeftAlign()
{
    setAlignment(design::kLeftButton, RichTextBox::AlignLeft);
}

void Form1::CenterAlign()
{
    setAlignment(design::kCenterButton, RichTextBox::AlignCenter);
}

void Form1::RightAlign()
{
    setAlignment(design::kRightButton, RichTextBox::AlignRight);
}

// --- font boxes -----------------------------------------------------------

// Picking from either box applies both: the name shown and the size shown
// (0, which changes nothing, when the size box is empty or not a number).
void Form1::Combo_Click()
{
    RichTextBox* box = m_ui->RichTextBox1;
    box->SetSelFontName(m_ui->Combo1->Text());
    box->SetSelFontSize(leadingNumber(m_ui->Combo2->Text()));
}

// --- pop-up ---------------------------------------------------------------

void Form1::RichTextBox1_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    // Also on an empty text: Paste is what it offers then.
    if (button != 2)
        return;
    showPopup(QPoint(int(std::lround(x / twipsPerPixelX())), int(std::lround(y / twipsPerPixelY()))), QCursor::pos());
}

// On a misspelt word the spelling's items come first.
void Form1::showPopup(QPoint textPoint, QPoint screenPoint, bool fromKeyboard)
{
    if (m_spelling && m_spelling->PopupAt(textPoint, screenPoint, fromKeyboard))
        return;
    m_ui->menu.mnuEdit->PopupMenu(screenPoint, fromKeyboard);
}

// Journals are dated: today's date in the user's long format, and the time.
void Form1::InsertDateAndTime()
{
    m_ui->RichTextBox1->SetSelText(dateAndTimeText(QDateTime::currentDateTime(), QLocale()));
}

// --- window and tools -----------------------------------------------------

void Form1::Minimize()
{
    setWindowState(WindowState::Minimized);
}

void Form1::Maximize()
{
    setWindowState(WindowState::Maximized);
}

void Form1::Restore()
{
    setWindowState(WindowState::Normal);
}

void Form1::MainWindow()
{
    showMainWindow();
}

QString Form1::noCalculatorText()
{
    return QStringLiteral("No calculator program is installed.");
}

void Form1::Calculator()
{
    StatusPanel& status = m_ui->StatusBar1->Panels(QStringLiteral("status"));
    if (Shell(QStringLiteral("calc.exe")) == ShellResult::NotFound)
        status.setText(noCalculatorText());
    else if (status.Text() == noCalculatorText())
        status.setText(QString());
}

void Form1::Exit()
{
    Unload();
}

} // namespace journal
