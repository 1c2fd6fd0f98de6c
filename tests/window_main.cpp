// The window tests run headless by default, inside the program's own application object.
#include "desktop/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    yomisuke::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
