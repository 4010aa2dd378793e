// The windows on screens other than one plain monitor at 96 dpi, offscreen:
//   screens_test two-monitors   a 1024 x 768 monitor at the left and the
//                               1920 x 1080 primary at its right
//   screens_test high-dpi       one monitor at a device pixel ratio of 1.5
//                               (what Xft.dpi 144 gives)
#include "platform/forms/Controls.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Gdi.h"
#include "platform/window/Screen.h"
#include "platform/window/ScreenGeometry.h"
#include "platform/window/Windowing.h"
#include "pages/frmAbout.h"
#include "forms/main/frm_Main.h"
#include "app/mdlMain.h"
#include "msgbox/msgFrm.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

using namespace platform;
using msgbox::msgFrm;

namespace {

const QRect kLeft(0, 0, 1024, 768);
const QRect kPrimary(1024, 0, 1920, 1080);

// A window of the given design, for the placement rules alone.
class PlainForm : public Form {
public:
    explicit PlainForm(FormDesign d) : Form(QStringLiteral("PlainForm")), m_design(std::move(d)) {}

protected:
    FormDesign design() const override { return m_design; }
    void createControls(FormWindow&) override {}

private:
    FormDesign m_design;
};

FormDesign borderless(double left, double top, double width, double height, bool centred = false)
{
    FormDesign d;
    d.border = false;
    d.scaleMode = ScaleMode::Pixels;
    d.left = left * 15;
    d.top = top * 15;
    d.width = width * 15;
    d.height = height * 15;
    d.startUpPosition = centred ? StartUpPosition::CenterScreen : StartUpPosition::Manual;
    return d;
}

// The balloon box for a point (0, 0: centred); returns where it stood.
QRect balloonAt(float x, float y)
{
    msgFrm& f = msgFrm::instance();
    QRect where;
    QMetaObject::Connection conn = QObject::connect(&f, &msgFrm::aboutToWait, &f, [&f, &where] {
        QTimer::singleShot(0, &f, [&f, &where] {
            where = f.window()->frameGeometry();
            f.controls()->cmd1[0]->click();
        });
    });
    bool noPointer = x == 0 && y == 0;
    QString b1, b2, b3;
    ColorRef colour = RGB(255, 255, 204);
    short intensity = 18;
    msgbox::msg_Box(QStringLiteral("Not found."), 64, QStringLiteral("TITLE"), noPointer, QString(), b1, b2, b3,
                    colour, x, y, intensity);
    QObject::disconnect(conn);
    return where;
}

// A desktop with detail finer than a logical pixel at 1.5: every device
// pixel differs from its neighbours.
QRgb deviceDesktop(int x, int y)
{
    return qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, ((x ^ y) * 29) % 256);
}

} // namespace

class TwoMonitorsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (QGuiApplication::screens().size() != 2 || primaryMonitorRect() != kPrimary)
            QFAIL("the offscreen platform did not take the two monitors with the primary at the right");
    }

    // Centred windows centre on the primary monitor's own rectangle, at the
    // right of the other one, not across the seam.
    void centredOnThePrimaryMonitor()
    {
        QCOMPARE(primaryMonitorRect(), kPrimary);
        PlainForm splashSized(borderless(0, 0, 460, 297, true));
        splashSized.Load();
        QCOMPARE(splashSized.window()->frameGeometry().topLeft(), centredOn(QSize(460, 297), kPrimary));
        splashSized.Unload();

        const QRect centredBox = balloonAt(0, 0);
        QVERIFY2(kPrimary.contains(centredBox), qPrintable(QStringLiteral("%1,%2").arg(centredBox.x()).arg(centredBox.y())));
        QVERIFY(qAbs(centredBox.center().x() - kPrimary.center().x()) <= 1);
    }

    // Every window opens whole on one monitor: moved, never resized.
    void wholeOnOneMonitor_data()
    {
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QRect>("monitor");
        QTest::newRow("the main window's place, on the left") << QRect(184, 184, 780, 470) << kLeft;
        QTest::newRow("across the seam, mostly left") << QRect(700, 100, 400, 300) << kLeft;
        QTest::newRow("across the seam, mostly right") << QRect(900, 100, 400, 300) << kPrimary;
        QTest::newRow("below the short left monitor") << QRect(100, 700, 300, 200) << kLeft;
        QTest::newRow("past the right edge") << QRect(2800, 900, 300, 300) << kPrimary;
    }

    void wholeOnOneMonitor()
    {
        QFETCH(QRect, design);
        QFETCH(QRect, monitor);
        PlainForm f(borderless(design.x(), design.y(), design.width(), design.height()));
        f.Load();
        const QRect placed = f.window()->frameGeometry();
        f.Unload();
        QCOMPARE(placed.size(), design.size());
        QVERIFY2(monitor.contains(placed),
                 qPrintable(QStringLiteral("placed at %1,%2").arg(placed.x()).arg(placed.y())));
        if (monitor.contains(design))
            QCOMPARE(placed, design);
    }

    // The balloon box stands towards the centre of the monitor its point is
    // on, and never crosses the seam.
    void balloonOnTheMonitorOfItsPoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRect>("monitor");
        QTest::newRow("left monitor, near the seam") << QPoint(1000, 300) << kLeft;
        QTest::newRow("left monitor, bottom right") << QPoint(1010, 760) << kLeft;
        QTest::newRow("primary, near the seam") << QPoint(1030, 300) << kPrimary;
        QTest::newRow("primary, bottom right corner") << QPoint(2940, 1075) << kPrimary;
    }

    void balloonOnTheMonitorOfItsPoint()
    {
        QFETCH(QPoint, point);
        QFETCH(QRect, monitor);
        const QRect box = balloonAt(float(point.x()), float(point.y()));
        QVERIFY2(monitor.contains(box),
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // The About box and the main window, as the program makes them.
    void programWindowsOnTheirMonitor()
    {
        forms::frm_Main main;
        main.Load();
        QCOMPARE(main.window()->frameGeometry(), QRect(184, 184, 780, 470));
        main.Unload();
        pages::frmAbout about;
        about.Load();
        QVERIFY(kPrimary.contains(about.window()->frameGeometry()));
        about.Unload();
    }

};

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    // A copy of the screen painted back at 1.5 shows every device pixel as
    // it was; what is drawn over it later shows as drawn.
    void screenCopyIsDeviceExact()
    {
        const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(ratio, 1.5);
        DeviceContext::setScreenReader([](const QRect& device) {
            QImage out(device.size(), QImage::Format_RGB32);
            for (int y = 0; y < device.height(); ++y)
                for (int x = 0; x < device.width(); ++x)
                    out.setPixel(x, y, deviceDesktop(device.x() + x, device.y() + y));
            return out;
        });
        FormDesign d = borderless(101, 67, 60, 40); // odd corner: device 152, 101
        d.autoRedraw = true;
        PlainForm f(d);
        f.Load();
        app::PaintDesktopBehind(f);
        // Drawn over: one logical pixel in the logical pixel (3, 3).
        DeviceContext dc = f.hDC();
        SetPixel(dc, 3, 3, RGB(255, 0, 255));
        f.Refresh();
        const QImage shown = f.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint origin = windowDeviceRect(f.window()).topLeft();
        f.Unload();
        DeviceContext::setScreenReader({});

        QCOMPARE(origin, toDevice(QPoint(101, 67), PixelMapping{{0, 0}, ratio}));
        QCOMPARE(shown.size(), QSize(90, 60));
        const QRect magenta = deviceSpan(QRect(3, 3, 1, 1), ratio);
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb want =
                    magenta.contains(x, y) ? qRgb(255, 0, 255) : deviceDesktop(origin.x() + x, origin.y() + y);
                if (shown.pixel(x, y) != want && ++wrong <= 5)
                    qWarning("device pixel %d,%d is %08x, the screen there %08x", x, y, shown.pixel(x, y), want);
            }
        QCOMPARE(wrong, 0);
    }

    // GetPixel on the screen at 1.5: the mean of the device pixels the
    // logical pixel covers, read from where the logical pixel lies.
    void screenPixelIsTheMeanBeneath()
    {
        DeviceContext::setScreenReader([](const QRect& device) {
            QImage out(device.size(), QImage::Format_RGB32);
            for (int y = 0; y < device.height(); ++y)
                for (int x = 0; x < device.width(); ++x)
                    out.setPixel(x, y, (device.x() + x) >= 300 ? qRgb(200, 200, 200) : qRgb(0, 0, 0));
            return out;
        });
        DeviceContext screen = GetDC();
        // Logical 199 covers device 298-299 (black), 200 covers 300 (grey),
        // 201 covers 301-302.
        QCOMPARE(GetPixel(screen, 199, 10), RGB(0, 0, 0));
        QCOMPARE(GetPixel(screen, 200, 10), RGB(200, 200, 200));
        screen.captureScreen(QRect(190, 0, 20, 20));
        QCOMPARE(GetPixel(screen, 199, 10), RGB(0, 0, 0));
        QCOMPARE(GetPixel(screen, 200, 10), RGB(200, 200, 200));
        DeviceContext::setScreenReader({});
    }
};

int main(int argc, char** argv)
{
    const QString setup = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("two-monitors");
    QTemporaryDir dir;
    if (setup == QLatin1String("two-monitors")) {
        // The offscreen platform makes the monitor whose name sorts first
        // its primary; here it lies at the right.
        const QString config = dir.filePath(QStringLiteral("screens.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(R"({ "screens": [
            { "name": "1-PRIMARY", "x": 1024, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
            { "name": "2-LEFT", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_SCALE_FACTOR", "1.5");
    }
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() > 1)
        args.removeAt(1);
    if (setup == QLatin1String("two-monitors")) {
        TwoMonitorsTest test;
        return QTest::qExec(&test, args);
    }
    HighDpiTest test;
    return QTest::qExec(&test, args);
}

#include "screens_test.moc"
