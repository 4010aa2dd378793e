/*
 * Gives picture buttons an accessibility interface that reports a push button. Its name falls back
 * to the trimmed tool tip. Its pressed state follows drawing state 2. Its added press action
 * clicks through press().
 */
#include "controls/picturebutton/PictureButtonAccessible.h"

#include "platform/forms/AccessibleRole.h"
#include "controls/picturebutton/PictureButton.h"

#include <QAccessibleWidget>

namespace controls {

namespace {

class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(PictureButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return widget()->toolTip().trimmed();
        // When the tool tip names the button (an empty accessible name) and also describes it,
        // only the name is returned.
        if (t == QAccessible::Description && own.trimmed() == text(QAccessible::Name))
            return QString(); // said once is enough
        return own;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // State 2 is the pressed picture, so a held mouse button or a held Space or Enter reads as
        // pressed.
        s.pressed = static_cast<const PictureButton*>(widget())->state() == 2;
        return s;
    }

    QStringList actionNames() const override
    {
        // Press comes before the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        // press() queues Click, so this returns before anything the click opens, modal or not.
        if (name == pressAction())
            static_cast<PictureButton*>(widget())->press();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Only the exact class name matches; qobject_cast then checks the object before the cast.
    if (className == QLatin1String(PictureButton::staticMetaObject.className()))
        if (auto* button = qobject_cast<PictureButton*>(object))
            return new PictureButtonAccessible(button);
    return nullptr;
}

} // namespace

void installPictureButtonAccessibility()
{
    platform::installAccessibleFactory(factory);
}

} // namespace controls
