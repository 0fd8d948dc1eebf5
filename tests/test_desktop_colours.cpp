#include "ShellFixture.h"
#include "TestMain.h"
#include "screens/DesktopColours.h"

#include <QLabel>

using desktop_colours::FrameColours;
using desktop_colours::Scheme;

Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(FrameColours)

namespace {

const QColor kPageGround(0x12, 0x34, 0x56);
const QColor kMenuGround(0x65, 0x43, 0x21);

Scheme highContrastScheme()
{
    return {true, kPageGround, kMenuGround};
}

// The colour that a widget paints at a point of its own.
QColor paintedAt(QWidget *widget, QPoint point)
{
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

class DesktopColoursTest : public QObject {
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void screensPaintTheSchemeColours();
};

void DesktopColoursTest::rule_data()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<FrameColours>("expected");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor yellow(Qt::yellow);
    const QColor face(0xF0, 0xF0, 0xF0);
    // Today's light theme: dark title-bar text must not paint the page black.
    QTest::newRow("light theme") << Scheme{false, black, face} << FrameColours{white, face};
    QTest::newRow("classic scheme") << Scheme{false, white, white} << FrameColours{white, white};
    QTest::newRow("high contrast black")
        << Scheme{true, yellow, black} << FrameColours{yellow, black};
    QTest::newRow("high contrast white")
        << Scheme{true, black, white} << FrameColours{black, white};
}

void DesktopColoursTest::rule()
{
    QFETCH(Scheme, scheme);
    QFETCH(FrameColours, expected);
    const FrameColours colours = desktop_colours::frameColours(scheme);
    QCOMPARE(colours.page, expected.page);
    QCOMPARE(colours.credit, expected.credit);
}

// Every screen takes its page, band and credit colours from the source.
void DesktopColoursTest::screensPaintTheSchemeColours()
{
    const desktop_colours::Source desktop = desktop_colours::setSource(highContrastScheme);
    {
        ShellFixture f;
        QWidget *terms = user::screen();
        QCOMPARE(paintedAt(terms, {1, terms->height() - 2}), kPageGround);
        QCOMPARE(paintedAt(user::control("Label1"), {2, 2}), kPageGround);

        user::press(Qt::Key_Return);
        QVERIFY(user::waitForActiveScreen());
        QCOMPARE(user::screen()->objectName(), "frmKORLimit");
        QCOMPARE(paintedAt(user::control("Label1"), {2, 2}), kPageGround);
        for (const char *credit : {"lblMain1", "Label2"}) {
            QWidget *label = user::control(credit);
            QCOMPARE(paintedAt(label, {1, label->height() - 2}), kMenuGround);
        }
    }
    desktop_colours::setSource(desktop);
}

KOR_TEST_MAIN(DesktopColoursTest)
#include "test_desktop_colours.moc"
