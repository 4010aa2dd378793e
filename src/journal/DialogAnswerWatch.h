#pragma once
// Passes the journal's dialogs on to the program's dialogs and remembers
// whether the user confirmed the last one: a cancelled dialog must change
// nothing, also while the common dialog raises no error for a cancel.

#include "DialogProvider.h"

namespace journal {

class DialogAnswerWatch : public platform::DialogProvider {
public:
    // Forgets the last answer; call before showing a dialog.
    void reset()
    {
        m_answered = false;
        m_accepted = false;
    }
    // Whether a dialog was shown and answered since reset, and how.
    bool answered() const { return m_answered; }
    bool lastAccepted() const { return m_accepted; }

    platform::FileDialogAnswer askFile(const platform::FileDialogRequest& request) override
    {
        return note(platform::dialogProvider().askFile(request));
    }
    platform::PrintDialogAnswer askPrinter(const platform::PrintDialogRequest& request) override
    {
        return note(platform::dialogProvider().askPrinter(request));
    }
    platform::FontDialogAnswer askFont(const platform::FontDialogRequest& request) override
    {
        return note(platform::dialogProvider().askFont(request));
    }
    platform::ColorDialogAnswer askColor(const platform::ColorDialogRequest& request) override
    {
        return note(platform::dialogProvider().askColor(request));
    }

private:
    template <class Answer>
    Answer note(Answer answer)
    {
        m_answered = true;
        m_accepted = answer.accepted;
        return answer;
    }
    bool m_answered = false;
    bool m_accepted = false;
};

} // namespace journal
