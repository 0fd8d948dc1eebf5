/*
 * Checks how the three screens look at load, and what they tell the pointer and a screen reader,
 * against tables written out here. The rows name a screen by number, which is cast to ScreenId;
 * the tests for them build a fresh ShellFixture, go to that screen and then look controls up by
 * object name. One layout table in twips feeds both the control test and the tooltip test. Window
 * placement and tooltips depend on the window system, so those checks wait and retry, and the
 * tooltip test runs on xcb alone.
 */
#include "ShellFixture.h"
#include "TestMain.h"
#include "screens/Frame.h"
#include "screens/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <functional>
#include <optional>

using user::control;
using user::press;

namespace {

// How a control looks at load, as the screen's table gives it.
struct Expected {
    // The object name by which the control is looked up. Names recur from screen to screen, so a
    // row is identified by screen and name together.
    const char *name;
    // The exact Qt class name, or "picture" for a QLabel that shows a pixmap.
    const char *kind;
    QString caption;
    // In twips, relative to the window; controls() turns it into pixels before comparing.
    Twips at;
    QString font; // "family pt [bold]"; empty: the toolkit's default face
    QColor text; // invalid: the desktop's standard text colour
    // Compared for labels with a caption; for other controls the value is not looked at.
    bool centred;
    QString toolTip;
};

// A default-constructed QColor is invalid, and controls() puts the palette's colour in its place.
const QColor kDefault;

// Gives a font in the table's form, such as "Times New Roman 12 bold", or an empty string for the
// default face.
QString fontOf(const QWidget &widget)
{
    const QFont f = widget.font();
    // The toolkit's default face, at its size or, where a caption would not
    // fit at that, smaller.
    const QFont standard = QApplication::font();
    // A widget without a font of its own counts as default, and so does one whose own font is the
    // default face and weight at a smaller size. A larger size or another weight is reported.
    if (!widget.testAttribute(Qt::WA_SetFont)
        || (f.family() == standard.family() && f.weight() == standard.weight()
            && f.pointSizeF() < standard.pointSizeF()))
        return {};
    // family() is the name asked for, not the face found for it, so the result does not depend on
    // the fonts installed.
    return QString("%1 %2%3").arg(f.family()).arg(f.pointSize()).arg(f.bold() ? " bold" : "");
}

// Takes a label, a button or a text box; the last cast is used unchecked, so another kind of
// widget must not be passed. A picture's label has no text and gives an empty caption.
QString captionOf(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->text();
    if (const auto *button = qobject_cast<const QPushButton *>(&widget))
        return button->text();
    return qobject_cast<const QLineEdit *>(&widget)->text();
}

// The values go in the order of the columns set up in controls_data(); a change to one needs the
// same change in the other. The QRect still holds twips.
void addRows(int screen, std::initializer_list<Expected> rows)
{
    for (const Expected &row : rows) {
        QTest::addRow("%d %s", screen, row.name)
            << screen << row.name << row.kind << row.caption
            << QRect(row.at.left, row.at.top, row.at.width, row.at.height) << row.font << row.text
            << row.centred << row.toolTip;
    }
}

// The screens' tables of controls: each screen's rows handed to add.
void layoutTable(const std::function<void(int screen, std::initializer_list<Expected> rows)> &add)
{
    // Fonts are spelled as fontOf() writes them, since the two are compared as text.
    const QString times12b = "Times New Roman 12 bold";
    const QString times9 = "Times New Roman 9";
    const QString sans12 = "MS Sans Serif 12";
    const QString times12 = "Times New Roman 12";
    const QColor navy(0, 0, 0x80);
    const QColor darkRed(0x80, 0, 0);
    const QString cockpitTip = "Aerwyn KOR5 Cockpit.";
    const QString credit = "Courtesy of www.kor-review.example";
    const QString tagline = "Resources for Aviation Professionals";
    const QString exitTip = "Press to exit program.";
    // Taken from the program's own header, so a change of wording there passes; the other tips are
    // spelled out here and have to be changed with the program.
    const QString questionTip = frame::questionTip();

    // One control a line, as the screens' tables have them.
    // clang-format off
    add(0, {
        {"cmdContinue", "QPushButton", "I Agree", {4560, 6960, 1335, 495}, {}, kDefault, false, {}},
        {"Text1", "QLineEdit", "Copyright \u00A9 2026 KOR Review Project. All rights reserved.",
         {4200, 7680, 3735, 285}, {}, kDefault, false, {}},
        {"Command1", "QPushButton", "Exit Program", {6120, 6960, 1335, 495}, {}, kDefault, false, {}},
        {"Image3", "picture", {}, {4560, 4440, 2955, 270}, {}, kDefault, false, {}},
        {"Image1", "picture", {}, {1920, 4800, 8010, 1980}, {}, kDefault, false, {}},
        {"Label1", "QLabel", {}, {0, 0, 11895, 1215}, {}, kDefault, false, {}},
        {"Image2", "picture", {}, {3360, 0, 5100, 1200}, {}, kDefault, false, {}},
        {"imgMerrow", "picture", {}, {3720, 1320, 4485, 3045}, {}, kDefault, false, cockpitTip},
    });
    // Overlaps are part of this layout: lblQuestion ends at 4680 + 855 = 5535, one pixel below the
    // top of cmdEnter at 5520. The stacking test settles which of them is in front.
    add(1, {
        {"cmdEnter", "QPushButton", "&Next Question", {5400, 5520, 1335, 492}, times9, kDefault, false,
         "Press to see the next question."},
        {"txtAnswer", "QLineEdit", {}, {5400, 6120, 1335, 492}, {}, kDefault, false, "Enter your answer here!"},
        {"cmdEnteranswer", "QPushButton", "&Enter Answer", {5400, 6720, 1335, 492}, times9, kDefault, false,
         "Press to see if your answer is correct."},
        {"cmdExit", "QPushButton", "E&xit", {1440, 7440, 1335, 492}, times9, kDefault, false, exitTip},
        {"lblQuestion", "QLabel", {}, {2280, 4680, 7335, 855}, times12b, kDefault, true, questionTip},
        {"lblResponse", "QLabel", {}, {6960, 6240, 3615, 495}, sans12, QColor(0x40, 0x40, 0x40), false, {}},
        {"lblResponse2", "QLabel", {}, {6960, 5640, 3615, 495}, sans12, kDefault, false, {}},
        {"lblRef", "QLabel", {}, {6960, 6840, 3615, 495}, sans12, QColor(Qt::blue), false, {}},
        {"lblPercent", "QLabel", {}, {240, 2880, 2535, 375}, times12b, darkRed, true, {}},
        {"lblCorrect", "QLabel", {}, {240, 2400, 2535, 375}, times12b, darkRed, true, {}},
        {"cmdTerms", "QPushButton", "Terms and Conditions", {1080, 6120, 1935, 495}, {}, kDefault, false, {}},
        {"Label1", "QLabel", {}, {0, 0, 11895, 1215}, {}, kDefault, false, {}},
        {"Image2", "picture", {}, {3360, 0, 5100, 1200}, {}, kDefault, false, {}},
        {"imgMerrow", "picture", {}, {3720, 1200, 4485, 3045}, {}, kDefault, false, cockpitTip},
        {"lblMain1", "QLabel", credit, {360, 6600, 3375, 375}, times12, navy, true, {}},
        {"Label2", "QLabel", tagline, {360, 6960, 3375, 375}, times12, navy, true, {}},
    });
    // The result line is given as it reads when no question has been answered. The empty
    // lblQuestion lies partly under Label3, and the cockpit picture starts further left than on
    // the other two screens.
    add(2, {
        {"Command4", "QPushButton", "&Start Over!", {5400, 6480, 1455, 492}, times9, kDefault, false, {}},
        {"lblQuestion", "QLabel", {}, {2280, 4680, 7335, 495}, times12b, kDefault, true, questionTip},
        {"cmdExit", "QPushButton", "E&xit", {5400, 7080, 1455, 492}, times9, kDefault, false, exitTip},
        {"Label3", "QLabel", "You have completed all of the questions.", {2520, 4800, 7335, 375}, times12b,
         kDefault, true, questionTip},
        {"Label4", "QLabel", "What would you like to do?", {2400, 5880, 7335, 495}, times12b, kDefault, true,
         questionTip},
        {"lblPercent", "QLabel", "You answered 0 percent correct!", {2280, 5280, 7575, 375}, times12b,
         QColor(0xC0, 0, 0), true, questionTip},
        {"cmdTerms", "QPushButton", "Terms and Conditions", {1080, 7080, 1935, 495}, {}, kDefault, false, {}},
        {"Label1", "QLabel", {}, {0, 0, 11895, 1215}, {}, kDefault, false, {}},
        {"Image2", "picture", {}, {3360, 0, 5100, 1200}, {}, kDefault, false, {}},
        {"imgMerrow", "picture", {}, {3360, 1200, 4485, 3045}, {}, kDefault, false, cockpitTip},
        {"lblMain1", "QLabel", credit, {360, 7560, 3375, 375}, times12, navy, true, {}},
        {"Label2", "QLabel", tagline, {360, 7920, 3375, 375}, times12, navy, true, {}},
    });
    // clang-format on
}

// The tooltip that is shown, or null.
QLabel *shownToolTip()
{
    // Qt shows a tooltip as a top-level label of its own, so it is not among the screen's
    // children.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            return qobject_cast<QLabel *>(window);
    }
    return nullptr;
}

// A point of the control that no control in front of it covers, in the
// control's coordinates, or none when it is covered whole.
std::optional<QPoint> uncoveredPoint(QWidget *control)
{
    // Starts at the centre and goes left and then up in steps of 4 pixels, so the points tried lie
    // in the upper left quarter. On the completion screen lblQuestion starts at (244, 16), under
    // Label3, which begins 16 pixels further right and 8 lower; the first free point is (12, 16).
    const QWidget *window = control->window();
    for (int y = control->height() / 2; y >= 0; y -= 4) {
        for (int x = control->width() / 2; x >= 0; x -= 4) {
            // childAt() gives the frontmost child at a point of the window, hence the change of
            // coordinates.
            if (window->childAt(control->mapTo(window, QPoint(x, y))) == control)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

} // namespace

class ScreenLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void twipsToPixels();
    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void toolTips_data();
    void toolTips();
    void stacking_data();
    void stacking();
    void accessibility_data();
    void accessibility();
    void accessibleNames_data();
    void accessibleNames();
};

void ScreenLayoutTest::twipsToPixels()
{
    // A pixel is 15 twips, rounded to the nearest: 492 / 15 = 32.8 and 495 / 15 = 33 both give 33,
    // so the tables' two button heights look the same.
    QCOMPARE(pixels(492), 33);
    QCOMPARE(pixels(495), 33);
    QCOMPARE(pixels(375), 25);
    QCOMPARE(pixels(11880), 792);
    QCOMPARE(pixels(11415), 761);
    QCOMPARE(pixels(8595), 573);
    // The two sides of the rounding point: 7 / 15 is below one half, 8 / 15 above it.
    QCOMPARE(pixels(7), 0);
    QCOMPARE(pixels(8), 1);
}

void ScreenLayoutTest::windows_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    // Whether the window sets an icon of its own; the terms screen does not.
    QTest::addColumn<bool>("icon");
    // The sizes are the pixel values of the twips checked above: 11415 gives 761, 8595 gives 573
    // and 11880 gives 792.
    QTest::newRow("terms") << 0 << "frmKORIntro"
                           << "KOR Review Program" << QSize(761, 573) << false;
    QTest::newRow("quiz") << 1 << "frmKORLimit"
                          << "KOR Limitations" << QSize(792, 573) << true;
    QTest::newRow("completion") << 2 << "frmKOREnd"
                                << "KOR Quit or Continue?" << QSize(792, 573) << true;
}

void ScreenLayoutTest::windows()
{
    QFETCH(int, screen);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, icon);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    // Asked for after goTo(), as each screen is a window of its own.
    QWidget *window = user::screen();
    // At the scale the test's setup asks for.
    QCOMPARE(window->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), size);
    // Smallest and largest size both equal the size, so the user cannot resize the window.
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    // Qt sets this attribute on a widget given its own icon; windowIcon() alone could also return
    // the application's.
    QCOMPARE(window->testAttribute(Qt::WA_SetWindowIcon), icon);
    if (icon) // the program icon, at its own size and at twice it for high-dpi desktops
        QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>({{32, 32}, {64, 64}}));
    // The terms screen is white whatever the desktop's colours are; the others follow the palette.
    const QColor background = screen == 0 ? QColor(Qt::white)
                                          : QApplication::palette().color(QPalette::Window);
    // A corner that no control covers shows the window's own colour.
    const QImage shot = window->grab().toImage();
    // Given in window units and scaled to the grabbed image: in a window 573 high the point is (1,
    // 571), which at ratio 2 is pixel (2, 1142).
    const QPointF corner(1, window->height() - 2);
    QCOMPARE(shot.pixelColor((corner * shot.devicePixelRatio()).toPoint()), background);
    // Centred on the desktop, frame included. An X11 window manager frames the
    // window once it is shown; the window is then placed by its frame.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QTRY_VERIFY_WITH_TIMEOUT(!window->windowHandle()->frameMargins().isNull(), 5000);
    // A lambda, so that each retry below reads the window's place again; a value taken once would
    // not see the window manager move it.
    const auto offCentre = [window] {
        return window->windowHandle()->frameGeometry().center()
               - window->screen()->availableGeometry().center();
    };
    // Centres are whole pixels, so each direction may be one pixel out through rounding; the sum
    // of both may be 2.
    QTRY_VERIFY2_WITH_TIMEOUT(
        offCentre().manhattanLength() <= 2,
        qPrintable(QString("%1, %2").arg(offCentre().x()).arg(offCentre().y())), 5000);
}

void ScreenLayoutTest::controls_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("toolTip");

    // Qt Test wants the columns before the first row, so this comes last.
    layoutTable(addRows);
}

void ScreenLayoutTest::controls()
{
    QFETCH(int, screen);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(QString, font);
    QFETCH(QColor, text);
    QFETCH(bool, centred);
    QFETCH(QString, toolTip);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    // Null when the screen has no control of that name, which the next check turns into a failure
    // before the pointer is used.
    QWidget *widget = control(name.toLatin1().constData());
    QVERIFY(widget != nullptr);
    const bool picture = kind == "picture";
    // The class must match exactly; a picture is told from a caption by the table alone, as both
    // are QLabels.
    QCOMPARE(widget->metaObject()->className(), picture ? "QLabel" : kind);
    QCOMPARE(captionOf(*widget), caption);
    // cmdEnter at 5400, 5520 with 1335 by 492 twips comes to 360, 368 with 89 by 33 pixels.
    QCOMPARE(widget->geometry(),
             pixelRect({twips.left(), twips.top(), twips.width(), twips.height()}));
    QCOMPARE(fontOf(*widget), font);
    const QColor standard = QApplication::palette().color(QPalette::WindowText);
    // Looked up at run time, so the test holds under any desktop colours.
    QCOMPARE(widget->palette().color(QPalette::WindowText), text.isValid() ? text : standard);
    QCOMPARE(widget->toolTip(), toolTip);
    // The remaining checks are for labels; buttons and text boxes are done here.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        // A picture fills its control exactly, unscaled, in the pixels of the
        // desktop: at 200 % the picture made at twice the size.
        if (picture) {
            // Image2 is 340 by 80 pixels. At ratio 2 its pixmap has to be 680 by 160, which is
            // again 340 by 80 in window units.
            QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), widget->size());
            QCOMPARE(label->pixmap().devicePixelRatio(), widget->devicePixelRatioF());
        }
        if (!picture) {
            // Captions start at the top edge and wrap within the width.
            QCOMPARE(label->alignment(),
                     Qt::AlignTop | (centred ? Qt::AlignHCenter : Qt::AlignLeft));
            // The text may take several lines, so the table's heights, not the captions, decide
            // how much is seen.
            QVERIFY(label->wordWrap());
            // By default QLabel guesses whether a text is rich; fixed to plain, a caption with
            // markup characters is shown as written.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // The label paints its own ground and so hides what lies behind it, which makes the
            // stacking order visible.
            QVERIFY(label->autoFillBackground());
        }
    }
}

void ScreenLayoutTest::toolTips_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    // Takes the same table but its own three columns, and passes over controls without a tip;
    // addRows would not fit these columns.
    layoutTable([](int screen, std::initializer_list<Expected> rows) {
        for (const Expected &row : rows) {
            if (!row.toolTip.isEmpty())
                QTest::addRow("%d %s", screen, row.name) << screen << row.name << row.toolTip;
        }
    });
}

// The real pointer rests on the control and then leaves the window: the
// window system's own events bring the tooltip, with a native window of its
// own, and take it away again.
void ScreenLayoutTest::toolTips()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the pointer rests on a control only on an X display (the suite's xcb run)");
    QFETCH(int, screen);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    QWidget *widget = control(name.toLatin1().constData());
    // Resting on a covered spot would bring up the tip of the control in front, or none.
    const std::optional<QPoint> rest = uncoveredPoint(widget);
    QVERIFY2(rest.has_value(), "controls in front cover the whole control");
    // setPos() takes desktop coordinates, so the window must already be in place.
    QCursor::setPos(widget->mapToGlobal(*rest));
    // Exposed, the tooltip's window is the one the server shows.
    QTRY_VERIFY_WITH_TIMEOUT(
        shownToolTip() != nullptr && shownToolTip()->windowHandle()->isExposed(), 5000);
    QCOMPARE(shownToolTip()->text(), toolTip);
    // The window is centred, so the corner of the desktop lies outside it. Waiting for the tip to
    // go also keeps it from being taken for the next row's.
    QCursor::setPos(widget->screen()->geometry().topLeft());
    QTRY_VERIFY_WITH_TIMEOUT(shownToolTip() == nullptr, 5000);
}

void ScreenLayoutTest::stacking_data()
{
    QTest::addColumn<int>("screen");
    // Gives relative order alone; controls not named may lie in between.
    QTest::addColumn<QStringList>("backToFront");
    QTest::newRow("terms frame") << 0
                                 << QStringList{"imgMerrow", "Label1", "Image2", "Image1",
                                                "cmdContinue"};
    // lblQuestion reaches one pixel into cmdEnter here, so the wrong order would cut the button's
    // top edge.
    QTest::newRow("quiz frame") << 1
                                << QStringList{"imgMerrow", "Label1", "Image2", "lblQuestion",
                                               "cmdEnter"};
    // lblMain1 and Label2 also overlap by a pixel: the first ends at 6600 + 375 = 6975 and the
    // second starts at 6960.
    QTest::newRow("quiz inputs over labels")
        << 1 << QStringList{"lblCorrect", "lblMain1", "Label2", "txtAnswer", "cmdTerms"};
    QTest::newRow("completion") << 2 << QStringList{"imgMerrow", "Label1", "Image2",  "lblQuestion",
                                                    "Label3",    "Label2", "Command4"};
}

void ScreenLayoutTest::stacking()
{
    QFETCH(int, screen);
    QFETCH(QStringList, backToFront);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    // Qt stacks siblings in the order of the children list, back to front.
    const QObjectList children = user::screen()->children();
    // Starting at -1 also catches a missing control: indexOf() gives -1 for it, which is not
    // greater.
    qsizetype previous = -1;
    for (const QString &name : backToFront) {
        QWidget *widget = control(name.toLatin1().constData());
        const qsizetype at = children.indexOf(widget);
        QVERIFY2(at > previous, qPrintable(name));
        previous = at;
    }
    // Every button and text box lies in front of every label.
    qsizetype frontLabel = -1;
    // Begins past the end, so that the first button or text box found lowers it.
    qsizetype backInput = children.size();
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (qobject_cast<QLabel *>(children[i]))
            frontLabel = i;
        else if (qobject_cast<QPushButton *>(children[i]) || qobject_cast<QLineEdit *>(children[i]))
            backInput = std::min(backInput, i);
    }
    // Comparing the frontmost label with the backmost input covers all pairs at once. Children
    // that are neither take no part.
    QVERIFY(frontLabel < backInput);
}

void ScreenLayoutTest::accessibility_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("terms") << 0;
    QTest::newRow("quiz") << 1;
    QTest::newRow("completion") << 2;
}

// A screen reader reads every control by its name and description; a label
// is named by the caption it shows, so an empty one has nothing to read yet.
void ScreenLayoutTest::accessibility()
{
    QFETCH(int, screen);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    // Direct children are the controls themselves; parts that Qt makes inside a control are left
    // out.
    const QList<QWidget *> controls = user::screen()->findChildren<QWidget *>(
        Qt::FindDirectChildrenOnly);
    // Without a lower bound the loop would pass on an empty screen. Eight is the number of
    // controls in the terms table, the shortest of the three.
    QVERIFY(controls.size() >= 8);
    for (QWidget *widget : controls) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        if (accessible->role() == QAccessible::Notification)
            continue; // a message said, no control
        const QString name = accessible->text(QAccessible::Name);
        const auto *label = qobject_cast<QLabel *>(widget);
        // A label is excused from having a name only if it has no picture, no text and no
        // accessible name; a picture without a name still fails.
        const bool emptyCaption = label != nullptr && label->pixmap().isNull()
                                  && label->text().isEmpty() && label->accessibleName().isEmpty();
        QVERIFY2(emptyCaption || !name.isEmpty(), qPrintable(widget->objectName()));
        // A label given an accessible name of its own may be read differently from what it shows;
        // the others must be read as their caption.
        if (label != nullptr && !label->text().isEmpty() && label->accessibleName().isEmpty())
            QCOMPARE(name, label->text());
        // Required of empty labels too, so that a reader can say what the place is for before it
        // is filled.
        QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(),
                 qPrintable(widget->objectName()));
    }
    if (screen == 0) {
        // The disclaimer and the heading are pictures, so their wording reaches a screen reader
        // through the description.
        QAccessibleInterface *disclaimer = QAccessible::queryAccessibleInterface(control("Image1"));
        QVERIFY(disclaimer->text(QAccessible::Description).contains("KOR Review Project"));
        QAccessibleInterface *heading = QAccessible::queryAccessibleInterface(control("Image3"));
        QCOMPARE(heading->text(QAccessible::Description), "Terms and Contitions for use:");
    }
}

// Labels that are empty at load, such as lblQuestion and lblCorrect, have no row. Button names
// come without the accelerator mark: "&Next Question" is read as "Next Question".
void ScreenLayoutTest::accessibleNames_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const struct {
        int screen;
        const char *control;
        const char *name;
    } rows[] = {
        {0, "Label1", "Title band"},
        {0, "Image2", "KOR Review Project logo"},
        {0, "imgMerrow", "Aerwyn KOR5 Cockpit."},
        {0, "Image3", "Terms and Contitions for use:"},
        {0, "Image1", "Disclaimer"},
        {0, "cmdContinue", "I Agree"},
        {0, "Text1", "Copyright notice"},
        {0, "Command1", "Exit Program"},
        {1, "Label1", "Title band"},
        {1, "Image2", "KOR Review Project logo"},
        {1, "imgMerrow", "Aerwyn KOR5 Cockpit."},
        {1, "lblMain1", "Courtesy of www.kor-review.example"},
        {1, "Label2", "Resources for Aviation Professionals"},
        {1, "cmdEnter", "Next Question"},
        {1, "txtAnswer", "Answer"},
        {1, "cmdEnteranswer", "Enter Answer"},
        {1, "cmdExit", "Exit"},
        {1, "cmdTerms", "Terms and Conditions"},
        {2, "Label1", "Title band"},
        {2, "Image2", "KOR Review Project logo"},
        {2, "imgMerrow", "Aerwyn KOR5 Cockpit."},
        {2, "lblMain1", "Courtesy of www.kor-review.example"},
        {2, "Label2", "Resources for Aviation Professionals"},
        {2, "Label3", "You have completed all of the questions."},
        {2, "Label4", "What would you like to do?"},
        {2, "lblPercent", "You answered 0 percent correct!"},
        {2, "Command4", "Start Over!"},
        {2, "cmdExit", "Exit"},
        {2, "cmdTerms", "Terms and Conditions"},
    };
    for (const auto &row : rows) {
        // The screen number keeps row names distinct, as Label1 and others occur on all three
        // screens.
        QTest::addRow("%d %s", row.screen, row.control)
            << row.screen << row.control << QString::fromUtf8(row.name);
    }
}

// The name a screen reader reads for each control as the screen is shown,
// the band and the pictures, which show no text of their own, included.
void ScreenLayoutTest::accessibleNames()
{
    QFETCH(int, screen);
    QFETCH(QString, control);
    QFETCH(QString, name);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    // The fetched variable control hides the function of that name here, so the call has to be
    // qualified with user::.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
        user::control(control.toLatin1().constData()));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

KOR_TEST_MAIN(ScreenLayoutTest)
#include "test_screen_layout.moc"
