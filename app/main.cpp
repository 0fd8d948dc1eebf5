#include "Shell.h"

#include <QApplication>
#include <QMessageBox>

int main(int /*argc*/, char **argv)
{
    // The program reads no command line: the toolkit gets only its name.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    Shell shell({.endProgram = [] { QCoreApplication::exit(0); },
                 .beep = [] { QApplication::beep(); },
                 .showError =
                     [](const QString &message) {
                         QMessageBox::critical(nullptr, QStringLiteral("KOR Review"), message);
                     }});
    shell.start();
    return QApplication::exec();
}
