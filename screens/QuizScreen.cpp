/*
 * Puts the quiz on screen and links it to the engine in both directions. A click runs a private
 * handler, which calls the engine; the engine holds this object as its display and reaches the
 * controls through the QuizDisplay overrides. The controls are built anew by each load, while the
 * engine stays for the life of this object. Screen::load() stores the window that build() returns
 * before it calls onLoad(), so the display is usable by the time the engine is reset.
 */
#include "QuizScreen.h"

#include "ClickHandler.h"
#include "Frame.h"
#include "Pictures.h"
#include "SpokenMessage.h"
#include "Style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace names = controls::quiz_screen;

namespace {

QLabel *addContentLabel(ScreenWindow &window, const controls::Control &name, Twips at,
                        const QString &role)
{
    QLabel *label = window.addLabel(name, at);
    label->setAccessibleDescription(role);
    label->setFont(style::timesBold12());
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

QLabel *addScoreLabel(ScreenWindow &window, const controls::Control &name, Twips at,
                      const QString &role)
{
    QLabel *label = addContentLabel(window, name, at, role);
    style::setTextColour(*label, style::fromBgr(0x000080));
    return label;
}

QLabel *addFeedbackLabel(ScreenWindow &window, const controls::Control &name, Twips at,
                         const QString &role)
{
    QLabel *label = window.addLabel(name, at);
    label->setAccessibleDescription(role);
    label->setFont(style::msSansSerif12());
    return label;
}

} // namespace

// The engine receives this object while it is still under construction: controls_ is initialised
// after engine_, and there is no window yet. It may keep the reference, but a call that needs a
// control would throw.
QuizScreen::QuizScreen(Navigation &navigation, std::function<void()> beep)
    : navigation_(navigation),
      beep_(std::move(beep)),
      engine_(*this)
{
}

ScreenWindow *QuizScreen::build()
{
    auto *window = new ScreenWindow(names::kWindow, 11880, 8595);
    window->setWindowIcon(pictures::programIcon());
    frame::addHeader(*window, 3720, 1200);

    Controls c{};
    const QString questionTip = frame::questionTip();
    c.lblQuestion = addContentLabel(*window, names::kQuestion, {2280, 4680, 7335, 855},
                                    questionTip);
    c.lblQuestion->setToolTip(questionTip);
    c.lblResponse = addFeedbackLabel(*window, names::kCorrectAnswer, {6960, 6240, 3615, 495},
                                     QStringLiteral("Correct answer"));
    style::setTextColour(*c.lblResponse, style::fromBgr(0x404040));
    // Despite the numbering, lblResponse2 is the verdict and lblResponse the correct answer below
    // it. The verdict is the one feedback label given no text colour here.
    c.lblResponse2 = addFeedbackLabel(*window, names::kVerdict, {6960, 5640, 3615, 495},
                                      QStringLiteral("Verdict"));
    c.lblRef = addFeedbackLabel(*window, names::kReference, {6960, 6840, 3615, 495},
                                QStringLiteral("Manual reference"));
    style::setTextColour(*c.lblRef, style::fromBgr(quiz::kBlue));
    c.lblPercent = addScoreLabel(*window, names::kPercent, {240, 2880, 2535, 375},
                                 QStringLiteral("Percentage correct"));
    c.lblCorrect = addScoreLabel(*window, names::kScore, {240, 2400, 2535, 375},
                                 QStringLiteral("Score"));
    frame::addCredits(*window, 360, 6600);

    c.cmdEnter = frame::addActionButton(*window, names::kNextQuestion, {5400, 5520, 1335, 492},
                                        QStringLiteral("Press to see the next question."));
    c.txtAnswer = window->addTextBox(names::kAnswerBox, {5400, 6120, 1335, 492});
    // Every answer in the bank has at most 5 characters; a longer text is
    // wrong whatever follows its 256th character. The cap keeps a pasted
    // megabyte from being held and laid out again on every blink of the cursor.
    c.txtAnswer->setMaxLength(kAnswerMaxLength);
    c.txtAnswer->setToolTip(QStringLiteral("Enter your answer here!"));
    c.txtAnswer->setAccessibleName(QStringLiteral("Answer"));
    QPushButton *cmdEnteranswer = frame::addActionButton(
        *window, names::kEnterAnswer, {5400, 6720, 1335, 492},
        QStringLiteral("Press to see if your answer is correct."));
    QPushButton *cmdExit = frame::addActionButton(*window, names::kExit, {1440, 7440, 1335, 492},
                                                  QStringLiteral("Press to exit program."));
    // Made by addButton() directly, so it keeps the desktop's default face, made smaller only if
    // the caption needs it, where the action buttons have a fixed font.
    QPushButton *cmdTerms = window->addButton(names::kTerms, {1080, 6120, 1935, 495});

    cmdTerms->setAccessibleDescription(QStringLiteral("Leave the quiz and read the terms of use."));
    // Enter in the answer box is passed on to the window, which clicks this button. With the focus
    // on another button, Enter clicks that one instead, so after setFocus() has moved to cmdEnter
    // it asks for the next question.
    window->setDefaultButton(cmdEnteranswer);
    window->setCancelButton(cmdExit);
    // The first entry also gets the focus when the window is shown.
    window->setTabOrder({c.cmdEnter, c.txtAnswer, cmdEnteranswer, cmdExit, cmdTerms});

    onClicked(c.cmdEnter, navigation_, [this] { showNextQuestion(); });
    onClicked(cmdEnteranswer, navigation_, [this] { judgeAnswer(); });
    onClicked(cmdExit, navigation_, [this] { quit(); });
    onClicked(cmdTerms, navigation_, [this] { showTerms(); });
    controls_ = c;
    return window;
}

// The engine outlives the window, so it is reset on each load to start along with the fresh
// controls.
void QuizScreen::onLoad()
{
    engine_.reset();
}

// Reads the label itself, so the screen must still be loaded. Navigation::switchScreen() unloads
// the caller last, which lets the completion screen ask while it is being loaded or shown, but not
// afterwards.
QString QuizScreen::percentCaption() const
{
    return controls().lblPercent->text();
}

void QuizScreen::showNextQuestion()
{
    engine_.nextQuestion();
}

void QuizScreen::judgeAnswer()
{
    engine_.enterAnswer();
}

void QuizScreen::quit()
{
    navigation_.endProgram();
}

void QuizScreen::showTerms()
{
    navigation_.switchScreen(ScreenId::frmKORIntro);
}

// unload() does not clear controls_, whose pointers then refer to a window due for deletion. Going
// through here turns such a use into an exception.
const QuizScreen::Controls &QuizScreen::controls() const
{
    window(); // throws when not loaded
    return controls_;
}

// Finds the label by its object name, which addLabel() took from the control given in build(). The
// names there must match those of quiz::control(), because the callers use the result without a
// null check.
QLabel *QuizScreen::label(quiz::Label label) const
{
    return window().findChild<QLabel *>(QLatin1String(quiz::control(label).name),
                                        Qt::FindDirectChildrenOnly);
}

void QuizScreen::setCaption(quiz::Label label, const std::u16string &caption)
{
    this->label(label)->setText(QString::fromStdU16String(caption));
}

void QuizScreen::setTextColour(quiz::Label label, quiz::BgrColour colour)
{
    style::setTextColour(*this->label(label), style::fromBgr(colour));
}

std::u16string QuizScreen::answerText() const
{
    return controls().txtAnswer->text().toStdU16String();
}

void QuizScreen::clearAnswer()
{
    controls().txtAnswer->clear();
}

// The focus carries what the engine has just shown: into the answer box the
// question, onto "&Next Question" the verdict and score lines.
void QuizScreen::setFocus(quiz::FocusTarget target)
{
    // The messages are read from the labels now, so captions must be set before the focus is
    // moved.
    const Controls &c = controls();
    if (target == quiz::FocusTarget::txtAnswer) {
        spoken::focusWithMessage(*c.txtAnswer, c.lblQuestion->text());
        return;
    }
    // Spoken from top to bottom within each group: verdict (5640), correct answer (6240) and
    // reference (6840), then score (2400) and percentage (2880).
    spoken::focusWithMessage(
        *c.cmdEnter, spoken::lines({c.lblResponse2->text(), c.lblResponse->text(), c.lblRef->text(),
                                    c.lblCorrect->text(), c.lblPercent->text()}));
}

void QuizScreen::beep()
{
    beep_();
}

// The switch unloads this screen before it returns, so a later display call that needs a control
// throws until the next load.
void QuizScreen::switchToCompletion()
{
    navigation_.switchScreen(ScreenId::frmKOREnd);
}
