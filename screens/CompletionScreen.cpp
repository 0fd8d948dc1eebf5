/*
 * Builds the screen that follows the last question and fills in its result line. build() creates
 * the window and keeps pointers to the result label and the start-over button; onLoad() writes
 * through both, so build() has to run first. The result is taken as text from the quiz screen's
 * percentage caption, not recomputed from counts. The buttons' handlers all end in Navigation,
 * which switches the screen or ends the program.
 */
#include "CompletionScreen.h"

#include "ClickHandler.h"
#include "Frame.h"
#include "Pictures.h"
#include "QuizScreen.h"
#include "SpokenMessage.h"
#include "Style.h"
#include "quiz/ScoreText.h"

#include <QLabel>
#include <QPushButton>

namespace names = controls::completion;

namespace {

QLabel *addMessage(ScreenWindow &window, const controls::Control &message, Twips at)
{
    QLabel *label = window.addLabel(message, at);
    label->setFont(style::timesBold12());
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Intended: every message here carries the quiz's question tooltip, as
    // the program always has.
    label->setToolTip(frame::questionTip());
    return label;
}

} // namespace

ScreenWindow *CompletionScreen::build()
{
    auto *window = new ScreenWindow(names::kWindow, 11880, 8595);
    window->setWindowIcon(pictures::programIcon());
    frame::addHeader(*window, 3360, 1200);

    // lblQuestion is never written; Label3 lies in front of it.
    addMessage(*window, names::kQuestion, {2280, 4680, 7335, 495});
    // Has to be added after lblQuestion: Qt stacks a later sibling in front of an earlier one, and
    // the two overlap.
    addMessage(*window, names::kCompleted, {2520, 4800, 7335, 375});
    addMessage(*window, names::kWhatNext, {2400, 5880, 7335, 495});
    lblPercent_ = addMessage(*window, names::kResult, {2280, 5280, 7575, 375});
    // The value is in BGR order, so 0x0000C0 is red 192 without green or blue, a dark red.
    style::setTextColour(*lblPercent_, style::fromBgr(0x0000C0));
    frame::addCredits(*window, 360, 7560);

    command4_ = frame::addActionButton(*window, names::kStartOver, {5400, 6480, 1455, 492});
    QPushButton *cmdExit = frame::addActionButton(*window, names::kExit, {5400, 7080, 1455, 492},
                                                  QStringLiteral("Press to exit program."));
    QPushButton *cmdTerms = window->addButton(names::kTerms, {1080, 7080, 1935, 495});

    command4_->setAccessibleDescription(QStringLiteral("Start the quiz over."));
    cmdTerms->setAccessibleDescription(QStringLiteral("Read the terms of use again."));
    window->setCancelButton(cmdExit);
    window->setTabOrder({command4_, cmdExit, cmdTerms});

    // The handlers hold a bare this, so the screen must outlive these buttons.
    onClicked(command4_, navigation_, [this] { startOver(); });
    onClicked(cmdTerms, navigation_, [this] { showTerms(); });
    onClicked(cmdExit, navigation_, [this] { quit(); });
    return window;
}

void CompletionScreen::onLoad()
{
    const std::u16string line = quiz::resultLine(quiz_.percentCaption().toStdU16String());
    // Set before the call below, which reads the label's text back.
    lblPercent_->setText(QString::fromStdU16String(line));
    // "&Start Over!" takes the focus when the screen is shown and reads the result.
    spoken::sayWithFocus(*command4_, lblPercent_->text());
}

void CompletionScreen::startOver()
{
    // Only switches the screen; no counter is reset from here.
    navigation_.switchScreen(ScreenId::frmKORLimit);
}

void CompletionScreen::showTerms()
{
    navigation_.switchScreen(ScreenId::frmKORIntro);
}

void CompletionScreen::quit()
{
    navigation_.endProgram();
}
