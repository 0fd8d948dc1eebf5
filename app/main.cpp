#include "DestroyedWindowFilter.h"
#include "Shell.h"
#include "Startup.h"

#include <QApplication>
#include <QMessageBox>

#include <optional>

int main(int /*argc*/, char **argv)
{
    startup::prepareEnvironment();
    // The program reads no command line: the toolkit gets only its name.
    int toolkitArgc = 1;
    std::optional<QApplication> application;
    {
        const startup::DisplayOpening opening;
        application.emplace(toolkitArgc, argv);
    }
    if (!startup::displayCanShowScreens())
        return 1;
    DestroyedWindowFilter destroyedWindows;
    application->installNativeEventFilter(&destroyedWindows);
    Shell shell({.endProgram = [] { QCoreApplication::exit(0); },
                 .beep = [] { QApplication::beep(); },
                 .showError =
                     [](const QString &message) {
                         QMessageBox::critical(nullptr, QStringLiteral("KOR Review"), message);
                     }});
    shell.start();
    return QApplication::exec();
}
