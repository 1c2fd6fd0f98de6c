// Start-up to first paint of two Windows programs, side by side: each run
// starts a program and waits until it is idle for input, which a window's
// thread first is once its first paint is done; then closes it. The programs
// take turns, so a busy moment of the machine falls on both alike.
//
//   first_paint RUNS program.exe baseline.exe
//
// Prints each program's median and the ratio of the two, and their sizes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK closeWindowsOf(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// Milliseconds from the start of the process to its first wait for input;
// negative when it failed.
double startUp(const wchar_t* program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = program;
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    const DWORD idle = WaitForInputIdle(process.hProcess, 60'000);
    QueryPerformanceCounter(&after);
    EnumWindows(closeWindowsOf, static_cast<LPARAM>(process.dwProcessId));
    if (WaitForSingleObject(process.hProcess, 30'000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (idle != 0)
        return -1;
    return 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long long sizeOf(const wchar_t* file) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(file, GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: first_paint RUNS program.exe baseline.exe\n", stderr);
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    std::vector<double> program, baseline;
    startUp(argv[2]); // a first start of each loads what later ones find cached
    startUp(argv[3]);
    for (int run = 0; run < runs; ++run) {
        const double a = startUp(argv[2]);
        const double b = startUp(argv[3]);
        if (a < 0 || b < 0) {
            std::fputs("first_paint: a program did not start or never waited for input\n", stderr);
            return 1;
        }
        program.push_back(a);
        baseline.push_back(b);
    }
    const double a = median(program), b = median(baseline);
    std::printf("start-up to first paint, median of %d: %.1f ms against %.1f ms: ratio %.2f\n",
                runs, a, b, a / b);
    const long long sizeA = sizeOf(argv[2]), sizeB = sizeOf(argv[3]);
    std::printf("size: %lld bytes against %lld bytes: ratio %.2f\n", sizeA, sizeB,
                static_cast<double>(sizeA) / static_cast<double>(sizeB));
    return 0;
}
