#include "QuizScreen.h"

#include "ClickHandler.h"
#include "Frame.h"
#include "Pictures.h"
#include "SpokenMessage.h"
#include "Style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kQuestionTip = QStringLiteral("Next question will appear here!");

QLabel *addContentLabel(ScreenWindow &window, const char *name, Twips at, const QString &role)
{
    QLabel *label = window.addLabel(name, at);
    label->setAccessibleDescription(role);
    label->setFont(style::timesBold12());
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

QLabel *addScoreLabel(ScreenWindow &window, const char *name, Twips at, const QString &role)
{
    QLabel *label = addContentLabel(window, name, at, role);
    style::setTextColour(*label, style::fromBgr(0x000080));
    return label;
}

QLabel *addFeedbackLabel(ScreenWindow &window, const char *name, Twips at, const QString &role)
{
    QLabel *label = window.addLabel(name, at);
    label->setAccessibleDescription(role);
    label->setFont(style::msSansSerif12());
    return label;
}

QPushButton *addActionButton(ScreenWindow &window, const char *name, Twips at,
                             const QString &caption, const QString &toolTip)
{
    QPushButton *button = window.addButton(name, at, caption);
    button->setFont(style::times9());
    button->setToolTip(toolTip);
    return button;
}

} // namespace

QuizScreen::QuizScreen(Navigation &navigation, std::function<void()> beep)
    : navigation_(navigation),
      beep_(std::move(beep)),
      engine_(*this)
{
}

ScreenWindow *QuizScreen::build()
{
    auto *window = new ScreenWindow("frmKORLimit", QStringLiteral("KOR Limitations"), 11880, 8595);
    window->setWindowIcon(pictures::programIcon());
    frame::addHeader(*window, 3720, 1200);

    Controls c{};
    c.lblQuestion = addContentLabel(*window, "lblQuestion", {2280, 4680, 7335, 855}, kQuestionTip);
    c.lblQuestion->setToolTip(kQuestionTip);
    c.lblResponse = addFeedbackLabel(*window, "lblResponse", {6960, 6240, 3615, 495},
                                     QStringLiteral("Correct answer"));
    style::setTextColour(*c.lblResponse, style::fromBgr(0x404040));
    c.lblResponse2 = addFeedbackLabel(*window, "lblResponse2", {6960, 5640, 3615, 495},
                                      QStringLiteral("Verdict"));
    c.lblRef = addFeedbackLabel(*window, "lblRef", {6960, 6840, 3615, 495},
                                QStringLiteral("Manual reference"));
    style::setTextColour(*c.lblRef, style::fromBgr(quiz::kBlue));
    c.lblPercent = addScoreLabel(*window, "lblPercent", {240, 2880, 2535, 375},
                                 QStringLiteral("Percentage correct"));
    c.lblCorrect = addScoreLabel(*window, "lblCorrect", {240, 2400, 2535, 375},
                                 QStringLiteral("Score"));
    frame::addCredits(*window, 360, 6600);

    c.cmdEnter = addActionButton(*window, "cmdEnter", {5400, 5520, 1335, 492},
                                 QStringLiteral("&Next Question"),
                                 QStringLiteral("Press to see the next question."));
    c.txtAnswer = window->addTextBox("txtAnswer", {5400, 6120, 1335, 492});
    // Every answer in the bank has at most 5 characters; a longer text is
    // wrong whatever follows its 256th character. The cap keeps a pasted
    // megabyte from being held and laid out again on every blink of the cursor.
    c.txtAnswer->setMaxLength(kAnswerMaxLength);
    c.txtAnswer->setToolTip(QStringLiteral("Enter your answer here!"));
    c.txtAnswer->setAccessibleName(QStringLiteral("Answer"));
    QPushButton *cmdEnteranswer = addActionButton(
        *window, "cmdEnteranswer", {5400, 6720, 1335, 492}, QStringLiteral("&Enter Answer"),
        QStringLiteral("Press to see if your answer is correct."));
    QPushButton *cmdExit = addActionButton(*window, "cmdExit", {1440, 7440, 1335, 492},
                                           QStringLiteral("E&xit"),
                                           QStringLiteral("Press to exit program."));
    QPushButton *cmdTerms = window->addButton("cmdTerms", {1080, 6120, 1935, 495},
                                              QStringLiteral("Terms and Conditions"));

    cmdTerms->setAccessibleDescription(QStringLiteral("Leave the quiz and read the terms of use."));
    window->setDefaultButton(cmdEnteranswer);
    window->setCancelButton(cmdExit);
    window->setTabOrder({c.cmdEnter, c.txtAnswer, cmdEnteranswer, cmdExit, cmdTerms});

    onClicked(c.cmdEnter, navigation_, [this] { showNextQuestion(); });
    onClicked(cmdEnteranswer, navigation_, [this] { judgeAnswer(); });
    onClicked(cmdExit, navigation_, [this] { quit(); });
    onClicked(cmdTerms, navigation_, [this] { showTerms(); });
    controls_ = c;
    return window;
}

void QuizScreen::onLoad()
{
    engine_.reset();
}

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

const QuizScreen::Controls &QuizScreen::controls() const
{
    window(); // throws when not loaded
    return controls_;
}

QLabel *QuizScreen::label(quiz::Label label) const
{
    const Controls &c = controls();
    switch (label) {
    case quiz::Label::lblQuestion: return c.lblQuestion;
    case quiz::Label::lblResponse2: return c.lblResponse2;
    case quiz::Label::lblResponse: return c.lblResponse;
    case quiz::Label::lblRef: return c.lblRef;
    case quiz::Label::lblCorrect: return c.lblCorrect;
    case quiz::Label::lblPercent: return c.lblPercent;
    }
    throw std::logic_error("unknown display field");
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
    const Controls &c = controls();
    if (target == quiz::FocusTarget::txtAnswer) {
        spoken::focusWithMessage(*c.txtAnswer, c.lblQuestion->text());
        return;
    }
    spoken::focusWithMessage(
        *c.cmdEnter, spoken::lines({c.lblResponse2->text(), c.lblResponse->text(), c.lblRef->text(),
                                    c.lblCorrect->text(), c.lblPercent->text()}));
}

void QuizScreen::beep()
{
    beep_();
}

void QuizScreen::switchToCompletion()
{
    navigation_.switchScreen(ScreenId::frmKOREnd);
}
