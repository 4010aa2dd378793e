#include "platform/forms/MainWindowKey.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

class MainWindowKey : public QObject {
public:
    explicit MainWindowKey(Form& main) : QObject(qApp), m_main(&main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) != kMainWindowKey || !m_main)
            return false;
        if (QApplication::activeModalWidget())
            return false; // the box's answer comes first
        if (m_main->isVisible() && m_main->windowState() == WindowState::Minimized)
            m_main->setWindowState(WindowState::Normal);
        m_main->Show(false);
        return true;
    }

private:
    QPointer<Form> m_main;
};

} // namespace

void installMainWindowKey(Form& main)
{
    qApp->installEventFilter(new MainWindowKey(main));
}

} // namespace platform
