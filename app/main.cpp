/*
 * Runs the event loop; the application object, declared first, outlives the shell and its windows.
 */
#include "Assembly.h"

int main(int /*argc*/, char **argv)
{
    const std::unique_ptr<QApplication> application = openApplication(argv);
    if (!application)
        return 1;
    Assembly program(desktopHooks());
    program.shell().start();
    return QApplication::exec();
}
