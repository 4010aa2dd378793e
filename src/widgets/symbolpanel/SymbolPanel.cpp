/*
 * A dock widget that is not inside a main window: it places itself just right of a neighbour
 * widget, at that widget's height, with a share of the window's width. It lists symbols in a
 * table, two lines to a symbol, or shows a single message instead of the table. It filters the
 * neighbour's events (following its moves and resizes, and F6 to take the focus), the table's
 * (Enter reports a row, F6 or Esc go back) and the close button's. Dragging its left margin sets
 * the share, clamped, and raises ShareChanged. Row indices in its interface count symbols; table
 * lines are twice that.
 */
#include "widgets/symbolpanel/SymbolPanel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// The band at the pane's left edge that the user drags, in pixels.
constexpr int kEdgePixels = 6;

} // namespace

SymbolPanel::SymbolPanel(QWidget* window, QWidget* neighbour)
    : QDockWidget(tr("Dream Symbols"), window)
    , m_neighbour(neighbour)
    , m_heading(new QLabel)
    , m_message(new QLabel)
    , m_table(new QTableWidget(0, 3))
{
    setObjectName(QStringLiteral("SymbolPanel"));
    setAccessibleName(tr("Dream Symbols"));
    // Outside a main window a dock can only be closed: it neither floats nor moves.
    setFeatures(QDockWidget::DockWidgetClosable);
    setFocusPolicy(Qt::NoFocus);

    auto* inside = new QWidget;
    auto* layout = new QVBoxLayout(inside);
    // The left margin is the edge the user drags to widen the pane.
    layout->setContentsMargins(kEdgePixels, 2, 2, 2);
    // So that moves with no button pressed reach mouseMoveEvent, which shows the resize cursor
    // over the edge.
    setMouseTracking(true);
    layout->setSpacing(4);
    m_heading->setWordWrap(true);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAccessibleName(tr("Message"));

    // Each symbol takes two lines of the table: its name and how often it
    // occurs, then its meaning across the whole width, wrapped.
    m_table->setObjectName(QStringLiteral("SymbolRows"));
    m_table->setAccessibleName(tr("Symbols found"));
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({tr("Symbol"), tr("Times")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(false);
    m_table->setWordWrap(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Together with word wrap, each meaning line grows to the height of its wrapped text.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A click leaves the keyboard in the text, so that the occurrence it
    // selects shows as the selection and typing goes on there.
    m_table->setFocusPolicy(Qt::TabFocus);
    // Tab leaves the table as it leaves any control; the arrow keys move
    // between its rows.
    m_table->setTabKeyNavigation(false);
    m_table->installEventFilter(this);
    connect(m_table, &QTableWidget::cellClicked, this, [this](int line, int) { emit RowClicked(line / 2); });

    layout->addWidget(m_heading);
    layout->addWidget(m_message, 0);
    layout->addWidget(m_table, 1);
    setWidget(inside);
    m_message->hide();

    // The close button can be reached by Tab and pressed with Space.
    if (auto* close = findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"))) {
        close->setFocusPolicy(Qt::TabFocus);
        close->setAccessibleName(tr("Close Dream Symbols"));
        close->installEventFilter(this);
    }

    // Watched for Move and Resize, to follow it, and for F6.
    if (m_neighbour)
        m_neighbour->installEventFilter(this);
    // Hidden to start with; setVisible places the pane whenever it is shown.
    hide();
}

// F6 goes between the neighbour and the pane, as between a document and
// its side pane elsewhere; Escape in the pane goes back to the neighbour.
bool SymbolPanel::keyMovesFocus(QObject* watched, const QKeyEvent& key)
{
    // F6 alone or with Shift or the keypad flag; with Ctrl or Alt it is left alone.
    const bool f6 = key.key() == Qt::Key_F6 && (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (watched == m_neighbour) {
        if (!f6 || isHidden())
            return false;
        // While a message shows instead of the table, the close button is the only control that
        // takes the focus.
        if (m_table->isHidden()) {
            if (auto* close = findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton")))
                close->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        // With no current line, the first symbol becomes current, so the arrow keys start from the
        // top.
        if (m_table->currentRow() < 0 && m_table->rowCount() > 0)
            m_table->setCurrentCell(0, 0);
        m_table->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // For the table or the close button, F6 or Esc goes back; the key is eaten even when there is
    // no neighbour.
    if (!f6 && key.key() != Qt::Key_Escape)
        return false;
    if (m_neighbour)
        m_neighbour->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void SymbolPanel::ShowRows(const QString& heading, const std::vector<Row>& rows)
{
    m_heading->setText(heading);
    m_message->clear();
    m_message->hide();
    // Drawing is off while the rows are rebuilt and turned on again once they are all in.
    m_table->setUpdatesEnabled(false);
    // Spans are cleared first, so those of the previous rows do not cover the new ones.
    m_table->clearSpans();
    m_table->clearContents();
    m_table->setRowCount(int(rows.size()) * 2);
    const QColor band = palette().color(QPalette::AlternateBase);
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& row = rows[std::size_t(r)];
        auto* symbol = new QTableWidgetItem(row.symbol);
        QFont f = symbol->font();
        f.setBold(true);
        symbol->setFont(f);
        auto* count = new QTableWidgetItem(row.count);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only the first line of each symbol is shaded, which marks where one symbol ends and the
        // next begins.
        symbol->setBackground(band);
        count->setBackground(band);
        auto* meaning = new QTableWidgetItem(row.meaning);
        meaning->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_table->setItem(2 * r, 0, symbol);
        m_table->setItem(2 * r, 1, count);
        m_table->setItem(2 * r + 1, 0, meaning);
        m_table->setSpan(2 * r + 1, 0, 1, 2);
    }
    m_table->setUpdatesEnabled(true);
    m_table->show();
}

void SymbolPanel::ShowMessage(const QString& text)
{
    m_message->setText(text);
    m_message->show();
    m_heading->clear();
    m_table->clearContents();
    // With no lines and the table hidden, RowCount reports 0 while the message shows.
    m_table->setRowCount(0);
    m_table->hide();
}

QString SymbolPanel::Heading() const { return m_heading->text(); }
// Empty while the table shows, so a message from before ShowRows is not reported.
QString SymbolPanel::Message() const { return m_message->isHidden() ? QString() : m_message->text(); }
int SymbolPanel::RowCount() const { return m_table->isHidden() ? 0 : m_table->rowCount() / 2; }

SymbolPanel::Row SymbolPanel::RowAt(int index) const
{
    // A missing item, including a line past the end, gives an empty string.
    auto text = [&](int line, int column) {
        const QTableWidgetItem* item = m_table->item(line, column);
        return item ? item->text() : QString();
    };
    return {text(2 * index, 0), text(2 * index, 1), text(2 * index + 1, 0)};
}

void SymbolPanel::ClickRow(int index)
{
    if (index < 0 || index >= RowCount())
        return;
    // Selects the symbol's first line and raises the same signal a click would.
    m_table->selectRow(2 * index);
    emit RowClicked(index);
}

// A share of the window, so that the pane widens with it.
int SymbolPanel::widthPixels() const
{
    const QWidget* window = parentWidget();
    // Rounded to whole pixels: a window 800 wide with a share of 0.25 gives 200.
    return window ? int(std::lround(window->width() * m_share)) : 0;
}

void SymbolPanel::setShare(double share)
{
    share = std::clamp(share, kLeastShare, kMostShare);
    // An unchanged share leaves the geometry alone.
    if (share == m_share)
        return;
    m_share = share;
    place();
}

bool SymbolPanel::onEdge(QPoint at) const
{
    // The first kEdgePixels pixels from the pane's left side, the width of the layout's left
    // margin.
    return at.x() >= 0 && at.x() < kEdgePixels;
}

void SymbolPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onEdge(event->position().toPoint())) {
        m_dragging = true;
        // Accepted, so the dock's own mouse handling never sees the press that starts a drag.
        event->accept();
        return;
    }
    QDockWidget::mousePressEvent(event);
}

void SymbolPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QWidget* window = parentWidget();
    if (m_dragging && window && window->width() > 0) {
        // The pane reaches from the pointer to the window's right edge.
        const int left = window->mapFromGlobal(event->globalPosition().toPoint()).x();
        setShare(double(window->width() - left) / window->width());
        // Raised on every move while dragging, with the share after clamping, even when setShare
        // left it unchanged.
        emit ShareChanged(m_share);
        event->accept();
        return;
    }
    // Not dragging: the cursor only shows whether the pointer is over the edge.
    setCursor(onEdge(event->position().toPoint()) ? Qt::SplitHCursor : Qt::ArrowCursor);
    QDockWidget::mouseMoveEvent(event);
}

void SymbolPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        event->accept();
        return;
    }
    QDockWidget::mouseReleaseEvent(event);
}

int SymbolPanel::WidthTwips() const
{
    if (isHidden())
        return 0;
    // 1440 twips to the inch: 200 pixels at 96 dots per inch gives 3000. std::max keeps a zero DPI
    // from dividing by zero.
    return int(std::lround(widthPixels() * 1440.0 / std::max(1, logicalDpiX())));
}

void SymbolPanel::place()
{
    // A hidden pane is not placed; setVisible places it when it is shown.
    if (!m_neighbour || isHidden())
        return;
    const QRect n = m_neighbour->geometry();
    setGeometry(n.right() + 1, n.top(), widthPixels(), n.height());
    // Raised so the pane lies over its siblings, the neighbour among them.
    raise();
}

bool SymbolPanel::eventFilter(QObject* watched, QEvent* event)
{
    // No return here: the neighbour still gets its Move or Resize.
    if (watched == m_neighbour && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    // F6 and Esc are handled first, whichever filtered object receives them.
    if (event->type() == QEvent::KeyPress && keyMovesFocus(watched, *static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter reports the symbol of the current line, line / 2; with no current line the key
        // goes on as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_table->currentRow() >= 0) {
            emit RowClicked(m_table->currentRow() / 2);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void SymbolPanel::setVisible(bool visible)
{
    // Read before the base call, so VisibilityChanged is raised only on a real change, while
    // showing a pane that is already shown still places it again.
    const bool was = !isHidden();
    QDockWidget::setVisible(visible);
    if (visible)
        place();
    if (was != visible)
        emit VisibilityChanged(visible);
}

} // namespace widgets
