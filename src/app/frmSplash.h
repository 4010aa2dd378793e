#pragma once
// The start-up window: it paints the desktop behind itself, reveals the
// splash picture column by column in a checkerboard pattern from both sides
// at once, then unloads and opens the main window.

#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"

#include <functional>

namespace app {

class frmSplash : public platform::Form {
    Q_OBJECT
public:
    // `next`: what comes after the splash (loading and showing the main window).
    explicit frmSplash(std::function<void()> next);

    // The reveal on its own, for tests: copies the picture's pixels into the
    // target through `copy(x, y)`, calling `columnDone` after every column;
    // the reveal stops early when `columnDone` returns false.
    static void Reveal(int width, const std::function<int()>& height, const std::function<void(int, int)>& copy,
                       const std::function<bool()>& columnDone);

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;
    void controlsDestroyed() override { m_picture1 = nullptr; }
    void Form_Load() override;

private:
    void RevealPicture();

    std::function<void()> m_next;
    platform::PictureBox* m_picture1 = nullptr;
};

} // namespace app
