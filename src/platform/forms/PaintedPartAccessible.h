#pragma once
// Parts that a widget paints itself (a toolbar's buttons, a status bar's
// panels) have no widget of their own, so assistive tools would not see them.
// These interfaces show such parts as children of the widget's own interface.
// A part is addressed by a key that the widget chooses (a button's index).

#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace platform {

struct PaintedPart {
    QAccessible::Role role = QAccessible::StaticText;
    QString name;
    QRect rect; // in the owner's pixels
    QAccessible::State state;
};

struct PaintedParts {
    // What a part is now; nullopt once it no longer exists.
    std::function<std::optional<PaintedPart>(int key)> describe;
    // The press action, or nothing when the parts cannot be pressed. Called
    // from the event loop, never inside the tool's request.
    std::function<void(int key)> press;
};

// Keeps one interface per part for as long as it lives, so that a tool can
// hold on to a part; the owner's interface keeps one of these.
class PaintedPartRegistry {
public:
    PaintedPartRegistry(QWidget* owner, PaintedParts parts);
    ~PaintedPartRegistry();
    PaintedPartRegistry(const PaintedPartRegistry&) = delete;
    PaintedPartRegistry& operator=(const PaintedPartRegistry&) = delete;

    QAccessibleInterface* part(int key) const;
    // The key of a part's interface, or nullopt when it is none of these.
    std::optional<int> keyOf(const QAccessibleInterface* iface) const;

private:
    QPointer<QWidget> m_owner;
    PaintedParts m_parts;
    mutable std::map<int, QAccessible::Id> m_ids;
};

} // namespace platform
