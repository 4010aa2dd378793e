#include "assets/AssetIndex.h"
#include "platform/window/Backdrop.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/forms/FormWindow.h"
#include "platform/graphics/Picture.h"
#include "app/frmSplash.h"
#include "app/mdlMain.h"

#include <QApplication>
#include <QTest>

#include <functional>

#include <vector>

// Calls `seen` with the splash's window as it is first shown.
class OnShow : public QObject {
public:
    explicit OnShow(std::function<void(platform::FormWindow&)> seen) : m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && m_seen)
            if (auto* w = qobject_cast<platform::FormWindow*>(o); w && w->objectName() == QLatin1String("frmSplash")) {
                m_seen(*w);
                m_seen = nullptr;
            }
        return false;
    }

private:
    std::function<void(platform::FormWindow&)> m_seen;
};

class SplashTest : public QObject {
    Q_OBJECT

private slots:
    // Where the desktop cannot be copied from the screen, the splash reads
    // nothing from it: with a compositor it appears fully see-through and
    // the reveal makes its cells opaque; without one (XWayland) it appears
    // with its whole picture rather than black.
    void appearsWithoutReadingTheScreen_data()
    {
        QTest::addColumn<int>("backdrop");
        QTest::newRow("translucent") << int(platform::Backdrop::Translucent);
        QTest::newRow("opaque") << int(platform::Backdrop::Opaque);
    }

    void appearsWithoutReadingTheScreen()
    {
        QFETCH(int, backdrop);
        int reads = 0;
        platform::DeviceContext::setScreenReader([&reads](const QRect& area) {
            ++reads;
            return QImage(area.size(), QImage::Format_RGB32);
        });
        platform::setBackdropForTests(platform::Backdrop(backdrop));
        QImage shown;
        bool translucent = false;
        OnShow watch([&](platform::FormWindow& w) {
            shown = w.image().image().copy();
            translucent = w.testAttribute(Qt::WA_TranslucentBackground);
        });
        bool next = false;
        app::frmSplash splash([&next] { next = true; });
        splash.Load();
        platform::setBackdropForTests(std::nullopt);
        platform::DeviceContext::setScreenReader({});

        QVERIFY(next);
        QCOMPARE(reads, 0);
        QVERIFY(!shown.isNull());
        const QImage picture = platform::Picture::fromFile(assets::bytes(u"splash")).image().convertToFormat(
            QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(460, 297));
        if (backdrop == int(platform::Backdrop::Translucent)) {
            QVERIFY(translucent);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    QVERIFY2(qAlpha(shown.pixel(x, y)) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        } else {
            QVERIFY(!translucent);
            QCOMPARE(shown.convertToFormat(QImage::Format_RGB32).copy(picture.rect()), picture);
        }
    }

    void revealCopiesEveryPixelOfAnEvenWidthPictureOnce_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("neverCopied");
        QTest::newRow("the splash picture, 460 x 297") << 460 << 297 << 0;
        QTest::newRow("even width, even height") << 8 << 6 << 0;
        // With an odd width the pixels whose row parity differs from their
        // column parity are never copied: half of them.
        QTest::newRow("odd width") << 5 << 4 << 10;
    }

    void revealCopiesEveryPixelOfAnEvenWidthPictureOnce()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, neverCopied);
        std::vector<int> copies(size_t(width * height), 0);
        int columns = 0;
        app::frmSplash::Reveal(
            width, [height] { return height; },
            [&](int x, int y) {
                if (x >= 0 && y >= 0 && x < width && y < height)
                    ++copies[size_t(y * width + x)];
            },
            [&] { return ++columns > 0; });
        QCOMPARE(columns, width + 1); // 0 to W inclusive
        int never = 0;
        for (int c : copies) {
            if (width % 2 == 0)
                QVERIFY(c == 1);
            never += c == 0;
        }
        QCOMPARE(never, neverCopied);
    }

    void isEven()
    {
        for (double n : {0.0, 460.0, -4.0, 2.0})
            QVERIFY2(app::IsEven(n), qPrintable(QString::number(n)));
        for (double n : {7.0, -3.0, 1.0, 459.0})
            QVERIFY2(!app::IsEven(n), qPrintable(QString::number(n)));
    }

    void pauseWithTheStartupDelayReadsTheTickOnceMore()
    {
        static int reads;
        static std::int32_t now;
        reads = 0;
        now = 1000;
        app::Pause(-1e101, [] { ++reads; return now; });
        QCOMPARE(reads, 2); // the start, then one check

        // Delay 0 returns as soon as the tick count moves past the start.
        reads = 0;
        app::Pause(0, [] {
            ++reads;
            if (reads > 3)
                ++now;
            return now;
        });
        QCOMPARE(reads, 4); // start, two checks at 1000, the check that sees 1001
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
