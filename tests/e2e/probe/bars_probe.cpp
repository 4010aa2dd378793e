// A window with a toolbar and a status bar for the end-to-end test of the
// two bars on a real X server. It prints "ready", where its parts are on the
// screen ("button <key> x y w h", "panel <n> x y w h", screen pixels),
// every toolbar click ("click <key>") and every change of the lock states
// ("locks caps=<0|1> num=<0|1> ins=<0|1>").

#include "platform/statusbar/KeyboardIndicators.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/toolbar/Toolbar.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>

using namespace platform;

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString where(const QWidget* w, const QRect& r)
{
    const QPoint g = w->mapToGlobal(r.topLeft());
    return QStringLiteral("%1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(r.width()).arg(r.height());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bars probe"));
    window.setGeometry(100, 100, 640, 200);

    auto* toolbar = new Toolbar(&window);
    ImageList images;
    for (int i = 0; i < 3; ++i) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor::fromHsv(i * 120, 255, 200));
        images.Add(picture);
    }
    toolbar->setImageList(images);
    toolbar->addButton({"Bold", "Bold", 1});
    toolbar->addSeparator();
    toolbar->addButton({"Italic", "Italic", 2});
    toolbar->addButton({"Left", "Left Align", 3});
    QObject::connect(toolbar, &Toolbar::ButtonClick, [](const ToolbarButton& b) { say(QStringLiteral("click ") + b.Key()); });

    auto* status = new StatusBar(&window);
    status->addPanel({.key = QStringLiteral("status"), .width = 2640});
    status->addPanel({.style = sbrCaps});
    status->addPanel({.style = sbrNum});
    status->addPanel({.style = sbrIns});

    KeyboardIndicators& keys = KeyboardIndicators::instance();
    auto sayLocks = [&keys] {
        const LockState s = keys.state();
        say(QStringLiteral("locks caps=%1 num=%2 ins=%3").arg(int(s.capsLock)).arg(int(s.numLock)).arg(int(s.insert)));
    };
    QObject::connect(&keys, &KeyboardIndicators::changed, sayLocks);

    window.show();
    QTimer::singleShot(300, [&] {
        for (const QString& key : {QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Left")})
            say(QStringLiteral("button %1 %2").arg(key, where(toolbar, toolbar->Buttons(key).pixelRect())));
        for (int n = 1; n <= status->PanelCount(); ++n) {
            const StatusPanel& p = status->Panels(n);
            const QRect r(int(p.Left() / 15), 0, int(p.Width() / 15), status->height());
            say(QStringLiteral("panel %1 %2").arg(n).arg(where(status, r)));
        }
        say(QStringLiteral("x11 %1").arg(int(keys.readsX11())));
        sayLocks();
        say(QStringLiteral("ready"));
    });
    return app.exec();
}
