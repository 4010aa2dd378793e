// The font and colour dialogs, and the About box.

#include "journal/Form1.h"

#include "platform/FailurePolicy.h"
#include "journal/JournalTexts.h"

namespace journal {

using namespace platform;

// The choice is applied in this order: name, size, bold, underline, italic,
// strikeout, colour; then the font boxes show the name and size. A cancel
// ends the command before anything is applied.
void Form1::Font()
{
    CommonDialog* dialog = m_ui->CommonDialog1;
    RichTextBox* box = m_ui->RichTextBox1;
    endSilentlyOnError([&] {
        dialog->setFlags(cdlCFBoth);
        dialog->setFlags(dialog->Flags() + cdlCFForceFontExist);
        dialog->setFlags(dialog->Flags() + cdlCFEffects); // 0x10103
        dialog->setCancelError(true);
        if (!confirmed([dialog] { dialog->ShowFont(); }))
            return;
        const float size = float(dialog->FontSize()); // single precision
        box->SetSelFontName(dialog->FontName());
        box->SetSelFontSize(size);
        box->SetSelBold(dialog->FontBold());
        box->SetSelUnderline(dialog->FontUnderline());
        box->SetSelItalic(dialog->FontItalic());
        box->SetSelStrikeThru(dialog->FontStrikethru());
        box->SetSelColor(toQColor(dialog->Color()));
        // A dialog that never had a name gave none and the text kept its
        // font; the name box keeps showing it.
        if (!dialog->FontName().isEmpty())
            m_ui->Combo1->setText(dialog->FontName());
        m_ui->Combo2->setText(sizeText(size));
    });
}

// A cancelled colour dialog applies nothing.
void Form1::ForeColour()
{
    CommonDialog* dialog = m_ui->CommonDialog1;
    ResumeNext steps;
    bool chosen = false;
    steps([&] { chosen = confirmed([dialog] { dialog->ShowColor(); }); });
    if (chosen)
        steps([&] { m_ui->RichTextBox1->SetSelColor(toQColor(dialog->Color())); });
}

// The background of the whole box, not of the selection.
void Form1::BackColour()
{
    CommonDialog* dialog = m_ui->CommonDialog1;
    ResumeNext steps;
    bool chosen = false;
    steps([&] { chosen = confirmed([dialog] { dialog->setAction(cdlActionColor); }); });
    if (chosen)
        steps([&] { m_ui->RichTextBox1->SetBackColor(toQColor(dialog->Color())); });
}

// The About box is modeless; a second About shows the same box again.
void Form1::About()
{
    if (!m_links.about)
        return;
    ResumeNext steps;
    steps([&] { m_links.about->Load(); });
    steps([&] { m_links.about->Show(false); });
}

} // namespace journal
