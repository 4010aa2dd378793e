/*
 * Gives the painted parts of a widget their own accessibility interfaces. PaintedPartRegistry
 * creates a PaintedPartAccessible for a key on first request and registers it with the toolkit. It
 * keeps the returned id, so later requests for that key return the same interface, and its
 * destructor deletes them. Each interface asks describe on every query, so it shows the part as it
 * is now. It turns invalid once the owner is gone or describe returns nullopt. Pressing runs the
 * press callback later from the event loop.
 */
#include "platform/forms/PaintedPartAccessible.h"

#include <QWindow>

namespace platform {

namespace {

class PaintedPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PaintedPartAccessible(QWidget* owner, const PaintedParts& parts, int key)
        : m_owner(owner), m_parts(parts), m_key(key)
    {
    }

    bool isValid() const override { return m_owner && m_parts.describe(m_key).has_value(); }
    // A part has no QObject of its own; it exists only as a key into the owner.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The owner's interface is the parent, so the part appears as one of its children.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const auto p = now();
        return p && t == QAccessible::Name ? p->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const auto p = now();
        // The owner's pixels become screen coordinates; for example, part (10,4) in an owner whose
        // top-left is at screen (200,300) gives (210,304).
        return p && m_owner ? QRect(m_owner->mapToGlobal(p->rect.topLeft()), p->rect.size()) : QRect();
    }
    QAccessible::Role role() const override
    {
        const auto p = now();
        return p ? p->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        const auto p = now();
        if (!p) {
            QAccessible::State s;
            s.invalid = true;
            return s;
        }
        QAccessible::State s = p->state;
        // A hidden owner makes the part invisible, whatever describe reports.
        s.invisible = s.invisible || !m_owner->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The action interface is offered only when a press callback exists.
        if (type == QAccessible::ActionInterface && m_parts.press)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Checked again here, since the part may have gone between the tool's query and this
        // request.
        if (name != pressAction() || !isValid() || !m_parts.press)
            return;
        // Queued: the command may open a modal dialog, and the tool that
        // asked waits for its answer until the request returns.
        QPointer<QWidget> owner = m_owner;
        // The lambda captures copies of the callback and key, not this, so it does not depend on
        // the interface still existing.
        auto press = m_parts.press;
        const int key = m_key;
        QMetaObject::invokeMethod(
            owner.data(),
            [owner, press, key] {
                if (owner)
                    press(key);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<PaintedPart> now() const
    {
        if (!m_owner)
            return std::nullopt;
        return m_parts.describe(m_key);
    }

    QPointer<QWidget> m_owner;
    PaintedParts m_parts;
    int m_key;
};

} // namespace

PaintedPartRegistry::PaintedPartRegistry(QWidget* owner, PaintedParts parts)
    : m_owner(owner), m_parts(std::move(parts))
{
}

PaintedPartRegistry::~PaintedPartRegistry()
{
    // Each interface registered by part() is deleted along with the registry.
    for (const auto& [key, id] : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* PaintedPartRegistry::part(int key) const
{
    auto found = m_ids.find(key);
    if (found == m_ids.end()) {
        auto* iface = new PaintedPartAccessible(m_owner.data(), m_parts, key);
        // Registered once per key; the stored id is what later lookups and the destructor use.
        found = m_ids.emplace(key, QAccessible::registerAccessibleInterface(iface)).first;
    }
    return QAccessible::accessibleInterface(found->second);
}

std::optional<int> PaintedPartRegistry::keyOf(const QAccessibleInterface* iface) const
{
    // Linear scan over the registered parts, comparing the interface each id resolves to.
    for (const auto& [key, id] : m_ids)
        if (QAccessible::accessibleInterface(id) == iface)
            return key;
    return std::nullopt;
}

} // namespace platform
