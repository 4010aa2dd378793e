#pragma once
// The three ways a handler deals with failures of the services it calls.
//
// 1. Steps ignored one by one: every failing step is skipped and the next
//    one runs.
//        ResumeNext steps;
//        steps([&] { setTop(top() + 10); });
//        steps([&] { setLeft(left() + 10); });
// 2. The command ends silently at the first failure:
//        endSilentlyOnError([&] { ...; });
// 3. No handling of its own: the error reaches the event dispatcher
//    (dispatchEvent), which tells the user in plain words; the program keeps
//    running.
//
// Only RuntimeError counts as a failure here; anything else is a defect and
// is reported by the dispatcher too. Nothing is swallowed anywhere else.

#include "platform/RuntimeError.h"

#include <functional>

class QWidget;

namespace platform {

class ResumeNext {
public:
    // Runs one step; returns whether it succeeded.
    template <class Step>
    bool operator()(Step&& step)
    {
        try {
            step();
            return true;
        } catch (const RuntimeError&) {
            ++m_failures;
            return false;
        }
    }
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

// Returns false when the command ended at a failure.
template <class Command>
bool endSilentlyOnError(Command&& command)
{
    try {
        command();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// Runs an event handler. A failure that reaches here is shown to the user
// (over `context`'s window when given) and the program goes on.
void dispatchEvent(QWidget* context, const std::function<void()>& handler);

// How failures are shown; tests replace it to see them.
using FailureReporter = std::function<void(QWidget* context, const QString& message)>;
void setFailureReporter(FailureReporter reporter);

} // namespace platform
