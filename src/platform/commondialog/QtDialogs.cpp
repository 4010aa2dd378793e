#include "platform/accessibletext/AccessibleComboBox.h"
#include "platform/commondialog/QtDialogs.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>
#include <limits>
#include <optional>

namespace platform {

const std::array<NamedColor, 16>& fontDialogColors()
{
    static const std::array<NamedColor, 16> colors{{
        {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
        {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
        {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
        {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
        {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
        {"White", RGB(255, 255, 255)},
    }};
    return colors;
}

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    else
        dialog.setWindowTitle(save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        const int index = request.selectedFilter >= 0 ? request.selectedFilter : 0;
        if (index < request.nameFilters.size())
            dialog.selectNameFilter(request.nameFilters[index]);
    }
    // Start in the folder of the last file, with its name filled in.
    const QFileInfo start(request.fileName);
    if (!request.fileName.isEmpty() && !start.path().isEmpty() && start.path() != QLatin1String(".")) {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    } else {
        if (!request.initialFolder.isEmpty())
            dialog.setDirectory(request.initialFolder);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
    }
}

namespace {

// Qt's print dialog shows its page choices ("Pages from ... to", "Pages",
// "Current Page") also without the option that offers them, some of them
// enabled; where no page range is offered, none is shown. The parts are
// found by the names Qt's print dialog gives them.
void hidePageRanges(QPrintDialog& dialog)
{
    QWidget* range = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    if (!range)
        return;
    // "label_3" is the "to" between the two page numbers.
    for (const char* name :
         {"printRange", "from", "label_3", "to", "pagesRadioButton", "pagesLineEdit", "printCurrentPage"}) {
        if (QWidget* part = range->findChild<QWidget*>(QLatin1String(name)))
            part->hide();
    }
}

} // namespace

void configurePrintDialog(QPrintDialog& dialog, const PrintDialogRequest& request)
{
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize
                                                       | QAbstractPrintDialog::PrintCollateCopies;
    if (request.selectionOffered)
        options |= QAbstractPrintDialog::PrintSelection;
    if (request.pageRangeOffered)
        options |= QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage;
    if (request.printToFileOffered)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (request.minPage > 0 && request.maxPage >= request.minPage)
        dialog.setMinMax(request.minPage, request.maxPage);
    if (request.pageRangeOffered && request.fromPage >= 1 && request.toPage >= request.fromPage)
        dialog.setFromTo(request.fromPage, request.toPage);
    switch (request.range) {
    case PrintRange::AllPages: dialog.setPrintRange(QAbstractPrintDialog::AllPages); break;
    case PrintRange::Selection: dialog.setPrintRange(QAbstractPrintDialog::Selection); break;
    case PrintRange::PageRange: dialog.setPrintRange(QAbstractPrintDialog::PageRange); break;
    }
    if (request.printer)
        request.printer->setCopyCount(std::max(1, request.copies));
    if (!request.pageRangeOffered)
        hidePageRanges(dialog);
}

namespace {

// The style of `family` that draws bold and italic as asked. Families name
// their styles in their own words ("Regular", "Book", "Roman", "Normal",
// "Light"), so no name is assumed: first the face the font matcher itself
// picks for those settings, when the family lists it; otherwise the listed
// style nearest in slant, then in weight.
QString matchingStyle(const QString& family, bool bold, bool italic)
{
    const QStringList styles = QFontDatabase::styles(family);
    QFont wanted(family);
    wanted.setBold(bold);
    wanted.setItalic(italic);
    const QString matched = QFontInfo(wanted).styleName();
    if (styles.contains(matched))
        return matched;
    const int weight = bold ? QFont::Bold : QFont::Normal;
    QString best;
    int bestCost = std::numeric_limits<int>::max();
    for (const QString& style : styles) {
        const QFont face = QFontDatabase::font(family, style, 12);
        // A wrong slant shows more than any difference in weight (1 to 1000).
        const int cost = (face.italic() != italic ? 10000 : 0) + std::abs(face.weight() - weight);
        if (cost < bestCost) {
            bestCost = cost;
            best = style;
        }
    }
    return best;
}

// Enter or Return without modifiers confirms (true), Escape cancels (false);
// any other event is neither.
std::optional<bool> confirmOrCancel(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return std::nullopt;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return std::nullopt;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    case Qt::Key_Escape: return false;
    default: return std::nullopt;
    }
}

} // namespace

FontColorDialog::FontColorDialog(const FontDialogRequest& request)
    : QDialog(request.parent), m_initial(request.initial)
{
    // The colour list and the chooser's own lists tell their chosen item to
    // a screen reader.
    giveAccessibleValueToComboBoxes();
    setWindowTitle(request.title.isEmpty() ? QStringLiteral("Font") : request.title);
    // A name the font list lacks (Arial on a system with its metric twin)
    // shows as the font it resolves to.
    QString family = request.initial.name.isEmpty() ? font().family() : request.initial.name;
    if (!QFontDatabase::hasFamily(family))
        family = QFontInfo(QFont(family)).family();
    QFont initial(family);
    if (request.initial.size > 0)
        initial.setPointSizeF(request.initial.size);
    initial.setBold(request.initial.bold);
    initial.setItalic(request.initial.italic);
    initial.setUnderline(request.initial.underline);
    initial.setStrikeOut(request.initial.strikethru);
    // The chooser takes the style by name, and falls back to the family's
    // first style when it finds none it knows ("Oblique" for a regular
    // DejaVu Sans, whose regular style is "Book").
    const QString style = matchingStyle(family, request.initial.bold, request.initial.italic);
    if (!style.isEmpty())
        initial.setStyleName(style);

    m_fonts = new QFontDialog(initial, this);
    m_fonts->setWindowFlags(Qt::Widget);
    QFontDialog::FontDialogOptions options = QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog;
    if (request.scalableOnly)
        options |= QFontDialog::ScalableFonts;
    if (request.fixedPitchOnly)
        options |= QFontDialog::MonospacedFonts;
    m_fonts->setOptions(options);
    m_fonts->setCurrentFont(initial);
    m_shown = m_fonts->currentFont();
    m_last = m_shown;
    // Picking another family, the chooser again looks for the style by name
    // and takes the first when the family has none of that name (a regular
    // DejaVu Sans "Book" became "Bold" in Liberation Sans). The style that
    // shows what was shown before is chosen instead, once the chooser has
    // finished its own update.
    connect(m_fonts, &QFontDialog::currentFontChanged, this, [this](const QFont& font) {
        if (font.family() != m_last.family()) {
            const bool bold = m_last.bold(), italic = m_last.italic();
            QMetaObject::invokeMethod(this, [this, family = font.family(), bold, italic] {
                keepStyle(family, bold, italic);
            }, Qt::QueuedConnection);
        }
        m_last = font;
    });
    // The chooser is a dialog of its own and closes itself on Enter in its
    // lists and on Escape, which would leave this dialog open without it.
    // Those keys belong to this dialog, from every part of the chooser; the
    // filters installed last run first, before the chooser's own.
    m_fonts->installEventFilter(this);
    for (QWidget* part : m_fonts->findChildren<QWidget*>())
        part->installEventFilter(this);
    // Should the chooser close by any other way, this dialog goes with it.
    connect(m_fonts, &QDialog::finished, this, &QDialog::done);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    if (request.effects) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("&Colour:"), this);
        m_colors = new QComboBox(this);
        label->setBuddy(m_colors);
        int current = -1;
        for (const NamedColor& c : fontDialogColors()) {
            QPixmap swatch(16, 12);
            swatch.fill(toQColor(c.color));
            m_colors->addItem(QIcon(swatch), QString::fromLatin1(c.name), QVariant::fromValue(c.color));
            if (c.color == request.initial.color)
                current = m_colors->count() - 1;
        }
        if (current < 0) {
            QPixmap swatch(16, 12);
            swatch.fill(toQColor(request.initial.color));
            m_colors->addItem(QIcon(swatch), QStringLiteral("Custom"), QVariant::fromValue(request.initial.color));
            current = m_colors->count() - 1;
        }
        m_colors->setCurrentIndex(current);
        row->addWidget(label);
        row->addWidget(m_colors);
        row->addStretch(1);
        layout->addLayout(row);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void FontColorDialog::keepStyle(const QString& family, bool bold, bool italic)
{
    QFont font = m_fonts->currentFont();
    if (font.family() != family)
        return; // the user has moved on
    const QString style = matchingStyle(family, bold, italic);
    if (style.isEmpty() || style == font.styleName())
        return;
    font.setStyleName(style);
    m_fonts->setCurrentFont(font);
}

// Enter and Escape that no part of the dialog took, as on the dialog itself
// before any part has the focus. (QDialog would look for a default button,
// and may find only the chooser's own hidden one.)
void FontColorDialog::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<bool> confirm = confirmOrCancel(event)) {
        if (*confirm)
            accept();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FontColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool part = watched == m_fonts
                      || (watched->isWidgetType() && m_fonts->isAncestorOf(static_cast<QWidget*>(watched)));
    if (const std::optional<bool> confirm = part ? confirmOrCancel(event) : std::nullopt) {
        event->accept();
        if (*confirm)
            accept();
        else
            reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

FontValues FontColorDialog::chosen() const
{
    const QFont f = m_fonts->currentFont();
    FontValues v = m_initial;
    const bool sameFamily = f.family() == m_shown.family();
    if (!sameFamily)
        v.name = f.family();
    // The chooser offers whole points only.
    if (f.pointSize() != m_shown.pointSize() && f.pointSizeF() > 0)
        v.size = f.pointSizeF();
    if (!sameFamily || f.styleName() != m_shown.styleName()) {
        v.bold = f.bold();
        v.italic = f.italic();
    }
    v.underline = f.underline();
    v.strikethru = f.strikeOut();
    if (m_colors)
        v.color = m_colors->currentData().value<ColorRef>();
    return v;
}

namespace {

// A save dialog that asks before it replaces a file, as Qt's own does, and
// then gives the keyboard back to itself: after Qt's question nothing does
// where no window manager runs, and No is meant to go back to choosing a
// name.
class SaveFileDialog final : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, bool confirmOverwrite) : QFileDialog(parent), m_confirm(confirmOverwrite) {}

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (m_confirm && acceptMode() == AcceptSave && !files.isEmpty()) {
            const QFileInfo info(files.constFirst());
            if (info.exists() && !info.isDir()) {
                QMessageBox box(QMessageBox::Warning, windowTitle(),
                                tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                                QMessageBox::Yes | QMessageBox::No, this);
                box.setDefaultButton(QMessageBox::No);
                const int answer = box.exec();
                activateWindow();
                if (answer != QMessageBox::Yes)
                    return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_confirm;
};

class QtDialogs final : public DialogProvider {
public:
    FileDialogAnswer askFile(const FileDialogRequest& request) override
    {
        SaveFileDialog dialog(request.parent, request.confirmOverwrite);
        configureFileDialog(dialog, request);
        // The question is the dialog's own, above.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        FileDialogAnswer answer;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return answer;
        answer.accepted = true;
        answer.path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
        answer.selectedFilter = int(request.nameFilters.indexOf(dialog.selectedNameFilter()));
        return answer;
    }

    PrintDialogAnswer askPrinter(const PrintDialogRequest& request) override
    {
        PrintDialogAnswer answer;
        if (!request.printer)
            return answer;
        QPrintDialog dialog(request.printer, request.parent);
        configurePrintDialog(dialog, request);
        if (dialog.exec() != QDialog::Accepted)
            return answer;
        answer.accepted = true;
        switch (dialog.printRange()) {
        case QAbstractPrintDialog::Selection: answer.range = PrintRange::Selection; break;
        case QAbstractPrintDialog::PageRange:
            answer.range = PrintRange::PageRange;
            answer.fromPage = dialog.fromPage();
            answer.toPage = dialog.toPage();
            break;
        case QAbstractPrintDialog::CurrentPage:
        case QAbstractPrintDialog::AllPages: answer.range = PrintRange::AllPages; break;
        }
        answer.copies = request.printer->copyCount();
        answer.collate = request.printer->collateCopies();
        answer.printToFile = !request.printer->outputFileName().isEmpty();
        return answer;
    }

    FontDialogAnswer askFont(const FontDialogRequest& request) override
    {
        FontColorDialog dialog(request);
        FontDialogAnswer answer;
        if (dialog.exec() != QDialog::Accepted)
            return answer;
        answer.accepted = true;
        answer.font = dialog.chosen();
        answer.colorChosen = dialog.offersColor();
        return answer;
    }

    ColorDialogAnswer askColor(const ColorDialogRequest& request) override
    {
        QColorDialog dialog(toQColor(request.initial), request.parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (!request.title.isEmpty())
            dialog.setWindowTitle(request.title);
        ColorDialogAnswer answer;
        if (dialog.exec() != QDialog::Accepted)
            return answer;
        const QColor c = dialog.selectedColor();
        answer.accepted = c.isValid();
        answer.color = RGB(c.red(), c.green(), c.blue());
        return answer;
    }
};

DialogProvider* g_provider = nullptr;

} // namespace

DialogProvider& qtDialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

DialogProvider& dialogProvider()
{
    return g_provider ? *g_provider : qtDialogs();
}

DialogProvider* setDialogProvider(DialogProvider* provider)
{
    DialogProvider* previous = g_provider;
    g_provider = provider;
    return previous;
}

} // namespace platform
