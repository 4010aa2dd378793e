/*
 * Implements the main-window key as an application-wide event filter plus a guarded pointer to the
 * main form, which installMainWindowKey sets. The filter consumes the key and calls showMainWindow
 * unless a modal widget is active. showMainWindow restores a visible, minimised form before
 * showing it.
 */
#include "platform/forms/MainWindowKey.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

QPointer<Form>& mainForm()
{
    // The QPointer clears itself when the form is destroyed, and the key then does nothing.
    static QPointer<Form> form;
    return form;
}

class MainWindowKey : public QObject {
public:
    MainWindowKey() : QObject(qApp) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees events for every object; only key presses to widgets are
        // considered.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) != kMainWindowKey || !mainForm())
            return false;
        if (QApplication::activeModalWidget())
            return false; // the box's answer comes first
        showMainWindow();
        return true;
    }
};

} // namespace

void installMainWindowKey(Form& main)
{
    static bool installed = false;
    mainForm() = &main;
    // Each call replaces the form, but the filter is made only once; its parent qApp keeps it for
    // the life of the application.
    if (!installed)
        qApp->installEventFilter(new MainWindowKey);
    installed = true;
}

void showMainWindow()
{
    Form* main = mainForm();
    if (!main)
        return;
    // A minimised window is set back to normal before Show.
    if (main->isVisible() && main->windowState() == WindowState::Minimized)
        main->setWindowState(WindowState::Normal);
    main->Show(false);
}

} // namespace platform
