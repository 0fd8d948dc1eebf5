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

namespace {

const QString kQuestionTip = QStringLiteral("Next question will appear here!");

QLabel *addMessage(ScreenWindow &window, const char *name, Twips at, const QString &caption)
{
    QLabel *label = window.addLabel(name, at, caption);
    label->setFont(style::timesBold12());
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    label->setToolTip(kQuestionTip);
    return label;
}

QPushButton *addActionButton(ScreenWindow &window, const char *name, Twips at,
                             const QString &caption)
{
    QPushButton *button = window.addButton(name, at, caption);
    button->setFont(style::times9());
    return button;
}

} // namespace

ScreenWindow *CompletionScreen::build()
{
    auto *window = new ScreenWindow("frmKOREnd", QStringLiteral("KOR Quit or Continue?"), 11880,
                                    8595);
    window->setWindowIcon(pictures::programIcon());
    frame::addHeader(*window, 3360, 1200);

    // lblQuestion is never written; Label3 lies in front of it.
    addMessage(*window, "lblQuestion", {2280, 4680, 7335, 495}, {});
    addMessage(*window, "Label3", {2520, 4800, 7335, 375},
               QStringLiteral("You have completed all of the questions."));
    addMessage(*window, "Label4", {2400, 5880, 7335, 495},
               QStringLiteral("What would you like to do?"));
    lblPercent_ = addMessage(*window, "lblPercent", {2280, 5280, 7575, 375}, {});
    style::setTextColour(*lblPercent_, style::fromBgr(0x0000C0));
    frame::addCredits(*window, 360, 7560);

    command4_ = addActionButton(*window, "Command4", {5400, 6480, 1455, 492},
                                QStringLiteral("&Start Over!"));
    QPushButton *cmdExit = addActionButton(*window, "cmdExit", {5400, 7080, 1455, 492},
                                           QStringLiteral("E&xit"));
    cmdExit->setToolTip(QStringLiteral("Press to exit program."));
    QPushButton *cmdTerms = window->addButton("cmdTerms", {1080, 7080, 1935, 495},
                                              QStringLiteral("Terms and Conditions"));

    command4_->setAccessibleDescription(QStringLiteral("Start the quiz over."));
    cmdTerms->setAccessibleDescription(QStringLiteral("Read the terms of use again."));
    window->setCancelButton(cmdExit);
    window->setTabOrder({command4_, cmdExit, cmdTerms});

    onClicked(command4_, navigation_, [this] { startOver(); });
    onClicked(cmdTerms, navigation_, [this] { showTerms(); });
    onClicked(cmdExit, navigation_, [this] { quit(); });
    return window;
}

void CompletionScreen::onLoad()
{
    const std::u16string line = quiz::resultLine(quiz_.percentCaption().toStdU16String());
    lblPercent_->setText(QString::fromStdU16String(line));
    // "&Start Over!" takes the focus when the screen is shown and reads the result.
    spoken::describeUntilFocusLeaves(*command4_, lblPercent_->text());
}

void CompletionScreen::startOver()
{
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
