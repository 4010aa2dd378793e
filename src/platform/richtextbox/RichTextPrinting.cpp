#include "platform/richtextbox/RichTextBox.h"

#include "platform/RuntimeError.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <memory>

// Printing the box's text, or its selection, as the box lays it out.

namespace platform {
namespace {

// White paper round the printed text on every side: 2 cm.
constexpr double kPrintMarginInches = 2 / 2.54;

// The document followed by copies - 1 more of itself, each on a page of its
// own.
void appendCopies(QTextDocument& doc, int copies)
{
    const QTextDocumentFragment one(&doc);
    QTextCursor end(&doc);
    for (int n = 1; n < copies; ++n) {
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        const int start = end.position();
        end.insertFragment(one);
        QTextCursor first(&doc);
        first.setPosition(start);
        QTextBlockFormat format = first.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        first.setBlockFormat(format);
    }
}

} // namespace

void RichTextBox::SelPrint(QPrinter& printer)
{
    if (!printer.isValid())
        throw RuntimeError(QStringLiteral("Print"), QStringLiteral("the printer is not available"));
    const QTextCursor c = textCursor();
    std::unique_ptr<QTextDocument> pages;
    if (c.hasSelection()) {
        pages = std::make_unique<QTextDocument>();
        pages->setDefaultFont(document()->defaultFont());
        QTextCursor(pages.get()).insertFragment(c.selection());
    } else {
        pages.reset(document()->clone());
    }
    // Laid out as the box lays it out (screen metrics, its fonts and sizes)
    // in pages of the printer's page at the screen's resolution, which the
    // document then prints scaled to the printer. Given its pages, it adds
    // nothing to them; without, it would number every page.
    const double toScreenX = double(logicalDpiX()) / printer.logicalDpiX();
    const double toScreenY = double(logicalDpiY()) / printer.logicalDpiY();
    pages->documentLayout()->setPaintDevice(this);
    pages->setPageSize(QSizeF(printer.width() * toScreenX, printer.height() * toScreenY));
    QTextFrameFormat frame = pages->rootFrame()->frameFormat();
    frame.setMargin(kPrintMarginInches * logicalDpiY());
    pages->rootFrame()->setFrameFormat(frame);
    // A printer queue makes the copies itself. A file gets them written out,
    // one whole copy after the other; Qt leaves that to the queue as well
    // when it prints to a file through one, and a single copy comes out.
    const int copies = printer.outputFileName().isEmpty() ? 1 : printer.copyCount();
    if (copies > 1) {
        appendCopies(*pages, copies);
        printer.setCopyCount(1);
    }
    pages->print(&printer);
    if (copies > 1)
        printer.setCopyCount(copies);
    if (printer.printerState() == QPrinter::Error)
        throw RuntimeError(QStringLiteral("Print"), QStringLiteral("the printer reported an error"));
}

} // namespace platform
