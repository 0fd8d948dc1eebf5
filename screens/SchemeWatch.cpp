/*
 * Funnels two signals, the application's palette change and, outside Windows, the portal's
 * contrast answer, into one callback, which gets no word of which came.
 */
#include "SchemeWatch.h"

#include <QCoreApplication>
#include <QEvent>

#ifndef Q_OS_WIN
#include "ContrastPreference.h"
#endif

SchemeWatch::SchemeWatch(std::function<void()> changed) : changed_(std::move(changed))
{
    QCoreApplication::instance()->installEventFilter(this);
#ifndef Q_OS_WIN
    contrast_preference::follow(*this, changed_);
#endif
}

bool SchemeWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Sent to the application once, and to every widget after it.
    if (watched == QCoreApplication::instance()
        && event->type() == QEvent::ApplicationPaletteChange)
        changed_();
    // QObject's own filter returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
