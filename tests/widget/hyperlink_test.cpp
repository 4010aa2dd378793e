// The hyperlink label: what it opens (exactly its address, and only web
// addresses), how it shows hovering, and its stored settings.

#include "platform/FailurePolicy.h"
#include "platform/hyperlink/Hyperlink.h"
#include "platform/forms/PropertyBag.h"
#include "platform/window/Screen.h"
#include "platform/hyperlink/WebAddress.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QImage>
#include <QTest>

#include <cmath>
#include <QUrl>

using platform::Hyperlink;
using platform::PropertyBag;
using platform::RGB;

// Stands in for the user's browser: remembers every address handed to it.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class HyperlinkTest : public QObject {
    Q_OBJECT

    Browser m_browser;
    QStringList m_reports;

    static constexpr platform::ColorRef kFore = RGB(0, 0, 255);
    static constexpr platform::ColorRef kBack = RGB(252, 194, 252);
    static constexpr platform::ColorRef kHover = RGB(248, 125, 251);

    static PropertyBag bag(const QString& caption, const QString& url, bool withHover = true)
    {
        QFont f(QStringLiteral("Verdana"));
        f.setPointSizeF(12);
        f.setUnderline(true);
        PropertyBag b;
        b.WriteProperty("caption", caption);
        b.WriteProperty("url", url);
        b.WriteProperty("font", f);
        b.WriteProperty("forecolor", uint(kFore));
        b.WriteProperty("backcolor", uint(kBack));
        if (withHover)
            b.WriteProperty("hovercolour", uint(kHover));
        return b;
    }

    // A shown link of 200 x 24 pixels with the given settings.
    static std::unique_ptr<QWidget> shownLink(const PropertyBag& b, Hyperlink** out)
    {
        auto host = std::make_unique<QWidget>();
        host->resize(240, 60);
        auto* link = new Hyperlink(host.get());
        link->setGeometry(10, 10, 200, 24);
        link->ReadProperties(b);
        host->show();
        *out = link;
        return host;
    }

    // Pixels of the link's picture that are (nearly) this colour.
    static int pixelsOf(Hyperlink* link, platform::ColorRef c)
    {
        const QImage img = link->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor want = platform::toQColor(c);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor got(img.pixel(x, y));
                n += std::abs(got.red() - want.red()) + std::abs(got.green() - want.green())
                         + std::abs(got.blue() - want.blue()) <= 6;
            }
        return n;
    }

private slots:
    void initTestCase()
    {
        platform::installFontSubstitutes();
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto", "ftp", "data"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_browser, "open");
        platform::setFailureReporter([this](QWidget*, const QString& message) { m_reports << message; });
    }

    void cleanupTestCase()
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto", "ftp", "data"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        platform::setFailureReporter({});
    }

    void init()
    {
        m_browser.opened.clear();
        m_reports.clear();
    }

    void opensExactlyItsAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("how");
        const QString give = QStringLiteral("https://www.example.org/give/?fund=research&amount=25#form");
        for (const char* how : {"click", "enter", "return", "space"}) {
            QTest::addRow("https %s", how) << give << QString::fromLatin1(how);
            QTest::addRow("http %s", how) << QStringLiteral("http://example.com/a%20b/") << QString::fromLatin1(how);
        }
    }

    void opensExactlyItsAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, how);
        Hyperlink* link = nullptr;
        auto host = shownLink(bag("Make A Wish", address), &link);
        if (how == "click") {
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 10));
        } else {
            link->setFocus();
            QTRY_VERIFY(link->hasFocus());
            const Qt::Key key = how == "enter" ? Qt::Key_Enter : how == "return" ? Qt::Key_Return : Qt::Key_Space;
            QTest::keyClick(link, key);
        }
        QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(address)});
        QCOMPARE(m_browser.opened.first().toString(QUrl::FullyEncoded), QUrl(address).toString(QUrl::FullyEncoded));
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
    }

    void gesturesThatAreNoClickOpenNothing()
    {
        Hyperlink* link = nullptr;
        auto host = shownLink(bag("Breast Cancer Donations", "https://www.example.org/"), &link);
        // pressed on the link, released beside it
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(250, 10));
        // the right button
        QTest::mouseClick(link, Qt::RightButton, {}, QPoint(20, 10));
        // another key
        link->setFocus();
        QTest::keyClick(link, Qt::Key_A);
        QVERIFY(m_browser.opened.isEmpty());
        QVERIFY(m_reports.isEmpty());
    }

    void refusesWhatIsNotAWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("mail") << "mailto:someone@example.org";
        QTest::newRow("ftp") << "ftp://ftp.example.org/pub/";
        QTest::newRow("data") << "data:text/html,<b>hi</b>";
        QTest::newRow("no host") << "https://";
        QTest::newRow("no scheme") << "www.example.org";
        QTest::newRow("a path") << "/usr/bin/xterm";
        QTest::newRow("empty") << "";
    }

    void refusesWhatIsNotAWebAddress()
    {
        QFETCH(QString, address);
        Hyperlink* link = nullptr;
        auto host = shownLink(bag("Sneaky", address), &link);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY2(m_browser.opened.isEmpty(), qPrintable(m_browser.opened.value(0).toString()));
        QCOMPARE(m_reports.size(), 1); // the user is told, in words that name the address
        QVERIFY(m_reports.first().contains(address));
        QVERIFY(m_reports.first().contains("not a web address"));
        QVERIFY(!platform::isWebAddress(address));
    }

    void showsTheHoverColourWhileThePointerIsOver()
    {
        Hyperlink* link = nullptr;
        auto host = shownLink(bag("Breast Cancer Donations", "https://www.example.org/"), &link);
        QVERIFY(pixelsOf(link, kFore) > 20);
        QCOMPARE(pixelsOf(link, kHover), 0);
        QVERIFY(pixelsOf(link, kBack) > 1000);

        QEnterEvent enter(QPointF(20, 10), QPointF(30, 20), link->mapToGlobal(QPointF(20, 10)));
        QCoreApplication::sendEvent(link, &enter);
        QVERIFY(link->hovering());
        QVERIFY(pixelsOf(link, kHover) > 20);
        QCOMPARE(pixelsOf(link, kFore), 0);

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QVERIFY(!link->hovering());
        QVERIFY(pixelsOf(link, kFore) > 20);
        QCOMPARE(pixelsOf(link, kHover), 0);
    }

    // The focus mark shows as soon as the link has the focus (given by the
    // program as its window opens, not only by Tab), and stands out from
    // the background by at least 3:1 on the pages' backgrounds.
    void focusMarkShowsAtOnceAndStandsOut_data()
    {
        QTest::addColumn<uint>("back");
        QTest::newRow("donation page pink") << uint(kBack);
        QTest::newRow("credits grey") << uint(RGB(224, 224, 224));
        QTest::newRow("dark") << uint(RGB(20, 30, 60));
    }

    void focusMarkShowsAtOnceAndStandsOut()
    {
        QFETCH(uint, back);
        PropertyBag b = bag("Make A Wish", "https://www.example.org/");
        b.WriteProperty("backcolor", back);
        Hyperlink* link = nullptr;
        auto host = shownLink(b, &link);
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        const QColor mark = Hyperlink::focusMarkColour(platform::toQColor(back));
        auto luminance = [](const QColor& c) {
            auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
        };
        const double l1 = luminance(mark), l2 = luminance(platform::toQColor(back));
        QVERIFY2((std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05) >= 3.0, qPrintable(mark.name()));
        auto markPixels = [&] {
            const QImage img = link->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int n = 0;
            for (int x = 0; x < img.width(); ++x)
                n += QColor(img.pixel(x, 1)) == mark;
            return n;
        };
        link->clearFocus();
        QTRY_VERIFY(!link->hasFocus());
        QCOMPARE(markPixels(), 0);
        host->activateWindow();
        link->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(link->hasFocus());
        QVERIFY2(markPixels() > 40, "no focus mark along the link's top");
    }

    void withoutAStoredHoverColourTheDefaultShows()
    {
        Hyperlink* link = nullptr;
        auto host = shownLink(bag("Borderless Skinned Forms ", "https://www.example.org/", false), &link);
        QCOMPARE(link->HoverColour(), Hyperlink::kDefaultHoverColour);
        QEnterEvent enter(QPointF(20, 10), QPointF(30, 20), link->mapToGlobal(QPointF(20, 10)));
        QCoreApplication::sendEvent(link, &enter);
        QVERIFY(pixelsOf(link, Hyperlink::kDefaultHoverColour) > 20);
    }

    void storedSettingsAreReadAndWrittenBack()
    {
        Hyperlink* link = nullptr;
        auto host = shownLink(bag("glowing glass buttons", "https://www.example.org/glass"), &link);
        QCOMPARE(link->Caption(), QStringLiteral("glowing glass buttons"));
        QCOMPARE(link->Url(), QStringLiteral("https://www.example.org/glass"));
        QCOMPARE(link->Font().family(), QStringLiteral("Verdana"));
        QVERIFY(link->Font().underline());
        QCOMPARE(link->ForeColor(), kFore);
        QCOMPARE(link->BackColor(), kBack);
        QCOMPARE(link->HoverColour(), kHover);
        QCOMPARE(link->accessibleName(), QStringLiteral("glowing glass buttons"));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(link->focusPolicy() & Qt::TabFocus);

        PropertyBag saved;
        link->WriteProperties(saved);
        Hyperlink copy(nullptr);
        copy.ReadProperties(saved);
        QCOMPARE(copy.Caption(), link->Caption());
        QCOMPARE(copy.Url(), link->Url());
        QCOMPARE(copy.Font(), link->Font());
        QCOMPARE(copy.ForeColor(), kFore);
        QCOMPARE(copy.BackColor(), kBack);
        QCOMPARE(copy.HoverColour(), kHover);
    }
};

QTEST_MAIN(HyperlinkTest)
#include "hyperlink_test.moc"
