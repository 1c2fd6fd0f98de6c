#include "system_dlls.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

// As the program's entry prepares the thread: COM for the accessibility
// annotations, the common controls for the spin field's arrows.
int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    yomisuke::windows::initCommonControls();
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    CoUninitialize();
    return failed;
}
