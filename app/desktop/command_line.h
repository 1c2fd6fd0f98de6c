#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace yomisuke {

// What the command line asks for. It is read twice: before Qt starts, so that
// --help and --version work without a display, and again once Qt has taken
// its own options out of it, to refuse whatever Qt left.
struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Fail };

    Action action = Action::OpenWindow;
    // For Fail: one line that says what was wrong.
    std::string error;
    // True when -platform or -display names where to open the window, so the
    // environment need not name a display.
    bool displayChosen = false;
};

// Qt has not read the arguments yet: the program's own requests are taken up
// to the first argument that may be Qt's; that one and the rest wait for Qt.
CommandLine parseBeforeQt(int argc, const char* const* argv);

// What Qt left of the arguments: the program's own requests, or an error for
// anything else.
CommandLine parseLeftByQt(int argc, const char* const* argv);

// "yomisuke 1.04"
std::string versionText();

// A few lines for --help and after an error, each ending in a newline.
std::string usageText();

// The exit status once an answer has been written to `out`: 0, or 1 with
// "yomisuke: write error: REASON" on `errors` when it could not all be
// written (a full disk, say), as GNU programs do.
int finishWriting(std::FILE* out, std::FILE* errors);

// Exit status for a command line that could not be understood.
inline constexpr int kUsageExitStatus = 2;

} // namespace yomisuke
