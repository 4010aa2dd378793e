#pragma once
// The credits page: a tall, plain window that thanks the work this program
// builds on and lists links to it, in two groups, programming and art.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/hyperlink/Hyperlink.h"

#include <array>
#include <optional>

namespace pages {

class Form3 : public platform::Form {
    Q_OBJECT
public:
    Form3();

    // The four texts that Label1's caption is joined from, in order.
    static QString creditsCaption();

    struct Controls {
        platform::Label* Label1 = nullptr;
        std::array<platform::Label*, 2> Label2{}; // (0) PROGRAMING, (1) ART
        std::array<platform::Frame*, 2> Frame1{};
        // Indices 0-9, 11-13, 17-19 and 22-25; the others stay empty.
        std::array<platform::Hyperlink*, 26> vbwHyperlink1{};
    };
    Controls* controls() { return m_ui ? &*m_ui : nullptr; }

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;
    void controlsDestroyed() override { m_ui.reset(); }
    void Form_Load() override;

private:
    std::optional<Controls> m_ui;
};

} // namespace pages
