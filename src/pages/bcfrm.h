#pragma once
// The donation page: a borderless window shaped like a pink awareness
// ribbon, with a text about breast cancer loaded from a file, two links to
// charities' giving pages and a close button.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/hyperlink/Hyperlink.h"
#include "platform/forms/PictureBox.h"
#include "controls/picturebutton/PictureButton.h"
#include "platform/forms/TextBox.h"
#include "shape/WindowShape.h"

#include <array>
#include <optional>

namespace pages {

class bcfrm : public platform::Form {
    Q_OBJECT
public:
    bcfrm();
    // The folder the text is read from: the app folder unless set.
    void setAppFolder(const QString& folder) { m_appFolder = folder; }

    struct Controls {
        std::array<platform::Label*, 2> Label1{}; // (0) "Please Donate!", (1) "Breast Cancer*"
        controls::PictureButton* PictureButton1 = nullptr; // info
        controls::PictureButton* PictureButton2 = nullptr; // close
        platform::TextBox* Text1 = nullptr;
        platform::Hyperlink* vbwHyperlink1 = nullptr;
        platform::Hyperlink* vbwHyperlink2 = nullptr;
        platform::PictureBox* PicHiddenData = nullptr;
    };
    Controls* controls() { return m_ui ? &*m_ui : nullptr; }

    // Window-level variables: the drag rule's stored pointer position.
    shape::DragState drag;

    // The number of bytes of shape data in PicHiddenData.
    static constexpr int kShapeBytes = 11600;

    // The two charities' giving pages.
    static const QString kBreastCancerDonationsUrl;
    static const QString kMakeAWishUrl;

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;
    void controlsDestroyed() override { m_ui.reset(); }
    void Form_Load() override;
    void Form_MouseMove(platform::MouseArgs& args) override;

private:
    QString m_appFolder;
    std::optional<Controls> m_ui;
};

} // namespace pages
