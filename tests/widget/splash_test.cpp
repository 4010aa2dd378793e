#include "frmSplash.h"
#include "mdlMain.h"

#include <QTest>

#include <vector>

class SplashTest : public QObject {
    Q_OBJECT

private slots:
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
