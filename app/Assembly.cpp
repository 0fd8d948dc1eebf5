#include "Assembly.h"

#include "Startup.h"
#include "screens/Style.h"

#include <QMessageBox>

std::unique_ptr<QApplication> openApplication(char **argv)
{
    startup::prepareEnvironment();
    // The toolkit keeps a reference to the count for the application's life.
    static int toolkitArgc = 1;
    std::unique_ptr<QApplication> application;
    {
        const startup::DisplayOpening opening;
        application = std::make_unique<QApplication>(toolkitArgc, argv);
    }
    if (!startup::displayCanShowScreens())
        return nullptr;
    QApplication::setFont(style::proportional(QApplication::font()));
    // The windows belong to the menu entry: docks show its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kor_review.KorReview"));
    return application;
}

ShellHooks desktopHooks()
{
    return {.endProgram = [] { QCoreApplication::exit(0); },
            .beep = [] { QApplication::beep(); },
            .showError =
                [](const QString &message) {
                    QMessageBox::critical(nullptr, QStringLiteral("KOR Review"), message);
                }};
}

Assembly::Assembly(ShellHooks hooks)
    : shell_(std::move(hooks)),
      destroyedWindows_(shell_),
      schemeWatch_([this] { shell_.followDesktopColours(); })
{
    QCoreApplication::instance()->installNativeEventFilter(&destroyedWindows_);
}
