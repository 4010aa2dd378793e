#pragma once
// An empty window for tests that need another form beside the one they test:
// the main window a journal goes back to, an About box it opens.

#include "platform/forms/Form.h"

#include <utility>

class StandInForm : public platform::Form {
public:
    StandInForm(QString name, QString caption) : Form(std::move(name)), m_caption(std::move(caption)) {}

protected:
    platform::FormDesign design() const override
    {
        platform::FormDesign d;
        d.caption = m_caption;
        d.width = 6000;
        d.height = 2400;
        d.resizable = false;
        d.maxButton = false;
        return d;
    }
    void createControls(platform::FormWindow&) override {}

private:
    QString m_caption;
};
