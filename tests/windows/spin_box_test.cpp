#include "windows/spin_box.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using app::SpinBox;

namespace {

// A window with the box and a second control to take the focus from it.
struct Window {
    Window(int minimum, int maximum, int maxLength, int value)
        : Box(new SpinBox(minimum, maximum, maxLength)), Other(new QLineEdit)
    {
        auto* layout = new QVBoxLayout(&Widget);
        layout->addWidget(Box);
        layout->addWidget(Other);
        Box->setValue(value);
        Widget.show();
        Widget.activateWindow();
    }
    // Replaces the whole text as the user would: select it all, delete it and type.
    void Type(const QString& text)
    {
        Box->setFocus();
        Box->selectAll();
        QTest::keyClick(Box, Qt::Key_Backspace);
        QTest::keyClicks(Box, text);
    }
    void LeaveBox() { Other->setFocus(); }

    QWidget Widget;
    SpinBox* Box;
    QLineEdit* Other;
};

QList<int> Values(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy) values << arguments.first().toInt();
    return values;
}

}  // namespace

class SpinBoxTest : public QObject {
    Q_OBJECT

private slots:
    void typedTexts_data();
    void typedTexts();
    void arrowsStopAtTheBounds();
    void settingAValueClampsIt();
    void lettersAndExtraDigitsAreRefused();
};

// A number within the range becomes the value as it is typed; any other text leaves the
// value alone until the focus leaves, when a number outside the range is clamped and
// anything else gives way to the value again. Typing 2028 over 2024 thus changes the year
// once, and never to 2, 20 or 202.
void SpinBoxTest::typedTexts_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("whileTyping");  // the values emitted before the focus leaves
    QTest::addColumn<int>("afterwards");

    QTest::newRow("year 2028 over 2024") << 1800 << 9999 << 4 << 2024 << "2028" << QList<int>{2028} << 2028;
    QTest::newRow("year 1500") << 1800 << 9999 << 4 << 2024 << "1500" << QList<int>{} << 1800;
    QTest::newRow("year emptied") << 1800 << 9999 << 4 << 2024 << "" << QList<int>{} << 2024;
    QTest::newRow("time zone 15") << -12 << 12 << 3 << 1 << "15" << QList<int>{} << 12;
    QTest::newRow("time zone -15") << -12 << 12 << 3 << 1 << "-15" << QList<int>{-1} << -12;
    QTest::newRow("time zone lone minus") << -12 << 12 << 3 << 1 << "-" << QList<int>{} << 1;
    QTest::newRow("month 13") << 1 << 12 << 2 << 5 << "13" << QList<int>{1} << 12;
}

void SpinBoxTest::typedTexts()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, maxLength);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(QList<int>, whileTyping);
    QFETCH(int, afterwards);

    Window window(minimum, maximum, maxLength, start);
    QVERIFY(QTest::qWaitForWindowActive(&window.Widget));
    QSignalSpy changes(window.Box, &QSpinBox::valueChanged);
    window.Type(typed);
    QCOMPARE(Values(changes), whileTyping);
    QCOMPARE(window.Box->value(), whileTyping.isEmpty() ? start : whileTyping.last());

    window.LeaveBox();
    QVERIFY(!window.Box->hasFocus());
    QCOMPARE(window.Box->value(), afterwards);
    QCOMPARE(window.Box->text(), QString::number(afterwards));
}

void SpinBoxTest::arrowsStopAtTheBounds()
{
    Window window(1800, 9999, 4, 9998);
    QSignalSpy changes(window.Box, &QSpinBox::valueChanged);
    QTest::keyClick(window.Box, Qt::Key_Up);
    QTest::keyClick(window.Box, Qt::Key_Up);
    window.Box->setValue(1801);
    QTest::keyClick(window.Box, Qt::Key_Down);
    QTest::keyClick(window.Box, Qt::Key_Down);
    QCOMPARE(Values(changes), (QList<int>{9999, 1801, 1800}));
}

void SpinBoxTest::settingAValueClampsIt()
{
    Window window(-12, 12, 3, 1);
    QSignalSpy changes(window.Box, &QSpinBox::valueChanged);
    window.Box->setValue(20);
    window.Box->setValue(20);
    window.Box->setValue(-30);
    QCOMPARE(Values(changes), (QList<int>{12, -12}));
    QCOMPARE(window.Box->text(), QStringLiteral("-12"));
}

void SpinBoxTest::lettersAndExtraDigitsAreRefused()
{
    Window window(1800, 9999, 4, 2024);
    QVERIFY(QTest::qWaitForWindowActive(&window.Widget));
    window.Type(QStringLiteral("19h995"));
    QCOMPARE(window.Box->text(), QStringLiteral("1999"));
    QCOMPARE(window.Box->value(), 1999);
}

QTEST_MAIN(SpinBoxTest)
#include "spin_box_test.moc"
