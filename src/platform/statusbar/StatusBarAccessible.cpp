/*
 * Builds what assistive tools see of a StatusBar. Panels are exposed as painted parts through a
 * PaintedPartRegistry, whose describe callback looks a panel up by its 1-based number each time it
 * is asked. The bar's own child widgets are listed after the panels, so every child index is
 * shifted by the current panel count. The factory is registered with the toolkit's accessibility
 * system when a bar is built.
 */
#include "platform/statusbar/StatusBarAccessible.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/forms/PaintedPartAccessible.h"
#include "platform/window/Screen.h"
#include "platform/statusbar/StatusBar.h"

#include <QAccessibleWidget>

#include <cmath>

namespace platform {

namespace {

PaintedParts panelsOf(StatusBar* bar)
{
    QPointer<StatusBar> weak = bar;
    PaintedParts parts;
    // The QPointer makes the callback return nothing once the bar is gone instead of touching a
    // destroyed widget.
    parts.describe = [weak](int index) -> std::optional<PaintedPart> {
        if (!weak || index < 1 || index > weak->PanelCount())
            return std::nullopt;
        const StatusPanel& panel = weak->Panels(index);
        PaintedPart p;
        p.role = QAccessible::StaticText;
        p.name = panel.spokenText();
        // Panel positions are kept in twips and turned back into pixels here; each part spans the
        // bar's full height.
        const int left = int(std::lround(panel.Left() / twipsPerPixelX()));
        const int width = int(std::lround(panel.Width() / twipsPerPixelX()));
        p.rect = QRect(left, 0, width, weak->height());
        p.state.disabled = panel.greyed();
        return p;
    };
    return parts;
}

class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(StatusBar* bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar), m_parts(bar, panelsOf(bar))
    {
    }

    int childCount() const override { return panelCount() + QAccessibleWidget::childCount(); }

    // Indexes below the panel count map to panels 1 to n; the rest go to widget children. With 3
    // panels, i = 4 is the bar's second widget child, at its own index 1.
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0)
            return nullptr;
        if (i < panelCount())
            return m_parts.part(i + 1);
        return QAccessibleWidget::child(i - panelCount());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A panel number beyond the current count gives -1, not a stale index.
        if (const auto key = m_parts.keyOf(child))
            return *key <= panelCount() ? *key - 1 : -1;
        const int own = QAccessibleWidget::indexOfChild(child);
        return own < 0 ? -1 : own + panelCount();
    }

private:
    int panelCount() const { return static_cast<const StatusBar*>(widget())->PanelCount(); }

    PaintedPartRegistry m_parts;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // The name check plus qobject_cast limits this interface to StatusBar objects.
    if (className == QLatin1String(StatusBar::staticMetaObject.className()))
        if (auto* bar = qobject_cast<StatusBar*>(object))
            return new StatusBarAccessible(bar);
    return nullptr;
}

} // namespace

void installStatusBarAccessibility()
{
    installAccessibleFactory(factory);
}

} // namespace platform
