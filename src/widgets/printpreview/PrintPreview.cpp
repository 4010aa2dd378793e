/*
 * Shows a modal preview of printing on the chosen printer, or on a high-resolution printer of its
 * own when the device is null; the print routine draws every page the dialog asks for.
 */
#include "widgets/printpreview/PrintPreview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace widgets {

using namespace platform;

void ShowPrintPreview(QWidget* window, const PrinterDevice& device, const std::function<void(QPrinter&)>& print)
{
    QPrinter ownPrinter(QPrinter::HighResolution);
    QPrinter& printer = device.isNull() ? ownPrinter : device.printer();
    QPrintPreviewDialog preview(&printer, window);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* p) { print(*p); });
    // exec blocks until the preview closes, so the local printer and the captured routine are in
    // place for every paintRequested.
    preview.exec();
}

} // namespace widgets
