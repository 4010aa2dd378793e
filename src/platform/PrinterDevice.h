#pragma once
// A printer as the windows hand it on: what the print dialog chose, passed
// to whatever prints (the rich text box's SelPrint). It does not own the
// printer; the common dialog that made it keeps the printer for its own life.

#include "platform/RuntimeError.h"

class QPrinter;

namespace platform {

class PrinterDevice {
public:
    PrinterDevice() = default;
    explicit PrinterDevice(QPrinter* printer) : m_printer(printer) {}

    bool isNull() const { return m_printer == nullptr; }

    // Raises RuntimeError when there is no printer (no print dialog was
    // confirmed yet).
    QPrinter& printer() const
    {
        if (!m_printer)
            throw RuntimeError(QStringLiteral("Print"), QStringLiteral("no printer has been chosen"));
        return *m_printer;
    }

private:
    QPrinter* m_printer = nullptr;
};

} // namespace platform
