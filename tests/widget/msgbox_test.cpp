#include "platform/window/Backdrop.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "msgbox/IconDrawing.h"
#include "msgbox/MsgBoxLogic.h"
#include "platform/forms/PictureBox.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"
#include "msgbox/msgFrm.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>

using namespace platform;
using msgbox::msgFrm;

namespace {

// A known desktop behind the box.
ColorRef desktopAt(int x, int y)
{
    return RGB((x * 7) % 256, (y * 5) % 256, 128);
}

QImage desktop(const QRect& area)
{
    QImage img(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            img.setPixel(x, y, toArgb(desktopAt(area.x() + x, area.y() + y)));
    return img;
}

const QString kPrompt = QStringLiteral("Please try typing a similar word.");

struct Call {
    QString prompt = kPrompt;
    std::int32_t flags = 69;
    QString checkbox = QStringLiteral("Don't display this dialog again.");
    bool noPointer = false;
    ColorRef colour = RGB(255, 255, 204);
    short intensity = 18;
    float x = 300, y = 200;
};

// Shows the box; `whileShown` runs once it waits for a button.
short show(const Call& c, const std::function<void(msgFrm&)>& whileShown)
{
    msgFrm& f = msgFrm::instance();
    QMetaObject::Connection conn = QObject::connect(&f, &msgFrm::aboutToWait, &f, [&f, whileShown] {
        QTimer::singleShot(0, &f, [&f, whileShown] { whileShown(f); });
    });
    QString b1, b2, b3;
    bool noPointer = c.noPointer;
    ColorRef colour = c.colour;
    float x = c.x, y = c.y;
    short intensity = c.intensity;
    short result = 0;
    try {
        result = msgbox::msg_Box(c.prompt, c.flags, QStringLiteral("  TITLE"), noPointer, c.checkbox, b1, b2, b3,
                                 colour, x, y, intensity);
    } catch (...) {
        QObject::disconnect(conn);
        throw;
    }
    QObject::disconnect(conn);
    return result;
}

void click(msgFrm& f, int button, bool tick = false)
{
    if (tick)
        f.controls()->Check1->setValue(1);
    f.controls()->cmd1[button]->click();
}

} // namespace

class MsgBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        DeviceContext::setScreenReader(desktop);
        setCursorPosOverride([] { return QPoint(500, 400); });
    }

    void resultsOfTheButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("result");
        QTest::newRow("Retry") << 0 << false << 4;
        QTest::newRow("Cancel") << 1 << false << 2;
        QTest::newRow("Retry, ticked") << 0 << true << 104;
        QTest::newRow("Cancel, ticked") << 1 << true << 102;
    }

    void resultsOfTheButtons()
    {
        QFETCH(int, button);
        QFETCH(bool, tick);
        QFETCH(int, result);
        QStringList shown;
        bool retryFocused = false;
        const short got = show(Call{}, [&](msgFrm& f) {
            for (auto* b : f.controls()->cmd1)
                if (b->Visible())
                    shown << b->Caption();
            auto* retry = f.controls()->cmd1[0];
            retryFocused = QTest::qWaitFor([retry] { return QApplication::focusWidget() == retry; }, 3000);
            click(f, button, tick);
        });
        QCOMPARE(int(got), result);
        QCOMPARE(shown, (QStringList{"Retry", "Cancel"}));
        QVERIFY(retryFocused);
        QVERIFY(!msgFrm::instance().isLoaded());
    }

    void longerMessagesMakeTheBoxTallerNeverWider()
    {
        struct Seen {
            int frame, check, button, form, width;
        };
        auto measure = [](const QString& prompt) {
            Seen s{};
            Call c;
            c.prompt = prompt;
            show(c, [&](msgFrm& f) {
                const auto* ui = f.controls();
                s = {ui->F1[0]->height(), ui->Check1->y(), ui->cmd1[0]->y(), f.window()->height(), f.window()->width()};
                click(f, 1);
            });
            return s;
        };
        const Seen one = measure(kPrompt);
        const Seen many = measure(kPrompt + QStringLiteral("\r\nsecond line\r\nthird line\r\nfourth line"));
        QVERIFY(many.frame > one.frame);
        QVERIFY(many.check > one.check);
        QVERIFY(many.button > one.button);
        QCOMPARE(many.form - one.form, many.frame - one.frame);
        QCOMPARE(many.width, one.width);
        QCOMPARE(one.width, 359); // 5385 twips
    }

    void eachCallStartsFromTheDesignState()
    {
        bool checkShown = true;
        int checkValue = -1;
        show(Call{}, [](msgFrm& f) { click(f, 0, true); });
        Call plain;
        plain.checkbox.clear();
        // Checks wait until the box is gone: one that failed in here would
        // return before the click and leave the box waiting.
        const short got = show(plain, [&](msgFrm& f) {
            checkShown = f.controls()->Check1->Visible();
            checkValue = f.controls()->Check1->Value();
            click(f, 0);
        });
        QVERIFY(!checkShown);
        QCOMPARE(checkValue, 0);
        QCOMPARE(int(got), 4); // nothing added without a check box
    }

    void shadowDarkensWhatLiesBehind()
    {
        QImage image;
        QRect where;
        show(Call{}, [&](msgFrm& f) {
            image = f.window()->image().image().copy();
            where = f.window()->geometry();
            click(f, 1);
        });
        const int W = where.width(), H = where.height();
        const int y1 = H - 23;
        // Next to the body d = 180 - 20 * ((17 - k + 1) / 2) ... the rows k = 0 and 9.
        struct Row { int k; int d; } rows[] = {{0, 180}, {1, 180}, {9, 100}};
        for (const Row& r : rows) {
            const int x = 150;
            const ColorRef expected = msgbox::BlendColor(desktopAt(where.x() + x, where.y() + y1 - r.k), 0, r.d, 18);
            QCOMPARE(fromArgb(image.pixel(x, y1 - r.k)), expected);
        }
        // The right band, away from the body.
        const int x1 = W - 5;
        const ColorRef right = msgbox::BlendColor(desktopAt(where.x() + x1, where.y() + 60), 0, 180, 18);
        QCOMPARE(fromArgb(image.pixel(x1, 60)), right);
    }

    // Where a compositor blends the window over the desktop, the shadow is
    // black at each band's opacity; where the desktop cannot be shown, the
    // box has no shadow at all. Neither reads the screen.
    void shadowWithoutReadingTheScreen_data()
    {
        QTest::addColumn<int>("backdrop");
        QTest::newRow("translucent") << int(Backdrop::Translucent);
        QTest::newRow("opaque") << int(Backdrop::Opaque);
    }

    void shadowWithoutReadingTheScreen()
    {
        QFETCH(int, backdrop);
        const bool translucent = backdrop == int(Backdrop::Translucent);
        int reads = 0;
        DeviceContext::setScreenReader([&reads](const QRect& area) {
            ++reads;
            return desktop(area);
        });
        setBackdropForTests(Backdrop(backdrop));
        QImage image;
        QRegion outline;
        QSize size;
        bool windowTranslucent = false;
        show(Call{}, [&](msgFrm& f) {
            image = f.window()->image().image().copy();
            outline = f.window()->mask();
            size = f.window()->size();
            windowTranslucent = f.window()->testAttribute(Qt::WA_TranslucentBackground);
            click(f, 1);
        });
        setBackdropForTests(std::nullopt);
        DeviceContext::setScreenReader(desktop);

        QCOMPARE(reads, 0);
        QCOMPARE(windowTranslucent, translucent);
        const int W = size.width(), H = size.height();
        // The body is drawn as ever, and opaque.
        QCOMPARE(image.pixel(150, H - 40), qRgb(255, 255, 204));
        QVERIFY(outline.contains(QPoint(150, H - 40)));
        // Shadow points: below the body (k = 2) and in the right band (k = 1).
        const QPoint below(150, H - 25), right(W - 6, 80);
        if (translucent) {
            QCOMPARE(image.pixel(below), qRgba(0, 0, 0, msgbox::ShadeAlpha(160, 18)));
            QCOMPARE(image.pixel(right), qRgba(0, 0, 0, msgbox::ShadeAlpha(180, 18)));
            QVERIFY(outline.contains(below));
            QVERIFY(outline.contains(right));
        } else {
            QVERIFY(!outline.contains(below));
            QVERIFY(!outline.contains(right));
        }
    }

    // A box taller than its design height is drawn whole: it is painted
    // before it is first shown, so its image must have grown with its size.
    void bodyKeepsADarkGreyEdgeAndTheShadowItsOuterBands_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("twelve lines") << 12;
    }

    void bodyKeepsADarkGreyEdgeAndTheShadowItsOuterBands()
    {
        QFETCH(int, lines);
        QImage image;
        QRegion outline;
        QRect where;
        Call call;
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << kPrompt;
        call.prompt = text.join(QStringLiteral("\r\n"));
        show(call, [&](msgFrm& f) {
            image = f.window()->image().image().copy();
            outline = f.window()->mask();
            where = f.window()->geometry();
            click(f, 1);
        });
        const int W = where.width(), H = where.height(); // SW and SH too: no border
        const ColorRef grey = RGB(70, 70, 70);
        // The body region ends at column W - 15 and row H - 33; the filled
        // rounded rectangle one pixel before, so these stay dark grey.
        QCOMPARE(fromArgb(image.pixel(W - 15, 80)), grey);
        QCOMPARE(fromArgb(image.pixel(150, H - 33)), grey);
        QVERIFY(outline.contains(QPoint(W - 15, 80)));
        QVERIFY(outline.contains(QPoint(150, H - 33)));
        QVERIFY(fromArgb(image.pixel(W - 16, 80)) != grey); // the rounded rectangle's outline
        QCOMPARE(fromArgb(image.pixel(W - 17, 80)), RGB(255, 255, 204));
        QCOMPARE(fromArgb(image.pixel(150, H - 40)), RGB(255, 255, 204));
        if (lines == 12)
            QVERIFY(H > 225); // taller than the design, so the case shows the fault
        // The shadow's row k = 2 below the body: 160 + 18 over the desktop.
        QCOMPARE(fromArgb(image.pixel(150, H - 25)),
                 msgbox::BlendColor(desktopAt(where.x() + 150, where.y() + H - 25), 0, 160, 18));
        // The shadow region leaves out only the outermost column and row
        // (k = 0) of the shadow bands.
        QVERIFY(outline.contains(QPoint(W - 6, 80)));
        QVERIFY(!outline.contains(QPoint(W - 5, 80)));
        QVERIFY(outline.contains(QPoint(150, H - 24)));
        QVERIFY(!outline.contains(QPoint(150, H - 23)));
    }

    void pointerAimsAtThePointAndCentringHasNone()
    {
        short corner = -1;
        QRect where;
        show(Call{}, [&](msgFrm& f) {
            corner = f.lastCorner();
            where = f.window()->geometry();
            click(f, 1);
        });
        QCOMPARE(int(corner), 4); // (300, 200) lies in the top-left quarter
        QCOMPARE(where.topLeft(), QPoint(300 - 42, 200));

        Call centred;
        centred.noPointer = true;
        show(centred, [&](msgFrm& f) {
            corner = f.lastCorner();
            where = f.window()->geometry();
            click(f, 1);
        });
        QCOMPARE(int(corner), 0);
        QVERIFY(qAbs(where.center().x() - screenSizePixels().width() / 2) <= 1);
    }

    void intensityOutOfRangeIsAnErrorAndTheNextCallWorks()
    {
        Call bad;
        bad.intensity = 76;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, show(bad, [](msgFrm& f) { click(f, 0); }));
        QVERIFY(!msgFrm::instance().isLoaded());
        QCOMPARE(int(show(Call{}, [](msgFrm& f) { click(f, 1); })), 2);
    }

    void colourZeroMeansPaleYellow()
    {
        Call c;
        c.colour = 0;
        ColorRef used = 1;
        show(c, [&](msgFrm& f) {
            used = f.mBackColor;
            click(f, 1);
        });
        QCOMPARE(used, RGB(255, 255, 204));
    }

    void iconsTakeTheBoxColourWhereTheStripHasItsKey()
    {
        // A strip whose picture 3 is all key colour but one red pixel, and
        // whose picture 12 is a dark green square.
        QImage strip(192, 16, QImage::Format_RGB32);
        strip.fill(toArgb(msgbox::kStripKey));
        strip.setPixel(32 + 5, 5, toArgb(RGB(200, 0, 0)));
        for (int y = 0; y < 16; ++y)
            for (int x = 176; x < 192; ++x)
                strip.setPixel(x, y, toArgb((x == 176 || y == 0) ? RGB(0, 153, 0) : RGB(255, 255, 255)));

        QWidget host;
        PictureBox box(&host, ScaleMode::Twips, true, true);
        box.setPicture(Picture::fromImage(strip));
        ImageBox target(&host);
        const ColorRef yellow = RGB(255, 255, 204);
        const int tx = qRound(twipsPerPixelX()), ty = qRound(twipsPerPixelY());

        msgbox::DrawStripIcon(target, 3, 16, yellow, box, tx, ty);
        const QImage icon = target.picture().image();
        QCOMPARE(icon.size(), QSize(16, 16));
        QCOMPARE(fromArgb(icon.pixel(0, 0)), yellow);
        QCOMPARE(fromArgb(icon.pixel(5, 5)), RGB(200, 0, 0));

        msgbox::DrawStripIcon(target, 12, 16, yellow, box, tx, ty);
        const QImage twelve = target.picture().image();
        QCOMPARE(fromArgb(twelve.pixel(0, 8)), RGB(0, 153, 0));
        QCOMPARE(fromArgb(twelve.pixel(8, 8)), RGB(255, 255, 255));
        msgbox::DrawStripIcon(target, 12, 16, yellow, box, tx, ty);
        QCOMPARE(target.picture().image(), twelve);
    }

    // Presses `buttons` in order on the box, moves the pointer by (40, 30)
    // pixels with them held and releases them in reverse order. The box
    // follows the left button alone.
    void dragOnlyWithTheLeftButtonAlone_data()
    {
        QTest::addColumn<QList<Qt::MouseButton>>("buttons");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << QList<Qt::MouseButton>{Qt::LeftButton} << true;
        QTest::newRow("right") << QList<Qt::MouseButton>{Qt::RightButton} << false;
        QTest::newRow("left while right held") << QList<Qt::MouseButton>{Qt::RightButton, Qt::LeftButton} << false;
    }

    void dragOnlyWithTheLeftButtonAlone()
    {
        QFETCH(QList<Qt::MouseButton>, buttons);
        QFETCH(bool, moves);
        const QPoint travel(40, 30);
        QPoint before, after;
        QWidget* gripped = nullptr;
        bool released = false, stillShown = false;
        show(Call{}, [&](msgFrm& f) {
            QWindow* handle = f.window()->windowHandle();
            const QPoint grip(100, 25); // on the box itself, clear of its controls
            gripped = f.window()->childAt(grip);
            before = f.window()->pos();
            const QPoint start = f.window()->mapToGlobal(grip);
            QCursor::setPos(start);
            for (qsizetype i = 0; i + 1 < buttons.size(); ++i)
                QTest::mousePress(handle, buttons[i], {}, grip);
            // Runs inside the drag's loop when the last press starts a
            // drag, and right after that press otherwise.
            QTimer::singleShot(0, &f, [&, handle, start] {
                for (const QPoint step : {QPoint(1, 1), travel}) {
                    QCursor::setPos(start + step);
                    QTest::mouseMove(handle, handle->mapFromGlobal(start + step));
                }
                for (auto b = buttons.crbegin(); b != buttons.crend(); ++b)
                    QTest::mouseRelease(handle, *b, {}, handle->mapFromGlobal(start + travel));
                released = true;
            });
            QTest::mousePress(handle, buttons.last(), {}, grip);
            (void)QTest::qWaitFor([&] { return released; }, 5000);
            after = f.window()->pos();
            stillShown = f.isLoaded() && f.window()->isVisible();
            click(f, 1);
        });
        QCOMPARE(gripped, nullptr);
        QVERIFY(released);
        QVERIFY(stillShown);
        QCOMPARE(after, moves ? before + travel : before);
    }
};

QTEST_MAIN(MsgBoxTest)
#include "msgbox_test.moc"
