#include "ScreenWindow.h"

#include "Style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <limits>

namespace {

QString captionOf(const controls::Control &control)
{
    return QString::fromUtf8(control.caption);
}

// Names a new widget and puts it at its place.
template <typename Widget>
Widget *place(Widget *widget, const controls::Control &control, Twips at)
{
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(pixelRect(at));
    return widget;
}

// A control in the desktop's default face keeps the face, but where its text
// would not fit at the face's size (DejaVu Sans 9 pt runs "Terms and
// Conditions" over the frame of a 129-pixel button), it gets a smaller size.
// A control that fits keeps the toolkit's font, and with it the desktop's
// changes of it.
void fitDefaultFont(QWidget &control, const QString &text, QSize room)
{
    if (const std::optional<QFont> smaller = style::smallerDefaultFont(text, room))
        control.setFont(*smaller);
}

} // namespace

QRect textRoom(const QLineEdit &box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    return contents.marginsRemoved(box.textMargins()).adjusted(0, 1, 0, -1);
}

ScreenWindow::ScreenWindow(const controls::Control &window, int widthTwips, int heightTwips)
{
    setObjectName(QString::fromLatin1(window.name));
    setWindowTitle(captionOf(window));
    setFixedSize(pixels(widthTwips), pixels(heightTwips));
    // Closing the window from its title bar unloads the screen; with no window
    // left, the application quits.
    setAttribute(Qt::WA_DeleteOnClose);
}

QLabel *ScreenWindow::addLabel(const controls::Control &control, Twips at)
{
    auto *label = place(new QLabel(captionOf(control), this), control, at);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    return label;
}

QLabel *ScreenWindow::addPicture(const controls::Control &control, Twips at, const QPixmap &pixmap)
{
    auto *image = place(new QLabel(this), control, at);
    image->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    image->setPixmap(pixmap);
    return image;
}

QPushButton *ScreenWindow::addButton(const controls::Control &control, Twips at)
{
    auto *button = place(new QPushButton(captionOf(control), this), control, at);
    // Outside a QDialog a push button takes Enter only when it is autoDefault.
    button->setAutoDefault(true);
    // The caption's ink inside the 1-pixel frame, with a pixel to spare.
    fitDefaultFont(*button, button->text().remove(QLatin1Char('&')), button->size() - QSize(4, 4));
    button->installEventFilter(this);
    return button;
}

QLineEdit *ScreenWindow::addTextBox(const controls::Control &control, Twips at)
{
    auto *box = place(new QLineEdit(captionOf(control), this), control, at);
    // QLineEdit cuts text at 32767 characters unless told otherwise.
    box->setMaxLength(std::numeric_limits<int>::max());
    // A text wider than the box shows its beginning.
    box->setCursorPosition(0);
    // A text longer than the box scrolls; its line shows whole.
    fitDefaultFont(*box, {}, QSize(QWIDGETSIZE_MAX, textRoom(*box).height()));
    style::outlineInHighContrast(*box);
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
    placement_.placeCentred([this] { create(); });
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

// QAbstractButton shows an accelerator's click as pressed for 100 ms and
// drops every press of that accelerator that comes meanwhile: a held Alt+N,
// which repeats about every 40 ms, took only every third press, and a quick
// typist's second press was lost. Enter and Space click at once, each press
// counted; so does an accelerator here. An ambiguous one is left to the
// toolkit, which moves the focus between the buttons that share it.
bool ScreenWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        static_cast<QPushButton *>(watched)->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenWindow::paintEvent(QPaintEvent *event)
{
    if (fillsPage_)
        QPainter(this).fillRect(rect(), desktop_colours::current().page);
    QWidget::paintEvent(event);
}
