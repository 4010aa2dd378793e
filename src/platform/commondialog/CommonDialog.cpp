/*
 * Implements the common dialog control. Each Show... builds a request from the stored settings and
 * the Flags bits that concern it, then asks the provider: the control's own if set, otherwise the
 * program-wide one. A GiveBackFocus guard reactivates the window when the ask returns. A confirmed
 * answer is written back into the settings. A refused or empty answer goes through cancelled(),
 * which clears Confirmed and raises cdlCancel only while CancelError is set. setAction only
 * dispatches to the Show methods. The printer is made by the first ShowPrinter and owned by the
 * control, so hDC stays valid while it lives.
 */
#include "platform/commondialog/CommonDialog.h"

#include "platform/commondialog/FileFilter.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

// The error number of an invalid property value.
constexpr int kInvalidValue = 380;

// Gives the keyboard back to the window that showed a dialog, however the
// dialog ended. Without a window manager nobody else does, and the window's
// shortcuts would stay dead until the user clicks into it.
class GiveBackFocus {
public:
    explicit GiveBackFocus(QWidget* window) : m_window(window) {}
    ~GiveBackFocus()
    {
        // The QPointer becomes null if the window was destroyed while the dialog ran, so no
        // deleted widget is touched; a hidden window is left inactive.
        if (m_window && m_window->isVisible())
            m_window->activateWindow();
    }
    GiveBackFocus(const GiveBackFocus&) = delete;
    GiveBackFocus& operator=(const GiveBackFocus&) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace

// The window is the QObject parent, so the control is deleted with it.
CommonDialog::CommonDialog(QWidget* window)
    : QObject(window), m_window(window)
{
}

CommonDialog::~CommonDialog() = default;

QString CommonDialog::FileTitle() const
{
    return QFileInfo(m_fileName).fileName();
}

void CommonDialog::setFontSize(double points)
{
    // isfinite rejects NaN and infinities, which the `<= 0` test alone would let through.
    if (!std::isfinite(points) || points <= 0)
        throw RuntimeError(QStringLiteral("FontSize"), QStringLiteral("a font size must be a positive number of points"),
                           kInvalidValue);
    m_font.size = points;
}

PrinterDevice CommonDialog::hDC() const
{
    // A printer made by a cancelled first print dialog still answers a null device here, because
    // only a confirmed dialog sets m_printerChosen.
    return m_printerChosen ? PrinterDevice(m_printer.get()) : PrinterDevice();
}

DialogProvider& CommonDialog::provider() const
{
    return m_provider ? *m_provider : dialogProvider();
}

QWidget* CommonDialog::parentWindow() const
{
    // Dialogs are parented to the top-level window even when the control's widget is a child; null
    // once that widget is gone.
    return m_window ? m_window->window() : nullptr;
}

void CommonDialog::cancelled()
{
    // Cleared before the throw, so Confirmed is false whether or not an error is raised.
    m_confirmed = false;
    if (m_cancelError)
        throw RuntimeError(QStringLiteral("Common dialog"), QStringLiteral("Cancel was selected."), cdlCancel);
}

void CommonDialog::ShowOpen()
{
    showFile(false);
}

void CommonDialog::ShowSave()
{
    showFile(true);
}

void CommonDialog::showFile(bool save)
{
    FileDialogRequest request;
    request.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    request.parent = parentWindow();
    request.title = m_dialogTitle;
    request.fileName = m_fileName;
    request.initialFolder = m_initDir;
    request.nameFilters = nameFilters(m_filter);
    if (!request.nameFilters.isEmpty())
        request.selectedFilter = std::clamp(m_filterIndex - 1, 0, int(request.nameFilters.size()) - 1);
    // The overwrite prompt applies only to Save, and the must-exist check only to Open.
    request.confirmOverwrite = save && (m_flags & cdlOFNOverwritePrompt);
    request.fileMustExist = !save && (m_flags & cdlOFNFileMustExist);
    request.pathMustExist = (m_flags & cdlOFNPathMustExist) != 0;
    request.defaultSuffix = m_defaultExt;

    // Declared before the ask, so its destructor runs whether askFile returns or throws.
    GiveBackFocus focus(request.parent);
    const FileDialogAnswer answer = provider().askFile(request);
    // An accepted answer without a path counts as a cancel.
    if (!answer.accepted || answer.path.isEmpty()) {
        cancelled();
        return;
    }
    m_confirmed = true;
    m_fileName = QFileInfo(answer.path).absoluteFilePath();
    // An index outside the request's list, such as -1, keeps the previous FilterIndex.
    if (answer.selectedFilter >= 0 && answer.selectedFilter < request.nameFilters.size())
        m_filterIndex = answer.selectedFilter + 1;
}

PrinterDevice CommonDialog::ShowPrinter()
{
    // Kept for later dialogs, which open on the printer settings chosen before.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);

    PrintDialogRequest request;
    request.parent = parentWindow();
    request.title = m_dialogTitle;
    request.printer = m_printer.get();
    request.selectionOffered = !(m_flags & cdlPDNoSelection);
    request.pageRangeOffered = !(m_flags & cdlPDNoPageNums);
    request.printToFileOffered = !(m_flags & (cdlPDHidePrintToFile | cdlPDDisablePrintToFile));
    // cdlPDSelection wins when both range bits are set, and a bit is ignored when its range is not
    // offered.
    if ((m_flags & cdlPDSelection) && request.selectionOffered)
        request.range = PrintRange::Selection;
    else if ((m_flags & cdlPDPageNums) && request.pageRangeOffered)
        request.range = PrintRange::PageRange;
    request.fromPage = m_fromPage;
    request.toPage = m_toPage;
    // minPage is 1 only while FromPage is set; with 0 the request carries no page limits.
    request.minPage = m_fromPage > 0 ? 1 : 0;
    request.maxPage = m_toPage;
    request.copies = std::max(1, m_copies);

    GiveBackFocus focus(request.parent);
    const PrintDialogAnswer answer = provider().askPrinter(request);
    if (!answer.accepted) {
        cancelled();
        return {};
    }

    // Only the four result bits are cleared, then set again from the answer; every other bit, such
    // as cdlPDNoSelection, survives.
    int flags = m_flags & ~(cdlPDSelection | cdlPDPageNums | cdlPDCollate | cdlPDPrintToFile);
    switch (answer.range) {
    case PrintRange::AllPages:
        m_printer->setPrintRange(QPrinter::AllPages);
        break;
    case PrintRange::Selection:
        flags |= cdlPDSelection;
        m_printer->setPrintRange(QPrinter::Selection);
        break;
    case PrintRange::PageRange:
        flags |= cdlPDPageNums;
        m_printer->setPrintRange(QPrinter::PageRange);
        // The printer takes only a valid range, but FromPage and ToPage store the answer as given.
        if (answer.fromPage >= 1 && answer.toPage >= answer.fromPage)
            m_printer->setFromTo(answer.fromPage, answer.toPage);
        m_fromPage = answer.fromPage;
        m_toPage = answer.toPage;
        break;
    }
    if (answer.collate)
        flags |= cdlPDCollate;
    if (answer.printToFile)
        flags |= cdlPDPrintToFile;
    m_flags = flags;
    m_copies = std::max(1, answer.copies);
    m_printer->setCopyCount(m_copies);
    m_printer->setCollateCopies(answer.collate);
    m_printerChosen = true;
    m_confirmed = true;
    return hDC();
}

void CommonDialog::ShowFont()
{
    FontDialogRequest request;
    request.parent = parentWindow();
    request.title = m_dialogTitle;
    request.initial = m_font;
    request.effects = (m_flags & cdlCFEffects) != 0;
    request.scalableOnly = (m_flags & cdlCFScalableOnly) != 0;
    request.fixedPitchOnly = (m_flags & cdlCFFixedPitchOnly) != 0;
    // Without cdlCFLimitSize the sizes stay 0, meaning no limit.
    if (m_flags & cdlCFLimitSize) {
        request.minSize = m_min;
        request.maxSize = m_max;
    }

    GiveBackFocus focus(request.parent);
    const FontDialogAnswer answer = provider().askFont(request);
    if (!answer.accepted) {
        cancelled();
        return;
    }
    m_confirmed = true;
    const FontValues& chosen = answer.font;
    // An empty name or an unusable size keeps the previous value.
    if (!chosen.name.isEmpty())
        m_font.name = chosen.name;
    if (std::isfinite(chosen.size) && chosen.size > 0)
        m_font.size = chosen.size;
    m_font.bold = chosen.bold;
    m_font.italic = chosen.italic;
    // Underline, strikeout and colour belong to the effects the dialog offers.
    if (request.effects) {
        m_font.underline = chosen.underline;
        m_font.strikethru = chosen.strikethru;
        if (answer.colorChosen)
            m_font.color = chosen.color & 0x00FFFFFF;
    }
}

void CommonDialog::ShowColor()
{
    ColorDialogRequest request;
    request.parent = parentWindow();
    request.title = m_dialogTitle;
    // The colour dialog starts from the same colour the font dialog uses.
    request.initial = m_font.color;
    request.fullOpen = (m_flags & cdlCCFullOpen) != 0;

    GiveBackFocus focus(request.parent);
    const ColorDialogAnswer answer = provider().askColor(request);
    if (!answer.accepted) {
        cancelled();
        return;
    }
    m_confirmed = true;
    m_font.color = answer.color & 0x00FFFFFF;
}

void CommonDialog::setAction(int action)
{
    // m_action is set before the dialog runs, so it records the action even when a cancel raises;
    // cdlActionNone leaves it unchanged.
    switch (action) {
    case cdlActionNone: break;
    case cdlActionOpen: m_action = action; ShowOpen(); break;
    case cdlActionSave: m_action = action; ShowSave(); break;
    case cdlActionColor: m_action = action; ShowColor(); break;
    case cdlActionFont: m_action = action; ShowFont(); break;
    case cdlActionPrinter: m_action = action; ShowPrinter(); break;
    default:
        throw RuntimeError(QStringLiteral("Action"), QStringLiteral("%1 is not a dialog this control shows").arg(action),
                           kInvalidValue);
    }
}

} // namespace platform
