#pragma once
// Speaking a result without moving the keyboard focus.
//
// A screen reader reads what has the focus and what the user moves over;
// the result of a command (an answer shown in another box, a count, "not
// found") appears elsewhere and would stay silent. Orca (43 and later)
// speaks an object of role notification as it becomes shown, whatever has
// the focus, so each window keeps one such object, never painted and never
// focused, and shows it again with the new text.

#include <QString>

class QWidget;

namespace platform {

// Has assistive tools present the text at once as a notification of the
// window that holds `widget` (any widget of the window will do). The focus
// and the screen stay as they are. Does nothing while no assistive tool is
// listening, for an empty text, or without a widget.
void announce(QWidget* widget, const QString& text);

// The object that carries the window's announcements (created on first
// use), for tests that read what was last announced through its name.
QWidget* announcer(QWidget* widget);

} // namespace platform
