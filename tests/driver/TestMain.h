#pragma once

#include "app/Assembly.h"

#include <QTest>

// The main function of a suite that shows the program's screens: the
// application is opened as the program opens it.
#define KOR_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        const std::unique_ptr<QApplication> application = openApplication(argv);                   \
        if (!application)                                                                          \
            return 1;                                                                              \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
