#pragma once
// Print preview: the pages that printing would put on the printer, in a
// modal window over `window`, drawn by the very routine that prints.

#include "platform/PrinterDevice.h"

#include <functional>

class QPrinter;
class QWidget;

namespace widgets {

// `print` draws on the printer it is given; the preview calls it for the
// pages it shows and again when the user prints from the preview. `device`
// is the printer chosen in the last print dialog, whose paper the preview
// shows; a null device: the system's default printer.
void ShowPrintPreview(QWidget* window, const platform::PrinterDevice& device, const std::function<void(QPrinter&)>& print);

} // namespace widgets
