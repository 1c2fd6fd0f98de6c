#pragma once

#include <string>
#include <string_view>

namespace yomisuke {

// What the command line asks for. It is read before Qt starts, so --help and
// --version work without a display; Qt's own options are let through to Qt.
struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Fail };

    Action action = Action::OpenWindow;
    // For Fail: one line that says what was wrong.
    std::string error;
    // True when -platform or -display names where to open the window, so the
    // environment need not name a display.
    bool displayChosen = false;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// "yomisuke 1.04"
std::string versionText();

// A few lines for --help and after an error, each ending in a newline.
std::string usageText();

// Exit status for a command line that could not be understood.
inline constexpr int kUsageExitStatus = 2;

} // namespace yomisuke
