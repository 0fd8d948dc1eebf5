#include "TermsScreen.h"

#include "ClickHandler.h"
#include "DesktopColours.h"
#include "Frame.h"
#include "Pictures.h"
#include "SpokenMessage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ScreenWindow *TermsScreen::build()
{
    auto *window = new ScreenWindow("frmKORIntro", QStringLiteral("KOR Review Program"), 11415,
                                    8595);
    window->setBackground(desktop_colours::current().page);

    frame::addHeader(*window, 3720, 1320);

    QLabel *heading = window->addPicture("Image3", {4560, 4440, 2955, 270},
                                         pictures::termsHeading());
    heading->setAccessibleName(pictures::termsHeadingText());
    heading->setAccessibleDescription(pictures::termsHeadingText());
    QLabel *disclaimer = window->addPicture("Image1", {1920, 4800, 8010, 1980},
                                            pictures::disclaimer());
    disclaimer->setAccessibleName(QStringLiteral("Disclaimer"));
    disclaimer->setAccessibleDescription(pictures::disclaimerText());

    QPushButton *cmdContinue = window->addButton("cmdContinue", {4560, 6960, 1335, 495},
                                                 QStringLiteral("I Agree"));
    QLineEdit *text1 = window->addTextBox(
        "Text1", {4200, 7680, 3735, 285},
        QStringLiteral("Copyright \u00A9 2026 KOR Review Project. All rights reserved."));
    QPushButton *command1 = window->addButton("Command1", {6120, 6960, 1335, 495},
                                              QStringLiteral("Exit Program"));
    cmdContinue->setAccessibleDescription(
        QStringLiteral("Accept the terms of use and start the quiz."));
    // The heading and the disclaimer are pictures: "I Agree", focused when the
    // screen is shown, reads their text first.
    spoken::describeUntilFocusLeaves(
        *cmdContinue, spoken::lines({pictures::termsHeadingText(), pictures::disclaimerText()}));
    text1->setAccessibleName(QStringLiteral("Copyright notice"));
    text1->setAccessibleDescription(QStringLiteral("The program's copyright notice."));
    command1->setAccessibleDescription(QStringLiteral("End the program."));
    window->setTabOrder({cmdContinue, text1, command1});

    onClicked(cmdContinue, navigation_, [this] { acceptTerms(); });
    onClicked(command1, navigation_, [this] { quit(); });
    return window;
}

void TermsScreen::acceptTerms()
{
    navigation_.switchScreen(ScreenId::frmKORLimit);
}

void TermsScreen::quit()
{
    navigation_.endProgram();
}
