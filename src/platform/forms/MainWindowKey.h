#pragma once
// A key that brings the main window forward from every window of the
// program: a keyboard user's way back to it whatever the window manager's
// switcher offers (a window kept out of the taskbar is left out of the
// switcher too by Openbox, xfwm4 and Metacity).

#include <QKeySequence>

namespace platform {

class Form;

// Alt+Home, after the home page key of web browsers: no designed key uses it
// and none of the window managers of the desktops the program is tried on
// takes it.
inline const QKeySequence kMainWindowKey{Qt::ALT | Qt::Key_Home};

// From now on the key shows the form (loading it when it is not loaded) and
// gives it the keyboard, from any window of the program that has the
// keyboard, unless a modal box is waiting for an answer.
void installMainWindowKey(Form& main);

// What the key does, for a menu item that names it; nothing before the key
// is installed.
void showMainWindow();

} // namespace platform
