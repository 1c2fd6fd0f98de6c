// A program that imports dwmapi.dll as any program linked with it does: the
// planted-DLL test's proof that a DLL planted beside such a program is
// loaded, and that the test would see it.
#include <windows.h>

#include <dwmapi.h>

int main() {
    RECT frame{};
    return SUCCEEDED(DwmGetWindowAttribute(nullptr, DWMWA_EXTENDED_FRAME_BOUNDS, &frame,
                                           sizeof frame))
               ? 1
               : 0;
}
