/*
 * Drives the whole program by key presses and mouse clicks, and checks which screen is shown,
 * where the focus is, how often the program was told to end, and which windows and screen objects
 * outlive a switch. The tests build a fixture of their own that starts on the terms screen, then
 * reach the other screens through the user helpers. Control passes from a press to a wait for the
 * active screen, since a switch may finish only after the press returns, and then to
 * checkOneWindow. The data tables give screens as ints that are cast to ScreenId: 0 terms, 1 quiz,
 * 2 completion.
 */
#include "ShellFixture.h"
#include "TestMain.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using user::control;
using user::focusName;
using user::goToCompletion;
using user::press;

namespace {

// The text that the notice box holds on a freshly built terms screen. It is compared whole, so the
// screen's wording and this constant must change together.
const QString kNotice = QStringLiteral(
    "Copyright \u00A9 2026 KOR Review Project. All rights reserved.");

// Everything that is left of the screens: exactly one window shown, and
// beside it at most the hidden window of the screen left last.
void checkOneWindow(Shell &shell, const char *screenName)
{
    // A window given to deleteLater() goes only when its DeferredDelete event is delivered.
    // Delivering those events here, for every object, keeps the counts below from depending on
    // when the event loop would get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(user::shownWindows().size(), 1);
    // One window just after the start, two once a switch has left a hidden one behind; a third
    // would mean that old windows pile up.
    QVERIFY(QApplication::topLevelWidgets().size() <= 2);
    QCOMPARE(user::screenName(), screenName);
    // Compares addresses: the shell's current screen must own the very window on display, not just
    // one of the same name.
    QCOMPARE(&shell.currentScreen()->window(), user::screen());
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheTermsScreen();
    void shownScreenIsActiveWithFocusOnItsFirstControl();
    void termsScreenOpensTheQuiz_data();
    void termsScreenOpensTheQuiz();
    void termsScreenIgnoresOtherKeys();
    void tabOrder_data();
    void tabOrder();
    void termsScreenIsRebuiltOnEveryVisit_data();
    void termsScreenIsRebuiltOnEveryVisit();
    void exitPaths_data();
    void exitPaths();
    void closeBoxEndsTheProgram();
    void passesReuseTheThreeInstances();
    void windowLeftStaysHiddenUntilTheNextSwitch();
    void completionScreenTakesEnterAndStartsOver();
};

void NavigationTest::startsOnTheTermsScreen()
{
    ShellFixture f;
    checkOneWindow(f.shell, "frmKORIntro");
    QCOMPARE(focusName(), "cmdContinue");
    QVERIFY(user::screen()->isActiveWindow());
#ifdef KOR_DESKTOP_ENTRY
    // Wayland docks show the icon and name of the entry that the windows name.
    QCOMPARE(QGuiApplication::desktopFileName() + ".desktop",
             QFileInfo(QStringLiteral(KOR_DESKTOP_ENTRY)).fileName());
#endif
}

// Every screen, each time it is shown, is the active window with the focus on
// its first control. Offscreen the toolkit activates a window itself; on a
// real display the window system does, once it has mapped the window.
void NavigationTest::shownScreenIsActiveWithFocusOnItsFirstControl()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("offscreen, activation is the toolkit's own (the suite's xcb run shows it)");
    ShellFixture f;
    const auto expectActive = [](const char *screen, const char *firstControl) {
        // The window system activates a window in its own time, so this polls for up to 5 s. There
        // may be no active window in between, hence the null test before the name is read.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() != nullptr
                                     && QApplication::activeWindow()->objectName() == screen,
                                 5000);
        QCOMPARE(user::screenName(), screen);
        // The focus window is tracked by native handle, apart from the active widget, so the two
        // are checked against each other.
        QCOMPARE(QGuiApplication::focusWindow(), user::screen()->windowHandle());
        QCOMPARE(focusName(), firstControl);
    };
    expectActive("frmKORIntro", "cmdContinue");
    press(Qt::Key_Return); // I Agree
    expectActive("frmKORLimit", "cmdEnter");
    user::skipQuestions(35);
    press(Qt::Key_Return);
    expectActive("frmKOREnd", "Command4");
    press(Qt::Key_Return); // Start Over
    expectActive("frmKORLimit", "cmdEnter");
    // The focus is on the first control, so one step back wraps round to the last, cmdTerms,
    // instead of four steps forward.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Return); // Terms and Conditions
    expectActive("frmKORIntro", "cmdContinue");
}

void NavigationTest::termsScreenOpensTheQuiz_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad's Enter is a key code of its own, Key_Enter rather than Key_Return, and comes
    // with the keypad modifier, so it needs its own row.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void NavigationTest::termsScreenOpensTheQuiz()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ShellFixture f;
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(user::waitForActiveScreen());
    checkOneWindow(f.shell, "frmKORLimit");
    // The screen object can still be asked for by its id after it is left, but it already counts
    // as unloaded, even while its hidden window lingers.
    QVERIFY(!f.shell.instance(ScreenId::frmKORIntro).isLoaded());
    QCOMPARE(focusName(), "cmdEnter");
}

void NavigationTest::termsScreenIgnoresOtherKeys()
{
    ShellFixture f;
    press(Qt::Key_Escape);
    // Alt+E, Alt+S and Alt+X are shortcuts on other screens; here they must neither switch the
    // screen nor end the program.
    for (Qt::Key letter : {Qt::Key_A, Qt::Key_E, Qt::Key_I, Qt::Key_N, Qt::Key_S, Qt::Key_X})
        press(letter, Qt::AltModifier);
    QTest::qWait(200); // a click that the toolkit animates would have landed by now
    QCOMPARE(focusName(), "cmdContinue");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), "Text1");
    // From the notice box, Enter must not set off a button elsewhere on the screen, and Esc must
    // not end the program.
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    press(Qt::Key_Escape);
    checkOneWindow(f.shell, "frmKORIntro");
    QCOMPARE(f.ends, 0);
    QCOMPARE(control<QLineEdit>("Text1")->text(), kNotice);
}

void NavigationTest::tabOrder_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("order"); // from the control focused when shown
    QTest::newRow("terms") << 0 << QStringList{"cmdContinue", "Text1", "Command1"};
    QTest::newRow("quiz") << 1
                          << QStringList{"cmdEnter", "txtAnswer", "cmdEnteranswer", "cmdExit",
                                         "cmdTerms"};
    QTest::newRow("completion") << 2 << QStringList{"Command4", "cmdExit", "cmdTerms"};
}

// Tab goes round the controls in order, Shift+Tab round them backwards, each
// back to the control focused when the screen was shown.
void NavigationTest::tabOrder()
{
    QFETCH(int, screen);
    QFETCH(QStringList, order);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    QCOMPARE(focusName(), order.first());
    // With the three controls of the terms screen, i runs 1, 2, 3 and expects Text1, Command1 and,
    // as 3 % 3 is 0, cmdContinue again.
    for (qsizetype i = 1; i <= order.size(); ++i) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), order[i % order.size()]);
    }
    // Starts from the first control, where the loop above ended, so the first step back lands on
    // the last one. The index is signed, which lets it fall below 0 and end the loop.
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), order[i]);
    }
}

void NavigationTest::termsScreenIsRebuiltOnEveryVisit_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("from the quiz") << 1;
    QTest::newRow("from the completion screen") << 2;
}

void NavigationTest::termsScreenIsRebuiltOnEveryVisit()
{
    QFETCH(int, screen);
    ShellFixture f;
    press(Qt::Key_Tab);
    // Tabbing into a line edit selects its text. End drops that selection and moves the cursor
    // behind the text, so the typing appends instead of replacing the notice.
    press(Qt::Key_End);
    user::type(QStringLiteral(" edited"));
    QCOMPARE(control<QLineEdit>("Text1")->text(), kNotice + " edited");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    user::goTo(ScreenId(screen));
    // "Terms and Conditions" is last in tab order.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), "cmdTerms");
    press(Qt::Key_Return);
    QVERIFY(user::waitForActiveScreen());
    checkOneWindow(f.shell, "frmKORIntro");
    // The edit is gone because the visit got a new window with its starting text, not the old one
    // shown again.
    QCOMPARE(control<QLineEdit>("Text1")->text(), kNotice);
    QCOMPARE(focusName(), "cmdContinue");
}

void NavigationTest::exitPaths_data()
{
    // screen: 0 terms, 1 quiz, 2 completion; tabs before the key.
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Two tabs lead from cmdContinue past Text1 to Command1, the exit button.
    QTest::newRow("terms: Exit Program by Space") << 0 << 2 << int(Qt::Key_Space) << 0;
    QTest::newRow("terms: Exit Program by Enter") << 0 << 2 << int(Qt::Key_Return) << 0;
    QTest::newRow("quiz: Esc on Next Question") << 1 << 0 << int(Qt::Key_Escape) << 0;
    QTest::newRow("quiz: Esc in the answer box") << 1 << 1 << int(Qt::Key_Escape) << 0;
    QTest::newRow("quiz: Esc on Terms") << 1 << 4 << int(Qt::Key_Escape) << 0;
    // One tab puts the focus in the answer box, so the shortcut has to work even where keys are
    // otherwise typed as text.
    QTest::newRow("quiz: Alt+X") << 1 << 1 << int(Qt::Key_X) << int(Qt::AltModifier);
    QTest::newRow("quiz: Enter on Exit") << 1 << 3 << int(Qt::Key_Return) << 0;
    QTest::newRow("completion: Esc") << 2 << 0 << int(Qt::Key_Escape) << 0;
    QTest::newRow("completion: Esc on Terms") << 2 << 2 << int(Qt::Key_Escape) << 0;
    QTest::newRow("completion: Alt+X") << 2 << 0 << int(Qt::Key_X) << int(Qt::AltModifier);
    QTest::newRow("completion: Space on Exit") << 2 << 1 << int(Qt::Key_Space) << 0;
}

void NavigationTest::exitPaths()
{
    QFETCH(int, screen);
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ShellFixture f;
    user::goTo(ScreenId(screen));
    for (int i = 0; i < tabs; ++i)
        press(Qt::Key_Tab);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A click set off by a shortcut may be animated and land after press() has returned, so the
    // count is polled.
    QTRY_COMPARE(f.ends, 1);
}

void NavigationTest::closeBoxEndsTheProgram()
{
    for (int screen = 0; screen < 3; ++screen) {
        ShellFixture f;
        user::goTo(ScreenId(screen));
        // The title bar's close box, then the event loop: it must end by itself.
        QTimer::singleShot(0, user::screen(), &QWidget::close);
        // If closing the window does not end the loop, this ends it after 5 s with status 99, and
        // the test fails instead of hanging.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(5000);
        // The loop ends with status 0 when the last visible window closes; a hidden window left by
        // an earlier switch does not keep it running.
        QCOMPARE(QApplication::exec(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(user::shownWindows().isEmpty());
        // The shell still names the closed screen as its current one, so the pointer can be
        // followed, but the screen is unloaded.
        QVERIFY(!f.shell.currentScreen()->isLoaded());
        QCOMPARE(f.ends, 0); // no handler ran
    }
}

void NavigationTest::passesReuseTheThreeInstances()
{
    ShellFixture f;
    // Taken before the first switch, so that each of the three passes can be held against the same
    // address.
    Screen *terms = &f.shell.instance(ScreenId::frmKORIntro);
    for (int pass = 0; pass < 3; ++pass) {
        goToCompletion();
        checkOneWindow(f.shell, "frmKOREnd");
        Screen *completion = f.shell.currentScreen();
        press(Qt::Key_Return); // Start Over
        QVERIFY(user::waitForActiveScreen());
        checkOneWindow(f.shell, "frmKORLimit");
        Screen *quiz = f.shell.currentScreen();
        QCOMPARE(quiz, &f.shell.instance(ScreenId::frmKORLimit));
        // Compared after the screen has been left: unloading must not replace the object behind
        // the id.
        QCOMPARE(completion, &f.shell.instance(ScreenId::frmKOREnd));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Return); // Terms and Conditions
        QVERIFY(user::waitForActiveScreen());
        checkOneWindow(f.shell, "frmKORIntro");
        QCOMPARE(f.shell.currentScreen(), terms);
    }
    QCOMPARE(f.ends, 0);
}

// The window of the screen left last stays, hidden and deaf to its buttons,
// until the next switch takes it: a screen reader that is behind still finds
// the control that had the focus.
void NavigationTest::windowLeftStaysHiddenUntilTheNextSwitch()
{
    ShellFixture f;
    // A QPointer turns null when its window is deleted, so it can be asked later whether the
    // window still exists.
    const QPointer<QWidget> terms = user::screen();
    press(Qt::Key_Return); // I Agree
    QVERIFY(user::waitForActiveScreen());
    // Had the switch already scheduled the old window for deletion, it would go here, so the check
    // that follows shows that it was kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!terms.isNull());
    QVERIFY(!terms->isVisible());
    QTest::mouseClick(terms->findChild<QPushButton *>(QStringLiteral("cmdContinue")),
                      Qt::LeftButton);
    QCOMPARE(user::screenName(), "frmKORLimit");

    const QPointer<QWidget> quiz = user::screen();
    QTest::mouseClick(quiz->findChild<QPushButton *>(QStringLiteral("cmdTerms")), Qt::LeftButton);
    QVERIFY(user::waitForActiveScreen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The terms screen is current again, but in a new window: the second switch deleted the first
    // one and left the quiz's window as the hidden one.
    QVERIFY(terms.isNull());
    QVERIFY(!quiz.isNull());
    QVERIFY(!quiz->isVisible());
    checkOneWindow(f.shell, "frmKORIntro");
}

void NavigationTest::completionScreenTakesEnterAndStartsOver()
{
    ShellFixture f;
    goToCompletion();
    // The way to the completion screen gives no right answers, so the result is 0 percent.
    QCOMPARE(control<QLabel>("lblPercent")->text(), "You answered 0 percent correct!");
    press(Qt::Key_S, Qt::AltModifier);
    // The shortcut's click may land late, and no screen may be shown during the switch, so the
    // null test comes before the name is read.
    QTRY_VERIFY(user::screen() != nullptr && user::screenName() == "frmKORLimit");
    QVERIFY(user::waitForActiveScreen());
    QCOMPARE(focusName(), "cmdEnter");
}

KOR_TEST_MAIN(NavigationTest)
#include "test_navigation.moc"
