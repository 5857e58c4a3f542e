#pragma once
// The main() of a widget test: the program's own application object, so that
// the window finds its error guard and decimal separator as in the program,
// made once the test's environment is set (see TestEnvironment.h).

#include "TestEnvironment.h"

#include "ui/app/LedApplication.h"

#include <QTest>

// settings: a TestSettings, in parentheses when it holds a comma.
#define LED_TEST_MAIN_WITH(TestClass, settings)          \
    int main(int argc, char* argv[])                     \
    {                                                    \
        TestEnvironment environment(settings);           \
        led::ui::LedApplication application(argc, argv); \
        TestClass test;                                  \
        return QTest::qExec(&test, argc, argv);          \
    }

#define LED_TEST_MAIN(TestClass) LED_TEST_MAIN_WITH(TestClass, TestSettings{})
