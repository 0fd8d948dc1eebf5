/*
 * Builds the terms window and ties its two buttons to the navigation. The build adds the controls
 * back to front, gives the pictures text for screen readers, then sets the tab order and the click
 * handlers. The new window goes to the caller; this class keeps no pointer to it.
 */
#include "TermsScreen.h"

#include "ClickHandler.h"
#include "DesktopColours.h"
#include "Frame.h"
#include "Pictures.h"
#include "SpokenMessage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace names = controls::terms;

ScreenWindow *TermsScreen::build()
{
    // In twips: at 15 to the pixel, 761 by 573 pixels.
    auto *window = new ScreenWindow(names::kWindow, 11415, 8595);
    window->fillWithPage();

    frame::addHeader(*window, 3720, 1320);

    QLabel *heading = window->addPicture(names::kHeading, {4560, 4440, 2955, 270},
                                         pictures::termsHeading());
    heading->setAccessibleName(pictures::termsHeadingText());
    heading->setAccessibleDescription(pictures::termsHeadingText());
    QLabel *disclaimer = window->addPicture(names::kDisclaimer, {1920, 4800, 8010, 1980},
                                            pictures::disclaimer());
    disclaimer->setAccessibleName(QStringLiteral("Disclaimer"));
    disclaimer->setAccessibleDescription(pictures::disclaimerText());

    QPushButton *cmdContinue = window->addButton(names::kAgree, {4560, 6960, 1335, 495});
    QLineEdit *text1 = window->addTextBox(names::kCopyright, {4200, 7680, 3735, 285});
    QPushButton *command1 = window->addButton(names::kExitProgram, {6120, 6960, 1335, 495});
    // Set before the message below: on Windows sayWithFocus saves this description and puts it
    // back once the focus has left; set afterwards, it would overwrite the message.
    cmdContinue->setAccessibleDescription(
        QStringLiteral("Accept the terms of use and start the quiz."));
    // The heading and the disclaimer are pictures: their text is read as "I
    // Agree" takes the focus when the screen is shown.
    spoken::sayWithFocus(*cmdContinue,
                         spoken::lines({pictures::termsHeadingText(), pictures::disclaimerText()}));
    text1->setAccessibleName(QStringLiteral("Copyright notice"));
    text1->setAccessibleDescription(QStringLiteral("Who holds the rights to this program."));
    command1->setAccessibleDescription(QStringLiteral("Decline the terms and quit."));
    // "I Agree" must stay first, as the message waits for its focus.
    window->setTabOrder({cmdContinue, text1, command1});

    // Both handlers capture this, so the screen must still exist when a button is clicked.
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
