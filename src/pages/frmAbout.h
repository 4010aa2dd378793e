#pragma once
// The dream journal's About box: the maker, the editor's name and version
// above a scrolling disclaimer. It keeps itself above other windows.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/TextBox.h"

#include <optional>

namespace pages {

class frmAbout : public platform::Form {
    Q_OBJECT
public:
    frmAbout();

    // The disclaimer Text1 holds.
    static QString disclaimer();

    struct Controls {
        platform::ShapeControl* Shape1_1 = nullptr; // Shape1(1)
        platform::Label* Label2_2 = nullptr;        // Label2(2), the maker
        platform::Label* Label3_2 = nullptr;        // Label3(2), the editor's name
        platform::Label* Label4_1 = nullptr;        // Label4(1), the notice
        platform::Label* Label16_1 = nullptr;       // Label16(1), the version
        platform::Label* Label6_1 = nullptr;        // Label6(1), the product
        platform::TextBox* Text1 = nullptr;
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
