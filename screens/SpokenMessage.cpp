#include "SpokenMessage.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace spoken {

namespace {

// An empty, zero-sized widget that a screen reader sees as a notification:
// one that is shown is read out, whatever has the focus. It reads the message
// for a control that has the focus already and so takes no focus event, and
// outside Windows every message.
//
// A screen reader asks for the text when it comes to the event, which under
// load may be after the program has said something more. So each message
// has a notification of its own, whose text never changes: a reader that is
// behind still reads each message as it was, never the next one twice or an
// empty one. The notifications before are kept for such a reader: the last
// 4 shown, for Orca 48 drops the show of an object whose hide comes after it
// in its queue; older ones hidden, for a screen reader hears of each shown
// one as its window is hidden (32 of them held Orca 48 long enough at the
// quiz's end for the next key's focus to go before the result); the last 32
// in all, as many as quick keys give a reader seconds behind. Older ones are
// deleted.
class Notice : public QWidget {
    Q_OBJECT

    static constexpr qsizetype kShown = 4;
    static constexpr qsizetype kKept = 32;

public:
    static void say(QWidget &window, const QString &message)
    {
        const QList<Notice *> earlier = window.findChildren<Notice *>(QString(),
                                                                      Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < earlier.size() - kShown + 1; ++i) {
            if (i < earlier.size() - kKept + 1)
                delete earlier[i];
            else if (earlier[i]->isVisible())
                earlier[i]->hide();
        }
        (new Notice(window, message))->show();
    }

private:
    Notice(QWidget &window, const QString &message) : QWidget(&window)
    {
        setObjectName(QStringLiteral("spokenNotice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(0, 0);
        // Before the name: setting it makes the toolkit ask for the
        // accessible interface, which is then kept.
        static const bool registered = [] {
            QAccessible::installFactory(&Notice::accessible);
            return true;
        }();
        Q_UNUSED(registered);
        setAccessibleName(message);
    }

    static QAccessibleInterface *accessible(const QString &className, QObject *object)
    {
        if (className != QLatin1String(staticMetaObject.className()))
            return nullptr;
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
};

#ifdef Q_OS_WIN
// Keeps a control's own accessible description while it carries a message,
// and puts it back when the focus leaves it.
class MessageCarrier : public QObject {
    Q_OBJECT

    static constexpr QLatin1String kName{"spokenMessageCarrier"};

public:
    explicit MessageCarrier(QWidget &control)
        : QObject(&control),
          description_(control.accessibleDescription())
    {
        setObjectName(kName);
        control.installEventFilter(this);
    }

    // The carrier of the control, made when it carries no message yet.
    static MessageCarrier &of(QWidget &control)
    {
        auto *carrier = control.findChild<MessageCarrier *>(kName, Qt::FindDirectChildrenOnly);
        if (carrier == nullptr)
            return *new MessageCarrier(control);
        carrier->leaving_ = false; // a new message before the old one was taken back
        return *carrier;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && !leaving_) {
            leaving_ = true;
            // Put back on the next turn of the event loop, once the focus
            // event of the control that took the focus has gone out: a screen
            // reader that still sees this control as focused would read the
            // restored description as a message of its own.
            const auto restoreLater = [this] { restore(); };
            QMetaObject::invokeMethod(this, restoreLater, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void restore()
    {
        if (!leaving_)
            return;
        auto *control = static_cast<QWidget *>(parent());
        control->setAccessibleDescription(description_);
        leaving_ = false;
        setObjectName({});
        deleteLater();
    }

    QString description_;
    bool leaving_ = false;
};
#else
// Says a message by a notice once the control has taken the focus. The
// control's description stays its own: Orca 48 keeps what it read of an
// object's description for up to 2 s, whatever changes meanwhile, so a
// description that carried a message would be read stale after quick keys.
// A notice is a new object for each message, read as it is shown. One
// listener per control, made with its first message and kept with it.
class PendingNotice : public QObject {
    Q_OBJECT

    static constexpr QLatin1String kName{"spokenPendingNotice"};

public:
    // The message waits for the control's next focus; a later one replaces it.
    static void set(QWidget &control, const QString &message)
    {
        auto *pending = control.findChild<PendingNotice *>(kName, Qt::FindDirectChildrenOnly);
        if (pending == nullptr)
            pending = new PendingNotice(control);
        pending->message_ = message;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && !message_.isEmpty()) {
            // Shown on the next turn of the event loop, once the toolkit has
            // told the screen reader of the focus, which comes after the
            // focus event: the reader says the control, then the message.
            // Not when the control's screen has gone meanwhile: the last
            // Next Question focuses the answer box and then ends the quiz.
            auto *control = static_cast<QWidget *>(watched);
            const auto sayLater = [control, message = std::exchange(message_, {})] {
                if (control->isVisible())
                    Notice::say(*control->window(), message);
            };
            QMetaObject::invokeMethod(control, sayLater, Qt::QueuedConnection);
        }
        return false;
    }

private:
    explicit PendingNotice(QWidget &control) : QObject(&control)
    {
        setObjectName(kName);
        control.installEventFilter(this);
    }

    QString message_;
};
#endif

} // namespace

QString lines(const QStringList &texts)
{
    QStringList shown;
    for (const QString &text : texts) {
        if (!text.isEmpty())
            shown.append(text);
    }
    return shown.join(QLatin1Char('\n'));
}

void sayWithFocus(QWidget &control, const QString &message)
{
#ifdef Q_OS_WIN
    MessageCarrier::of(control);
    control.setAccessibleDescription(message);
#else
    PendingNotice::set(control, message);
#endif
}

void focusWithMessage(QWidget &control, const QString &message)
{
    if (message.isEmpty()) {
        control.setFocus();
        return;
    }
    if (control.hasFocus()) {
        Notice::say(*control.window(), message);
#ifdef Q_OS_WIN
        // Qt's UI Automation bridge shows no notification widget to Windows'
        // screen readers. A value change that carries text it raises as a UI
        // Automation notification event (UiaRaiseNotificationEvent), which
        // Narrator and NVDA read whatever has the focus. Not elsewhere: the
        // AT-SPI bridge wants a value interface for it and warns.
        QAccessibleValueChangeEvent notification(&control, message);
        QAccessible::updateAccessibility(&notification);
#endif
        return;
    }
    sayWithFocus(control, message);
    control.setFocus();
}

} // namespace spoken

#include "SpokenMessage.moc"
