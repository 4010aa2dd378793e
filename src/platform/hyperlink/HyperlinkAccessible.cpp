/*
 * Gives Hyperlink widgets a Link-role accessible interface. The factory, registered by
 * installHyperlinkAccessibility, returns that interface only for Hyperlink objects. The interface
 * marks the linked state, lists the press action ahead of the widget's own actions, and performs
 * it by queuing activate on the widget.
 */
#include "platform/hyperlink/HyperlinkAccessible.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/hyperlink/Hyperlink.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace platform {

namespace {

class HyperlinkAccessible : public QAccessibleWidget {
public:
    explicit HyperlinkAccessible(Hyperlink* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Queued, as a click comes from the event loop.
        QPointer<Hyperlink> link = static_cast<Hyperlink*>(widget());
        QMetaObject::invokeMethod(
            link.data(),
            [link] {
                if (link)
                    link->activate();
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        // The press action is bound to the Return key; other actions keep the widget's bindings.
        if (name == pressAction())
            return {QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // An object is matched by class name and qobject_cast; the factory returns nullptr for
    // anything else.
    if (className == QLatin1String(Hyperlink::staticMetaObject.className()))
        if (auto* link = qobject_cast<Hyperlink*>(object))
            return new HyperlinkAccessible(link);
    return nullptr;
}

} // namespace

void installHyperlinkAccessibility()
{
    installAccessibleFactory(factory);
}

} // namespace platform
