#pragma once
// The dream information page: a borderless, shaped window with a painted
// background. Six category buttons each put one plain-text file from the
// app folder into the large text box; the credits button opens the credits
// page and the X closes the page.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "controls/picturebutton/PictureButton.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/TextBox.h"
#include "shape/WindowShape.h"

#include <optional>

namespace pages {

class gds_frm : public platform::Form {
    Q_OBJECT
public:
    gds_frm();
    // The credits page that PictureButton1 opens (a single instance).
    void setCredits(platform::Form* credits) { m_credits = credits; }
    // The folder the category files are read from: the app folder unless set.
    void setAppFolder(const QString& folder) { m_appFolder = folder; }

    struct Controls {
        platform::Label* Label1 = nullptr;
        platform::LineControl* Line1 = nullptr;
        platform::LineControl* Line2 = nullptr;
        platform::TextBox* Text1 = nullptr;
        controls::PictureButton* PictureButton1 = nullptr; // credits
        controls::PictureButton* PictureButton2 = nullptr; // dream analysis
        controls::PictureButton* PictureButton3 = nullptr; // Sigmund Freud
        controls::PictureButton* PictureButton4 = nullptr; // sleep cycle
        controls::PictureButton* PictureButton5 = nullptr; // how and why we dream
        controls::PictureButton* PictureButton6 = nullptr; // dream interpreting
        controls::PictureButton* PictureButton7 = nullptr; // colors
        controls::PictureButton* PictureButton8 = nullptr; // close
        platform::PictureBox* PicHiddenData = nullptr;
    };
    Controls* controls() { return m_ui ? &*m_ui : nullptr; }

    // Window-level variables: the drag rule's stored pointer position.
    shape::DragState drag;

    // The number of bytes of shape data in PicHiddenData.
    static constexpr int kShapeBytes = 688;

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;
    void controlsDestroyed() override { m_ui.reset(); }
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove(platform::MouseArgs& args) override;

private:
    void loadCategory(const QString& literal);
    void openCredits();

    platform::Form* m_credits = nullptr;
    QString m_appFolder;
    std::optional<Controls> m_ui;
};

} // namespace pages
