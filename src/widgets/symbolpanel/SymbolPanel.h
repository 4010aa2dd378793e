#pragma once
// The symbol panel: a closable pane at the right of a window, beside the
// widget it belongs to (the journal's text), listing symbols in rows of
// symbol, how often it occurs and its meaning, or showing a short message
// instead (while something is read, or why nothing can be shown).
//
// The pane keeps to the right of its neighbour, at the neighbour's top and
// height; the window gives the neighbour the width the pane leaves
// (WidthTwips while the pane is shown).
//
// Nothing here takes the keyboard from the neighbour: the pane changes its
// rows and messages without focusing itself. The user moves there and back
// with F6 (Escape also goes back); Tab leaves the pane's table, whose rows
// the arrow keys move between.

#include <QDockWidget>
#include <QPointer>

#include <vector>

class QKeyEvent;
class QLabel;
class QTableWidget;

namespace widgets {

class SymbolPanel : public QDockWidget {
    Q_OBJECT
public:
    struct Row {
        QString symbol;
        QString count; // as shown; empty for none
        QString meaning;
    };

    // Hidden until Show; `neighbour` is the widget the pane stands beside.
    SymbolPanel(QWidget* window, QWidget* neighbour);

    // Rows under a heading line.
    void ShowRows(const QString& heading, const std::vector<Row>& rows);
    // A message in place of the rows.
    void ShowMessage(const QString& text);

    QString Heading() const;
    QString Message() const; // empty while rows are shown
    int RowCount() const;
    Row RowAt(int index) const;
    // Clicks a row as the user would (for tests and the keyboard).
    void ClickRow(int index);

    // The width the pane takes beside its neighbour, in twips; 0 while hidden.
    int WidthTwips() const;

    // The pane's share of the window's width, which the user changes by
    // dragging the pane's left edge; kept within kLeastShare..kMostShare.
    static constexpr double kDefaultShare = 0.36;
    static constexpr double kLeastShare = 0.15;
    static constexpr double kMostShare = 0.7;
    double Share() const { return m_share; }
    void setShare(double share);

    // Shown or hidden by the program or by the close button (not when the
    // window itself is hidden or minimized).
    void setVisible(bool visible) override;

signals:
    // The user clicked a row (or pressed Enter on it).
    void RowClicked(int index);
    // Shown or hidden (closed with its close button too).
    void VisibilityChanged(bool visible);
    // The user dragged the pane's edge to a new share of the window.
    void ShareChanged(double share);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();
    int widthPixels() const;
    bool onEdge(QPoint at) const;
    bool keyMovesFocus(QObject* watched, const QKeyEvent& key);

    double m_share = kDefaultShare;
    bool m_dragging = false;

    QPointer<QWidget> m_neighbour;
    QLabel* m_heading;
    QLabel* m_message;
    QTableWidget* m_table;
};

} // namespace widgets
