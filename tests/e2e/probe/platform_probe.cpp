// A small program for the end-to-end tests of the platform layer: it shows
// one form on the real window system and reports what it sees on stdout.
//   platform_probe region    a red borderless window at (100, 100), 200 x 200,
//                            outlined by a round rectangle; prints "down X Y"
//                            for every mouse press it receives
//   platform_probe topmost   a blue window at (100, 100) that stays on top
//   platform_probe under     prints what WindowFromPoint finds under the
//                            pointer whenever it changes: "ours NAME",
//                            "foreign" or "none"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Gdi.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace platform;

namespace {

class ProbeForm : public Form {
public:
    ProbeForm(QString mode, ColorRef colour) : Form(QStringLiteral("probe")), m_mode(std::move(mode)), m_colour(colour) {}

protected:
    FormDesign design() const override
    {
        FormDesign d;
        d.caption = QStringLiteral("platform probe");
        d.border = false;
        d.showInTaskbar = false;
        d.scaleMode = ScaleMode::Pixels;
        d.left = 100 * twipsPerPixelX();
        d.top = 100 * twipsPerPixelY();
        d.width = 200 * twipsPerPixelX();
        d.height = 200 * twipsPerPixelY();
        d.backColor = m_colour;
        return d;
    }
    void createControls(FormWindow& w) override
    {
        if (m_mode == QLatin1String("under")) {
            auto* button = new CommandButton(&w);
            button->setObjectName(QStringLiteral("button"));
            button->setCaption(QStringLiteral("button"));
            button->setGeometry(120, 120, 60, 40);
        }
    }
    void Form_Load() override
    {
        if (m_mode == QLatin1String("region"))
            SetWindowRgn(window(), Region::roundRect(0, 0, 201, 201, 120, 120), true);
    }
    void Form_MouseDown(MouseArgs& a) override
    {
        if (m_mode == QLatin1String("empty")) {
            // Shown whole until clicked; then region data with no rectangles.
            SetWindowRgn(window(), Region::fromRgnData(Region().toRgnData()), true);
            std::printf("emptied\n");
            std::fflush(stdout);
            return;
        }
        std::printf("down %d %d\n", int(a.X), int(a.Y));
        std::fflush(stdout);
    }

private:
    QString m_mode;
    ColorRef m_colour;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("region");
    ProbeForm form(mode, mode == QLatin1String("topmost") ? RGB(0, 0, 255) : RGB(255, 0, 0));
    form.Show();
    if (mode == QLatin1String("topmost"))
        SetWindowTopmost(form.window());

    QTimer poll;
    QString last;
    if (mode == QLatin1String("under")) {
        QObject::connect(&poll, &QTimer::timeout, [&last] {
            const WindowHandle h = WindowFromPoint(GetCursorPos());
            QString now = h.isNone() ? QStringLiteral("none")
                : h.isForeign()      ? QStringLiteral("foreign")
                                     : QStringLiteral("ours ") + h.widget()->objectName();
            if (now != last) {
                last = now;
                std::printf("%s\n", qPrintable(now));
                std::fflush(stdout);
            }
        });
        poll.start(20);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
