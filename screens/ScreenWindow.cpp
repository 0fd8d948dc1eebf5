#include "ScreenWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace {

// Names a new control and puts it at its place.
template <typename Control>
Control *place(Control *control, const char *name, Twips at)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(pixelRect(at));
    return control;
}

// The window's frame centred on the desktop; on an axis where it does not
// fit, at the desktop's top left, so that the title bar and its close box
// stay within reach.
QRect placed(QRect frame, const QRect &desktop)
{
    frame.moveCenter(desktop.center());
    if (frame.width() > desktop.width())
        frame.moveLeft(desktop.left());
    if (frame.height() > desktop.height())
        frame.moveTop(desktop.top());
    return frame;
}

} // namespace

ScreenWindow::ScreenWindow(const char *name, const QString &caption, int widthTwips,
                           int heightTwips)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setFixedSize(pixels(widthTwips), pixels(heightTwips));
    // Closing the window from its title bar unloads the screen; with no window
    // left, the application quits.
    setAttribute(Qt::WA_DeleteOnClose);
}

QLabel *ScreenWindow::addLabel(const char *name, Twips at, const QString &caption)
{
    auto *label = place(new QLabel(caption, this), name, at);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    return label;
}

QLabel *ScreenWindow::addPicture(const char *name, Twips at, const QPixmap &picture)
{
    auto *image = place(new QLabel(this), name, at);
    image->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    image->setPixmap(picture);
    return image;
}

QPushButton *ScreenWindow::addButton(const char *name, Twips at, const QString &caption)
{
    auto *button = place(new QPushButton(caption, this), name, at);
    // Outside a QDialog a push button takes Enter only when it is autoDefault.
    button->setAutoDefault(true);
    return button;
}

QLineEdit *ScreenWindow::addTextBox(const char *name, Twips at, const QString &text)
{
    auto *box = place(new QLineEdit(text, this), name, at);
    // QLineEdit cuts text at 32767 characters unless told otherwise.
    box->setMaxLength(std::numeric_limits<int>::max());
    // A text wider than the box shows its beginning.
    box->setCursorPosition(0);
    return box;
}

void ScreenWindow::setDefaultButton(QPushButton *button)
{
    defaultButton_ = button;
    button->setDefault(true);
}

void ScreenWindow::setCancelButton(QPushButton *button)
{
    cancelButton_ = button;
}

void ScreenWindow::setTabOrder(std::initializer_list<QWidget *> controls)
{
    firstInTabOrder_ = controls.size() == 0 ? nullptr : *controls.begin();
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void ScreenWindow::showCentred()
{
    const QRect desktop = screen()->availableGeometry();
    // Moved before it is created, a window is placed by its frame, which an
    // X11 window manager adds only once the window is shown: a window too
    // large for the desktop keeps its title bar on the desktop that way.
    const bool fits = width() <= desktop.width() && height() <= desktop.height();
    if (!fits)
        move(placed(rect(), desktop).topLeft());
    // Created first, the window knows its frame where the platform tells it.
    create();
    if (fits)
        move(placed(frameGeometry(), desktop).topLeft());
    if (firstInTabOrder_ != nullptr)
        firstInTabOrder_->setFocus();
    show();
    activateWindow();
}

// A plain window has no default or cancel button of its own (QDialog has, but
// would also close itself on Esc). A focused push button takes Enter and Esc
// passes on; a text box passes both on, so they arrive here.
void ScreenWindow::keyPressEvent(QKeyEvent *event)
{
    const bool plain = event->modifiers() == Qt::NoModifier
                       || event->modifiers() == Qt::KeypadModifier;
    QPushButton *target = nullptr;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        target = defaultButton_;
    else if (plain && event->key() == Qt::Key_Escape)
        target = cancelButton_;
    if (target == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    target->click();
}

void ScreenWindow::paintEvent(QPaintEvent *event)
{
    if (background_.isValid())
        QPainter(this).fillRect(rect(), background_);
    QWidget::paintEvent(event);
}
