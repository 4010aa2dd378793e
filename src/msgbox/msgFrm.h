#pragma once
// The program's own message box: a balloon-shaped borderless window with a
// drop shadow over the desktop, a pointer aimed at a point of the screen,
// an icon, a bold title, a wrapped message, up to three buttons and an
// optional check box. msg_Box shows it modally and returns the value of the
// button pressed, plus 100 when the check box was ticked.
//
// The form also carries an input-box layout and a self-closing layout with
// their handlers; the program itself shows neither.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/graphics/Region.h"
#include "platform/forms/TextBox.h"

#include <QPointer>

#include <array>
#include <optional>

namespace msgbox {

class msgFrm : public platform::Form {
    Q_OBJECT
public:
    msgFrm();

    // The one shared instance.
    static msgFrm& instance();

    short msg_Box(const QString& mPrompt, std::int32_t mFlags, const QString& mCaption, bool& NoPointer,
                  const QString& CheckboxTxt, QString& Btn1, QString& Btn2, QString& Btn3,
                  platform::ColorRef& mColor, float& X, float& Y, short& Intensity);

    // Window-level variables (they keep their values between calls).
    std::optional<platform::Region> mBodyRgn;
    std::optional<platform::Region> mPointerRgn;
    short mResult = 0;
    short mDefaultButton = 0;
    platform::ColorRef mBackColor = 0;
    short mTwipsPerPixelX = 15;
    short mTwipsPerPixelY = 15;

    // The parts of the box, for the balloon and its tests.
    void ShapeWindow(bool NoPointer, float X, float Y, short Intensity);
    short PlaceNearPoint(float X, float Y);
    QSize GetScreenSize() const;
    platform::Region MakeBodyRegion();
    platform::Region MakeShadowRegion(short Intensity);
    platform::Region MakePointerRegion(short corner);
    void ReshapeWithShadow(short Intensity);
    void LayoutButtons(std::int32_t mFlags, const QString& Btn1, const QString& Btn2, const QString& Btn3);
    void ShowIcon(std::int32_t flags, int k);
    void SetDefaultButton(std::int32_t flags);

    // The controls, while the form is loaded.
    struct Controls {
        std::array<platform::Frame*, 3> F1{};
        platform::Label* LblTitle = nullptr;
        platform::ImageBox* P1 = nullptr;
        platform::Label* lblmsg = nullptr;
        platform::CheckBox* Check1 = nullptr;
        std::array<platform::CommandButton*, 3> cmd1{};
        platform::Label* iTitle = nullptr;
        platform::ImageBox* iPic = nullptr;
        platform::Label* iMsg = nullptr;
        platform::TextBox* iTxt = nullptr;
        std::array<platform::CommandButton*, 2> iCmd{};
        platform::CheckBox* Check2 = nullptr;
        platform::Label* aTitle = nullptr;
        platform::ImageBox* aPic = nullptr;
        platform::Label* aMsg = nullptr;
        platform::ImageBox* command1 = nullptr;
        platform::Timer* Timer1 = nullptr;
        platform::PictureBox* pIcons = nullptr;
    };
    const Controls* controls() const { return m_ui ? &*m_ui : nullptr; }
    Controls* controls() { return m_ui ? &*m_ui : nullptr; }

    // What the last call did, for tests: the corner of the pointer (0 when
    // centred) and the region the window was given.
    short lastCorner() const { return m_lastCorner; }

signals:
    // The box is laid out, shaped and about to wait for a button.
    void aboutToWait();

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;
    void controlsDestroyed() override { m_ui.reset(); }
    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseDown(platform::MouseArgs& args) override;

private:
    void cmd1_Click(int index);
    void iCmd_Click(int index);
    void command1_Click();
    void Timer1_Timer();
    void command1_MouseMove(platform::MouseArgs& args);
    void command1_MouseDown(platform::MouseArgs& args);
    void command1_MouseUp(platform::MouseArgs& args);
    void F1_MouseMove(int index, platform::MouseArgs& args);
    // Puts 16-pixel picture n (1-12) of the icon strip, over the box colour.
    void drawIcon(platform::ImageBox& target, int n);
    int SW() const;
    int SH() const;

    std::optional<Controls> m_ui;
    short m_lastCorner = 0;
};

// The message box's one public operation.
short msg_Box(const QString& mPrompt, std::int32_t mFlags, const QString& mCaption, bool& NoPointer,
              const QString& CheckboxTxt, QString& Btn1, QString& Btn2, QString& Btn3, platform::ColorRef& mColor,
              float& X, float& Y, short& Intensity);

} // namespace msgbox
