#include "ShellFixture.h"
#include "TestMain.h"
#include "quiz/QuestionBank.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>

// Every caption that the screens show fits its control whole, in no
// monospace face, whatever faces the desktop has: CTest runs this with the
// desktop's fonts and again with DejaVu alone and with Liberation alone.

using user::press;

namespace {

QStyleOptionFrame frameOption(const QLineEdit &box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    return option;
}

// The height that a text box asks for its line of text with the margins it
// keeps around it: its minimum size hint less what the style adds around any
// contents.
int lineWithMargins(const QLineEdit &box)
{
    const QStyleOptionFrame option = frameOption(box);
    const QSize styleOnly = box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(0, 0),
                                                          &box);
    return box.minimumSizeHint().height() - styleOnly.height();
}

// Where the style lets a text box draw its text.
QRect textArea(const QLineEdit &box)
{
    const QStyleOptionFrame option = frameOption(box);
    return box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
}

// The captions on the shown window that do not fit their controls: a text
// label's, in the program's own fonts, wrapped at its width, within its box;
// a button's ink inside its 1-pixel frame with a pixel to spare, and a text
// box's line within the box (the least height the toolkit asks for it), in
// the program's fonts and in the desktop's default font alike.
QStringList cutCaptions()
{
    QStringList cut;
    const QWidget *window = user::screen();
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->testAttribute(Qt::WA_SetFont))
            continue;
        const QRect box = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(
            box, int(label->alignment()) | Qt::TextWordWrap, label->text());
        if (needed.width() > box.width() || needed.height() > box.height())
            cut << QStringLiteral("%1 \"%2\" needs %3 x %4 of %5 x %6")
                       .arg(label->objectName(), label->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(box.width())
                       .arg(box.height());
    }
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (QFontInfo(control->font()).fixedPitch())
            cut << QStringLiteral("%1 in the monospace face %2")
                       .arg(control->objectName(), QFontInfo(control->font()).family());
    }
    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        const QRect face = button->rect().adjusted(2, 2, -2, -2);
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const QRect ink = button->fontMetrics().tightBoundingRect(text);
        if (ink.width() > face.width() || button->fontMetrics().height() > face.height())
            cut << QStringLiteral("%1 \"%2\" needs %3 of %4")
                       .arg(button->objectName(), text)
                       .arg(ink.width())
                       .arg(face.width());
    }
    for (const QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // A text longer than the box scrolls; its line must show whole.
        const int line = lineWithMargins(*box);
        const int room = textArea(*box).height();
        if (line > room)
            cut << QStringLiteral("%1 needs a line of %2 of %3")
                       .arg(box->objectName())
                       .arg(line)
                       .arg(room);
    }
    return cut;
}

void expectWhole(const QString &where)
{
    const QStringList cut = cutCaptions();
    QVERIFY2(cut.isEmpty(), qPrintable(where + ": " + cut.join(QStringLiteral("; "))));
}

} // namespace

class CaptionsWholeTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreenOfTwoPasses_data();
    void everyScreenOfTwoPasses();
};

void CaptionsWholeTest::everyScreenOfTwoPasses_data()
{
    QTest::addColumn<QString>("face"); // the desktop's default font, empty for its own
    QTest::addColumn<double>("points");
    QTest::newRow("desktop font") << QString() << 0.0;
    // Arial's widths at a size that desktops offer; where only DejaVu is
    // installed, DejaVu Sans at 11 pt.
    QTest::newRow("Liberation Sans 11 pt") << "Liberation Sans" << 11.0;
}

// A pass with every answer wrong shows each correct answer and reference, a
// pass with every answer right the longest score lines; each screen and each
// question is checked as it is shown.
void CaptionsWholeTest::everyScreenOfTwoPasses()
{
    QFETCH(QString, face);
    QFETCH(double, points);
    const QFont desktopFont = QApplication::font();
    if (!face.isEmpty()) {
        QFont font(face);
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktopFont); });
    ShellFixture f;
    expectWhole(QStringLiteral("terms"));
    press(Qt::Key_Return); // I Agree
    QVERIFY(user::waitForActiveScreen());
    for (const bool right : {false, true}) {
        expectWhole(QStringLiteral("quiz, loaded"));
        for (int row = 1; row <= quiz::kBankRows; ++row) {
            press(Qt::Key_Return); // Next Question
            user::type(right ? bankText(quiz::bankRow(row).answer) : QStringLiteral("x"));
            press(Qt::Key_Return); // Enter Answer
            expectWhole(
                QStringLiteral("row %1 answered %2").arg(row).arg(right ? "right" : "wrong"));
            if (QTest::currentTestFailed())
                return;
        }
        press(Qt::Key_Return); // the 36th Next Question
        QVERIFY(user::waitForActiveScreen());
        expectWhole(QStringLiteral("completion"));
        press(Qt::Key_Return); // Start Over!
        QVERIFY(user::waitForActiveScreen());
    }
}

KOR_TEST_MAIN(CaptionsWholeTest)
#include "test_captions_whole.moc"
