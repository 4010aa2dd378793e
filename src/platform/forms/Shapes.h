#pragma once
// The two drawing controls: a line between two points and a shape outline.
// Both are drawn over their container's background and take no mouse
// input, so moves over them reach the window beneath (a drag on the
// background still drags).

#include "platform/graphics/Color.h"
#include "platform/forms/Control.h"

#include <QWidget>

namespace platform {

class LineControl : public QWidget {
    Q_OBJECT
public:
    // End points in the container's scale; colour and width in pixels as
    // the line control's defaults: the window text colour, one pixel.
    LineControl(QWidget* container, double x1, double y1, double x2, double y2, ColorRef color = RGB(0, 0, 0),
                int width = 1);

    // The end points in pixels of the container.
    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from;
    QPoint m_to;
    ColorRef m_color;
    int m_width;
};

enum class ShapeKind { Rectangle = 0, RoundedRectangle = 4 };

class ShapeControl : public Control<QWidget> {
    Q_OBJECT
public:
    explicit ShapeControl(QWidget* container, ShapeKind kind = ShapeKind::Rectangle);
    void setBorderColor(ColorRef color);
    ColorRef BorderColor() const { return m_border; }
    ShapeKind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeKind m_kind;
    ColorRef m_border = RGB(0, 0, 0);
};

} // namespace platform
