#include "ScreenWindow.h"

#include "Style.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWindow>

#include <limits>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

#if __has_include(<xcb/xcb.h>)
// The atom by which an X11 window manager tells the frame it gave a window.
xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t atom = [] {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr)
            return xcb_atom_t(XCB_ATOM_NONE);
        xcb_connection_t *connection = x11->connection();
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t interned = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return interned;
    }();
    return atom;
}

// Whether the native event is the window manager's word on the window's frame.
bool tellsFrame(const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    return (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY
           && static_cast<const xcb_property_notify_event_t *>(message)->atom == frameExtentsAtom();
}
#else
bool tellsFrame(const QByteArray & /*eventType*/, const void * /*message*/)
{
    return false;
}
#endif

// Whether the window system is Wayland, where the compositor tells the
// window's state and sizes the window to it.
bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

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

// The frame that the window manager gave the screen last activated: it gives
// every screen the same.
QMargins &lastFrame()
{
    static QMargins frame;
    return frame;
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
#ifndef Q_OS_WIN
    // Title, menu, minimise and close, but no maximise: weston's X11 window
    // manager offers one on a window of fixed size, and maximises it. Windows
    // shows the box greyed out for a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
#endif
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
    // The work area: the screen less its taskbar and docks.
    const QRect workArea = screen()->availableGeometry();
    // Moved before it is created, a window is placed by its frame, which an
    // X11 window manager adds only once the window is shown: a window too
    // large for the work area keeps its title bar on it that way.
    const bool fits = width() <= workArea.width() && height() <= workArea.height();
    if (!fits)
        move(framePosition(size(), workArea));
    // Created first, the window knows its frame where the platform tells it
    // (Windows does), and the frame is what must fit. Where it does not yet
    // (X11), the frame of the screen shown before stands in, and the window
    // is placed by its own frame once the window manager tells it.
    create();
    if (fits) {
        const QMargins known = windowHandle()->frameMargins();
        centreByFrame_ = known.isNull();
        const QMargins frame = centreByFrame_ ? lastFrame() : known;
        const QPoint framed = framePosition(size().grownBy(frame), workArea);
        setGeometry(QRect(framed + QPoint(frame.left(), frame.top()), size()));
    }
    if (firstInTabOrder_ != nullptr)
        firstInTabOrder_->setFocus();
    show();
    activateWindow();
}

// An X11 window manager frames a window as it maps it, and tells the frame's
// extents by a property of the window, which KWin sets at times only after
// it has activated the window. Until then the toolkit guesses the frame from
// the windows around the client, and from KWin's frame, still 1 x 1 pixel
// as it is made, guesses it smaller than the client; a window centred by that
// guess lands with its corner near the screen's centre. So the window is
// centred once the extents are told, by the toolkit, which reads them when
// it has handled the event.
bool ScreenWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (centreByFrame_ && tellsFrame(eventType, message))
        QMetaObject::invokeMethod(this, &ScreenWindow::centreByFrame, Qt::QueuedConnection);
    return QWidget::nativeEvent(eventType, message, result);
}

void ScreenWindow::centreByFrame()
{
    if (!centreByFrame_)
        return;
    centreByFrame_ = false;
    QWindow *native = windowHandle();
    lastFrame() = native->frameMargins();
    const QRect frame = native->frameGeometry();
    const QPoint placed = framePosition(frame.size(), screen()->availableGeometry());
    if (placed != frame.topLeft())
        native->setFramePosition(placed);
}

// A window of fixed size takes no other. Qt's own title bar on Wayland has a
// maximise button whatever the window's flags say, and a compositor may
// maximise the window anyway: the window asks to be restored. On Wayland it
// asks once it has shown the maximised state: weston takes a request to leave
// the state that comes before the window's first frame in it as one to do
// nothing, and keeps the window maximised.
void ScreenWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !windowState().testFlag(Qt::WindowMaximized))
        return;
    if (onWayland()) {
        restoreWhenPainted_ = true;
        update();
    } else {
        restore();
    }
}

void ScreenWindow::restore()
{
    setWindowState(windowState() & ~Qt::WindowMaximized);
}

// Weston's X11 window manager maximises a window on a double click on its
// title bar, whatever the window's size hints say, and tells no maximised
// state. The window asks for its fixed size back, which weston grants. A
// Wayland compositor tells the state, and while it holds the window maximised
// the window must keep the size it was given (weston 14 ends a program that
// does not); the toolkit restores the fixed size as the window leaves that
// state.
void ScreenWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size() != minimumSize() && !onWayland())
        QTimer::singleShot(0, this, [this] { resize(minimumSize()); });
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
    // The frame painted here goes to the compositor as the paint ends; the
    // request to leave the maximised state follows it.
    if (restoreWhenPainted_) {
        restoreWhenPainted_ = false;
        QMetaObject::invokeMethod(this, &ScreenWindow::restore, Qt::QueuedConnection);
    }
}
