#include "ShellFixture.h"
#include "TestMain.h"
#include "screens/DesktopColours.h"

#include <QLabel>
#include <QLineEdit>

#ifndef Q_OS_WIN
#include "screens/ContrastPreference.h"

#include <QDBusVariant>
#endif

using desktop_colours::FrameColours;
using desktop_colours::Scheme;

Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(FrameColours)

namespace {

const QColor kPageGround(0x12, 0x34, 0x56);
const QColor kMenuGround(0x65, 0x43, 0x21);

Scheme highContrastScheme()
{
    return {true, kPageGround, kMenuGround, Qt::white, Qt::yellow, Qt::black};
}

// The colour that a widget paints at a point of its own.
QColor paintedAt(QWidget *widget, QPoint point)
{
    return widget->grab().toImage().pixelColor(point);
}

const QColor kBlack(Qt::black);
const QColor kWhite(Qt::white);
const QColor kYellow(Qt::yellow);
const QColor kFace(0xF0, 0xF0, 0xF0);
const QColor kClassicFace(0xD4, 0xD0, 0xC8);
const QColor kNavyGround(0, 0, 0x80);
const QColor kDarkFace(0x31, 0x36, 0x3B);
const QColor kLightText(0xEF, 0xF0, 0xF1);

// Six desktops: the scheme that the program reads, the face colour that the
// toolkit takes for its windows (system colour 15), and the frame colours
// that the scheme gives.
struct Desktop {
    const char *name;
    Scheme scheme;
    QColor face;
    FrameColours frame;
};

const Desktop kDesktops[] = {
    // Today's light theme: dark title-bar text must not paint the page black.
    {"light theme", {false, kBlack, kFace, kBlack, kBlack, kFace}, kFace, {kWhite, kFace}},
    {"classic scheme",
     {false, kWhite, kClassicFace, kBlack, kBlack, kClassicFace},
     kClassicFace,
     {kWhite, kClassicFace}},
    // A dark theme that is no high-contrast one (Breeze Dark's colours): a
    // text keeps its own colour where it stays readable on the dark face.
    {"dark theme",
     {false, kWhite, kDarkFace, kLightText, kLightText, kDarkFace},
     kDarkFace,
     {kWhite, kDarkFace}},
    {"high contrast black",
     {true, kYellow, kBlack, kWhite, kWhite, kBlack},
     kBlack,
     {kYellow, kBlack}},
    {"high contrast white",
     {true, kBlack, kWhite, kBlack, kBlack, kWhite},
     kWhite,
     {kBlack, kWhite}},
    // Each ground with a text colour of its own: the credit lines take the
    // menu's, the other texts the window's.
    {"high contrast, menu text of its own",
     {true, kYellow, kNavyGround, kWhite, kYellow, kBlack},
     kBlack,
     {kYellow, kNavyGround}},
};

bool darkGround(const Scheme &scheme)
{
    return scheme.windowText.lightnessF() > scheme.face.lightnessF();
}

Scheme shownScheme;

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), by their relative luminance as the accessibility guidelines
// define it.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text of the shown screen, the colour it should have outside high
// contrast, and the ground it stands on.
struct Text {
    const char *label;
    QColor own;
    desktop_colours::Ground ground = desktop_colours::Ground::Face;
};

const QColor kDarkRed = QColor(0x80, 0, 0);
const QColor kBlue = QColor(0, 0, 0xFF);
const QColor kRed = QColor(0xFF, 0, 0);
const QColor kStrongRed = QColor(0xC0, 0, 0);
const QColor kNavy = QColor(0, 0, 0x80);

// Each text of the shown screen painted in its colour, readable on its
// ground where the scheme is a high-contrast one; one line a text for the
// table of contrasts.
void checkTexts(const Desktop &desktop, const char *state, std::initializer_list<Text> texts)
{
    for (const Text &text : texts) {
        auto *label = user::control<QLabel>(text.label);
        QVERIFY2(!label->text().isEmpty(), text.label);
        const bool onMenu = text.ground == desktop_colours::Ground::Menu;
        const QColor schemeText = onMenu ? desktop.scheme.menuText : desktop.scheme.windowText;
        const QColor schemeGround = onMenu ? desktop.frame.credit : desktop.face;
        QColor expected = text.own.isValid() ? text.own : desktop.scheme.windowText;
        if (desktop.scheme.highContrast
            || (darkGround(desktop.scheme) && contrast(expected, schemeGround) < 4.5))
            expected = schemeText;
        const QImage painted = label->grab().toImage();
        const QColor ground = painted.pixelColor(1, painted.height() - 2);
        QCOMPARE(ground, onMenu ? desktop.frame.credit : desktop.face);
        // The text painted in that colour: its strokes' inner pixels have it.
        const QRgb ink = expected.rgb();
        bool inked = false;
        for (int y = 0; y < painted.height() && !inked; ++y)
            for (int x = 0; x < painted.width() && !inked; ++x)
                inked = painted.pixel(x, y) == ink;
        QVERIFY2(inked, qPrintable(QStringLiteral("%1 has no pixel of %2")
                                       .arg(QLatin1String(text.label), expected.name())));
        const double ratio = contrast(expected, ground);
        qInfo().noquote() << QStringLiteral("%1 | %2 %3 | %4 on %5 | %6 : 1")
                                 .arg(QLatin1String(desktop.name), QLatin1String(state),
                                      QLatin1String(text.label), expected.name(), ground.name())
                                 .arg(ratio, 0, 'f', 1);
        if (desktop.scheme.highContrast || darkGround(desktop.scheme))
            QVERIFY2(ratio >= 4.5, text.label);
    }
}

} // namespace

class DesktopColoursTest : public QObject {
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void screensPaintTheSchemeColours();
    void everyTextReadable_data();
    void everyTextReadable();
    void highContrastPalette_data();
    void highContrastPalette();
    void switchWhileShown();
#ifndef Q_OS_WIN
    void portalSettings_data();
    void portalSettings();
#endif
};

void DesktopColoursTest::rule_data()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<FrameColours>("expected");
    for (const Desktop &desktop : kDesktops)
        QTest::newRow(desktop.name) << desktop.scheme << desktop.frame;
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

void DesktopColoursTest::everyTextReadable_data()
{
    QTest::addColumn<int>("desktop");
    for (int i = 0; i < int(std::size(kDesktops)); ++i)
        QTest::newRow(kDesktops[i].name) << i;
}

// Every text of the three screens, in each state in which it has its own
// colour: outside high contrast in the colours it always had, under high
// contrast in the scheme's text colours.
void DesktopColoursTest::everyTextReadable()
{
    QFETCH(int, desktop);
    const Desktop &d = kDesktops[desktop];
    shownScheme = d.scheme;
    const desktop_colours::Source previous = desktop_colours::setSource([] { return shownScheme; });
    // The toolkit's palette as the Windows platform makes it from the scheme.
    const QPalette toolkit = QApplication::palette();
    QPalette palette = toolkit;
    palette.setColor(QPalette::Window, d.face);
    palette.setColor(QPalette::WindowText, d.scheme.windowText);
    QApplication::setPalette(palette);
    const QColor text; // the window text colour of the scheme
    const auto menu = desktop_colours::Ground::Menu;
    {
        ShellFixture f;
        user::press(Qt::Key_Return); // I Agree
        QVERIFY(user::waitForActiveScreen());
        user::press(Qt::Key_Return); // the first question
        user::type(QStringLiteral("40"));
        user::press(Qt::Key_Return);
        checkTexts(d, "right answer",
                   {{"lblQuestion", text},
                    {"lblResponse2", kBlue},
                    {"lblCorrect", kDarkRed},
                    {"lblPercent", kDarkRed},
                    {"lblMain1", kNavy, menu},
                    {"Label2", kNavy, menu}});
        user::press(Qt::Key_Return); // the second question
        user::type(QStringLiteral("0"));
        user::press(Qt::Key_Return);
        checkTexts(d, "wrong answer",
                   {{"lblResponse2", kRed}, {"lblResponse", kRed}, {"lblRef", kBlue}});
        user::skipQuestions(33);
        user::press(Qt::Key_Return); // the end
        QVERIFY(user::waitForActiveScreen());
        QCOMPARE(user::screenName(), "frmKOREnd");
        checkTexts(d, "completion",
                   {{"Label3", text},
                    {"lblPercent", kStrongRed},
                    {"Label4", text},
                    {"lblMain1", kNavy, menu},
                    {"Label2", kNavy, menu}});
    }
    QApplication::setPalette(toolkit);
    desktop_colours::setSource(previous);
}

void DesktopColoursTest::highContrastPalette_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("highContrast");
    QTest::newRow("Qt's own") << kBlack << QColor(0xEF, 0xEF, 0xEF) << false;
    QTest::newRow("Windows' light") << kBlack << kFace << false;
    QTest::newRow("Breeze") << QColor(0x23, 0x26, 0x27) << QColor(0xEF, 0xF0, 0xF1) << false;
    QTest::newRow("Breeze Dark") << kLightText << kDarkFace << false;
    QTest::newRow("white on black") << kWhite << kBlack << true;
    QTest::newRow("black on white") << kBlack << kWhite << true;
    QTest::newRow("yellow on black") << kYellow << kBlack << true;
}

void DesktopColoursTest::highContrastPalette()
{
    QFETCH(QColor, text);
    QFETCH(QColor, window);
    QFETCH(bool, highContrast);
    QPalette palette;
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, window);
    QCOMPARE(desktop_colours::isHighContrast(palette), highContrast);
}

// A scheme that changes while a screen is shown reaches it at once, when the
// toolkit's palette changes, and leaves it again.
void DesktopColoursTest::switchWhileShown()
{
    shownScheme = kDesktops[0].scheme;
    const desktop_colours::Source previous = desktop_colours::setSource([] { return shownScheme; });
    const QPalette toolkit = QApplication::palette();
    {
        QuizFixture f(1);
        user::type(QStringLiteral("0"));
        user::press(Qt::Key_Return);
        auto *verdict = user::control<QLabel>("lblResponse2");
        auto *box = user::control<QLineEdit>("txtAnswer");
        const auto textColour = [](QWidget *w) { return w->palette().color(QPalette::WindowText); };
        // The box's outermost pixel halfway down, where its outline runs.
        const auto outline = [box] {
            const QImage painted = box->grab().toImage();
            return painted.pixelColor(0, painted.height() / 2);
        };
        QCOMPARE(textColour(verdict), kRed);
        QCOMPARE_NE(outline(), kWhite);

        shownScheme = highContrastScheme();
        QPalette palette = toolkit;
        palette.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(palette);
        QCOMPARE(textColour(verdict), kWhite);
        QCOMPARE(textColour(user::control("lblMain1")), kYellow);
        QCOMPARE(paintedAt(user::control("Label1"), {2, 2}), kPageGround);
#ifndef Q_OS_WIN
        QCOMPARE(outline(), kWhite);
#endif

        shownScheme = kDesktops[0].scheme;
        QApplication::setPalette(toolkit);
        QCOMPARE(textColour(verdict), kRed);
        QCOMPARE(paintedAt(user::control("Label1"), {2, 2}), kWhite);
        QCOMPARE_NE(outline(), kWhite);
    }
    desktop_colours::setSource(previous);
}

#ifndef Q_OS_WIN
void DesktopColoursTest::portalSettings_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("highContrast");
    const QString appearance = QStringLiteral("org.freedesktop.appearance");
    const QString contrast = QStringLiteral("contrast");
    const QString gnome = QStringLiteral("org.gnome.desktop.a11y.interface");
    const QString gnomeKey = QStringLiteral("high-contrast");
    const auto wrapped = [](const QVariant &v) { return QVariant::fromValue(QDBusVariant(v)); };
    QTest::newRow("contrast high") << appearance << contrast << QVariant(1u) << true;
    QTest::newRow("contrast as Read gives it")
        << appearance << contrast << wrapped(wrapped(1u)) << true;
    QTest::newRow("no preference") << appearance << contrast << QVariant(0u) << false;
    QTest::newRow("contrast unknown") << appearance << contrast << QVariant(2u) << false;
    QTest::newRow("contrast signed") << appearance << contrast << QVariant(1) << false;
    QTest::newRow("contrast a string") << appearance << contrast << QVariant("1") << false;
    QTest::newRow("GNOME's switch on") << gnome << gnomeKey << wrapped(wrapped(true)) << true;
    QTest::newRow("GNOME's switch off") << gnome << gnomeKey << QVariant(false) << false;
    QTest::newRow("GNOME's switch a string") << gnome << gnomeKey << QVariant("true") << false;
    QTest::newRow("GNOME's switch a number") << gnome << gnomeKey << QVariant(1u) << false;
    QTest::newRow("nothing") << gnome << gnomeKey << QVariant() << false;
}

void DesktopColoursTest::portalSettings()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, highContrast);
    const auto setting = contrast_preference::settingNamed(group, key);
    QVERIFY(setting);
    QCOMPARE(contrast_preference::asksForHighContrast(*setting, value), highContrast);
    // Another key of the same groups is none of the two settings.
    QVERIFY(!contrast_preference::settingNamed(group, QStringLiteral("color-scheme")));
    QVERIFY(!contrast_preference::settingNamed(key, group));
}
#endif

KOR_TEST_MAIN(DesktopColoursTest)
#include "test_desktop_colours.moc"
