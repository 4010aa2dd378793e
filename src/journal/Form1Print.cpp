// Print: the print dialog opens on the selection when there is one; the
// whole text or the selection goes to the printer (or PDF file) chosen.

#include "journal/Form1.h"

#include "platform/FailurePolicy.h"
#include "widgets/printpreview/PrintPreview.h"
#include "platform/Services.h"

namespace journal {

using namespace platform;
using namespace widgets;

void Form1::Print()
{
    CommonDialog* dialog = m_ui->CommonDialog1;
    RichTextBox* box = m_ui->RichTextBox1;
    // A cancel, or any failure before printing, ends the command silently.
    endSilentlyOnError([&] {
        dialog->setFlags(cdlPDReturnDC + cdlPDNoPageNums); // 264
        dialog->setCancelError(true);
        dialog->setFlags(dialog->Flags() + (box->SelLength() == 0 ? cdlPDAllPages : cdlPDSelection));
        PrinterDevice device;
        if (!confirmed([&] { device = dialog->ShowPrinter(); }))
            return;
        try {
            if ((dialog->Flags() & cdlPDSelection) == 0) {
                // Everything: the selection collapses to its start first.
                box->SetSelLength(0);
                box->SelPrint(device.printer());
            } else if (box->SelLength() != 0) {
                box->SelPrint(device.printer());
            }
        } catch (const RuntimeError& e) {
            // The user chose to print; a printer that fails is not a cancel.
            MsgBox(window(), QStringLiteral("The journal could not be printed.\n\n%1").arg(e.message()), 48,
                   QStringLiteral("Dream Journal"));
        }
    });
}

// What Print would print with the print dialog's first choice (the
// selection when there is one, else everything), by the same routine.
void Form1::PrintPreview()
{
    RichTextBox* box = m_ui->RichTextBox1;
    ShowPrintPreview(window(), m_ui->CommonDialog1->hDC(), [this, box](QPrinter& printer) {
        try {
            box->SelPrint(printer);
        } catch (const RuntimeError& e) {
            m_ui->StatusBar1->Panels(QStringLiteral("status")).setText(e.message());
        }
    });
}

} // namespace journal
