#include "GuardedApplication.h"
#include "Shell.h"

int main(int /*argc*/, char **argv)
{
    // The program reads no command line: the toolkit gets only its name.
    int toolkitArgc = 1;
    GuardedApplication application(toolkitArgc, argv);
    Shell shell(
        {.endProgram = [] { QCoreApplication::exit(0); }, .beep = [] { QApplication::beep(); }});
    shell.start();
    return QApplication::exec();
}
