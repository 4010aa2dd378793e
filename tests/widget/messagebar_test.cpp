// The message bar: its choices answer only a click or their access key, and
// never take the keyboard from where the user types.

#include "widgets/messagebar/MessageBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using widgets::MessageBar;

class MessageBarTest : public QObject {
    Q_OBJECT
private slots:
    void answersOnlyAClickOrAnAccessKey();
    void showReplacesTheNote();
};

void MessageBarTest::answersOnlyAClickOrAnAccessKey()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new MessageBar(&window);
    auto* typing = new QLineEdit(&window);
    layout->addWidget(bar);
    layout->addWidget(typing);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(bar->isHidden());
    bar->Show(QStringLiteral("A note"), {QStringLiteral("&Yes"), QStringLiteral("&Later")});
    typing->setFocus();
    QSignalSpy chosen(bar, &MessageBar::ButtonClick);

    // Keys typed where the user writes stay there, Space and Enter included.
    QTest::keyClicks(typing, QStringLiteral("yes later "));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Tab})
        QTest::keyClick(typing, key);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typing));

    // A click answers and leaves the keyboard where it was.
    QTest::mouseClick(bar->Choice(1), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typing));

    // So does the access key, after the button shows pressed for a moment.
    QTest::keyClick(typing, Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(1).at(0).toInt(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typing));

    // A hidden bar answers nothing: the key does not even press the button
    // down (an access key does so at once, and clicks a moment later).
    bar->hide();
    QTest::keyClick(typing, Qt::Key_Y, Qt::AltModifier);
    QVERIFY(!bar->Choice(0)->isDown());
    bar->show();
    QTest::keyClick(typing, Qt::Key_Y, Qt::AltModifier);
    QVERIFY(bar->Choice(0)->isDown());
    QTRY_COMPARE(chosen.count(), 3);
}

void MessageBarTest::showReplacesTheNote()
{
    QWidget window;
    auto* bar = new MessageBar(&window);
    bar->Show(QStringLiteral("First"), {QStringLiteral("&A"), QStringLiteral("&B"), QStringLiteral("&C")});
    bar->Show(QStringLiteral("Second"), {QStringLiteral("&D")});
    QCOMPARE(bar->Text(), QStringLiteral("Second"));
    QCOMPARE(bar->Choices(), QStringList{QStringLiteral("&D")});
    QVERIFY(bar->Choice(0));
    QVERIFY(!bar->Choice(1));
    QVERIFY(!bar->Choice(-1));
    int shown = 0;
    for (const QAbstractButton* b : bar->findChildren<QAbstractButton*>())
        shown += b->isHidden() ? 0 : 1;
    QCOMPARE(shown, 1);
    QCOMPARE(bar->Choice(0)->text(), QStringLiteral("&D"));
}

QTEST_MAIN(MessageBarTest)
#include "messagebar_test.moc"
