#pragma once

#include "Twips.h"
#include "WindowPlacement.h"
#include "quiz/ControlNames.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;

// Where a text box draws its line of text: inside its frame and text
// margins, less the one pixel above and below that QLineEdit keeps free.
QRect textRoom(const QLineEdit &box);

// The window of a loaded screen: fixed in size, centred when shown (as
// WindowPlacement places it), with the screen's default and cancel buttons.
// Its controls are built by the add* functions, back to front: a control
// added later lies in front. Each takes its object name and caption from the
// control's entry in ControlNames.h.
class ScreenWindow : public QWidget {
public:
    ScreenWindow(const controls::Control &window, int widthTwips, int heightTwips);

    // An opaque, top-aligned, word-wrapping plain-text label in the window's
    // colour; what does not fit below is clipped.
    QLabel *addLabel(const controls::Control &label, Twips at);
    // A picture shown unscaled.
    QLabel *addPicture(const controls::Control &picture, Twips at, const QPixmap &pixmap);
    // A push button; its accelerator (Alt and the letter marked with & in
    // its caption) clicks it at once, each press.
    QPushButton *addButton(const controls::Control &button, Twips at);
    // A single-line text box without length limit, holding the caption.
    QLineEdit *addTextBox(const controls::Control &box, Twips at);

    // Enter clicks this button whenever the focus is not on a command button.
    void setDefaultButton(QPushButton *button);
    // Esc clicks this button wherever the focus is.
    void setCancelButton(QPushButton *button);
    // The controls that take the focus, in tab order; the first one has the
    // focus whenever the window is shown.
    void setTabOrder(std::initializer_list<QWidget *> controls);

    // Paints the client area in the desktop's page colour, as it is at each
    // paint. The window's palette, which its controls inherit, stays the
    // toolkit's: a palette set on every load would give the controls fresh
    // style-cache keys on every load.
    void fillWithPage() { fillsPage_ = true; }

    // Shows the window centred on its screen (at its top left where it does
    // not fit) and makes it the active window.
    void showCentred();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    WindowPlacement placement_{*this};
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
    QPointer<QWidget> firstInTabOrder_;
    bool fillsPage_ = false;
};
