#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

// As the program's entry prepares the thread: COM for the accessibility
// annotations, the common controls for the spin field's arrows.
int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    CoUninitialize();
    return failed;
}
