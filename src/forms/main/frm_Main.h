#pragma once
// The main window: a borderless, shaped window with a painted background,
// the search box, the answer box and five picture buttons that search, open
// the dream journal, the dream information page and the donation page, and
// close the program with a short sliding and shrinking animation.

#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "controls/picturebutton/PictureButton.h"
#include "platform/forms/TextBox.h"
#include "shape/WindowShape.h"

#include <optional>

namespace forms {

class frm_Main : public platform::Form {
    Q_OBJECT
public:
    // The windows its buttons open; each is a single instance.
    struct Links {
        platform::Form* journal = nullptr;      // Form1
        platform::Form* information = nullptr;  // gds_frm
        platform::Form* donation = nullptr;     // bcfrm
    };

    frm_Main();
    void setLinks(const Links& links) { m_links = links; }
    // The folder the dictionary is read from: the app folder unless set.
    void setAppFolder(const QString& folder) { m_appFolder = folder; }

    struct Controls {
        controls::PictureButton* PictureButton1 = nullptr; // search
        controls::PictureButton* PictureButton2 = nullptr; // journal
        controls::PictureButton* PictureButton3 = nullptr; // information
        controls::PictureButton* PictureButton4 = nullptr; // close
        controls::PictureButton* PictureButton5 = nullptr; // donate
        platform::TextBox* answer = nullptr;
        platform::TextBox* wordd = nullptr;
        platform::PictureBox* PicHiddenData = nullptr;
    };
    Controls* controls() { return m_ui ? &*m_ui : nullptr; }

    // The search, as Enter in wordd and PictureButton1 run it.
    void Search();

    // Window-level variables: the drag rule's stored pointer position.
    shape::DragState drag;

    // The number of bytes of shape data in PicHiddenData.
    static constexpr int kShapeBytes = 4928;

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;
    void controlsDestroyed() override { m_ui.reset(); }
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove(platform::MouseArgs& args) override;

private:
    void openSingle(platform::Form* form);

    Links m_links;
    QString m_appFolder;
    std::optional<Controls> m_ui;
};

} // namespace forms
