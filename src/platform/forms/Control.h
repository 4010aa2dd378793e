#pragma once
// What every control on a form has: a place in its container's scale, a
// tool tip, a Tag, focus. The container's scale is the form's (pixels or
// twips) for controls placed on the form, and twips inside frames and other
// controls.

#include "platform/RuntimeError.h"

#include <QString>
#include <QWidget>

#include <cmath>
#include <initializer_list>

namespace platform {

// Units of the container's scale per screen pixel.
double unitsPerPixelX(const QWidget* container);
double unitsPerPixelY(const QWidget* container);
// Pixels at the top of a container taken by its menu bar; its inside starts below.
int clientTopOffset(const QWidget* container);

// Puts the widgets in this order in their window's Tab chain.
inline void chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

template <class Base>
class Control : public Base {
public:
    using Base::Base;

    double Left() const { return this->x() * ux(); }
    double Top() const { return (this->y() - oy()) * uy(); }
    double Width() const { return this->width() * ux(); }
    double Height() const { return this->height() * uy(); }

    void setLeft(double v) { checkFinite(v, "Left"); this->move(px(v, ux()), this->y()); }
    void setTop(double v) { checkFinite(v, "Top"); this->move(this->x(), px(v, uy()) + oy()); }
    void setWidth(double v) { checkSize(v, "Width"); this->resize(px(v, ux()), this->height()); }
    void setHeight(double v) { checkSize(v, "Height"); this->resize(this->width(), px(v, uy())); }
    void Move(double left, double top, double width, double height)
    {
        checkFinite(left, "Left");
        checkFinite(top, "Top");
        checkSize(width, "Width");
        checkSize(height, "Height");
        this->setGeometry(px(left, ux()), px(top, uy()) + oy(), px(width, ux()), px(height, uy()));
    }

    bool Visible() const { return !this->isHidden(); }
    void setVisible(bool on) { Base::setVisible(on); }
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }
    void setToolTipText(const QString& text) { this->setToolTip(text); }

    QString Tag;

protected:
    double ux() const { return unitsPerPixelX(this->parentWidget()); }
    double uy() const { return unitsPerPixelY(this->parentWidget()); }
    int oy() const { return clientTopOffset(this->parentWidget()); }

private:
    static int px(double units, double perPixel) { return static_cast<int>(std::lround(units / perPixel)); }
    static void checkFinite(double v, const char* what)
    {
        if (!std::isfinite(v))
            throw RuntimeError(QString::fromLatin1(what), QStringLiteral("the value is not a number"));
    }
    static void checkSize(double v, const char* what)
    {
        if (!std::isfinite(v) || v < 0)
            throw RuntimeError(QString::fromLatin1(what), QStringLiteral("a size cannot be negative"));
    }
};

} // namespace platform
