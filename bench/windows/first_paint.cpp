// Start-up to first paint of Windows programs, side by side: each run
// starts a program and waits until it is idle for input, which a window's
// thread first is once its first paint is done; then closes it. The programs
// take turns, so a busy moment of the machine falls on both alike.
//
//   first_paint RUNS program.exe baseline.exe [baseline.exe...]
//
// Prints the program's median against each baseline's, their ratio, and sizes.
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
    if (argc < 4) {
        std::fputs("usage: first_paint RUNS program.exe baseline.exe [baseline.exe...]\n", stderr);
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    const std::vector<const wchar_t*> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    for (const wchar_t* program : programs)
        startUp(program); // a first start of each loads what later ones find cached
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const double time = startUp(programs[i]);
            if (time < 0) {
                std::fwprintf(stderr, L"first_paint: %ls did not start or never waited for input\n",
                              programs[i]);
                return 1;
            }
            times[i].push_back(time);
        }
    }
    const double ours = median(times[0]);
    const long long size = sizeOf(programs[0]);
    for (std::size_t i = 1; i < programs.size(); ++i) {
        const double floor = median(times[i]);
        std::printf("start-up to first paint against %ls, median of %d: %.1f ms against %.1f ms: "
                    "ratio %.2f\n",
                    programs[i], runs, ours, floor, ours / floor);
        const long long floorSize = sizeOf(programs[i]);
        std::printf("size against %ls: %lld bytes against %lld bytes: ratio %.2f\n", programs[i],
                    size, floorSize, static_cast<double>(size) / static_cast<double>(floorSize));
    }
    return 0;
}
