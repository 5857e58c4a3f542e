#pragma once
// The main() of a widget test: the program's own application object, so that
// the window finds its error guard and decimal separator as in the program.

#include "ui/app/LedApplication.h"

#include <QTest>

#define LED_TEST_MAIN(TestClass)                         \
    int main(int argc, char* argv[])                     \
    {                                                    \
        led::ui::LedApplication application(argc, argv); \
        TestClass test;                                  \
        return QTest::qExec(&test, argc, argv);          \
    }
