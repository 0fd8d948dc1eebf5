/*
 * Wraps a click handler so that whatever it throws becomes an error report.
 */
#include "ClickHandler.h"

#include "Navigation.h"

#include <QAbstractButton>

#include <exception>

void onClicked(QAbstractButton *button, Navigation &navigation, std::function<void()> handler)
{
    // The button is also the context object, so the connection ends with it; navigation is
    // captured by reference and must outlive it.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&navigation, handler = std::move(handler)] {
                         try {
                             handler();
                         } catch (const std::exception &error) {
                             navigation.reportError(error.what());
                         } catch (...) {
                             navigation.reportError("Unknown error");
                         }
                     });
}
