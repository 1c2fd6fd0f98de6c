#include "command_line.h"

#include <cerrno>
#include <cstring>

namespace yomisuke {
namespace {

constexpr std::string_view kProgram = "yomisuke";

// Qt takes its options with one dash or two; these two name a display.
bool namesDisplay(std::string_view arg) {
    if (arg.starts_with("--"))
        arg.remove_prefix(1);
    return arg == "-platform" || arg == "-display";
}

CommandLine parse(int argc, const char* const* argv, bool qtHasRead) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            result.action = CommandLine::Action::ShowHelp;
            return result;
        }
        if (arg == "--version") {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        }
        if (!qtHasRead) {
            // Which options Qt takes, and which of them take a value, depends
            // on its version and platform: only Qt can tell.
            for (int j = i; j + 1 < argc; ++j)
                result.displayChosen = result.displayChosen || namesDisplay(argv[j]);
            return result;
        }
        result.action = CommandLine::Action::Fail;
        result.error = arg.size() > 1 && arg[0] == '-' && arg != "--"
                           ? "unrecognized option '" + std::string(arg) + "'"
                           : "unexpected argument '" + std::string(arg) + "'";
        return result;
    }
    return result;
}

} // namespace

CommandLine parseBeforeQt(int argc, const char* const* argv) {
    return parse(argc, argv, false);
}

CommandLine parseLeftByQt(int argc, const char* const* argv) {
    return parse(argc, argv, true);
}

int finishWriting(std::FILE* out, std::FILE* errors) {
    // What is still buffered is written now; a write that failed before
    // leaves the stream's error set, with its errno long gone.
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    const int reason = errno;
    if (flushed && !std::ferror(out))
        return 0;
    std::fprintf(errors, "%s: write error", std::string(kProgram).c_str());
    if (!flushed && reason != 0)
        std::fprintf(errors, ": %s", std::strerror(reason));
    std::fputc('\n', errors);
    return 1;
}

std::string versionText() {
    return std::string(kProgram) + " " + YOMISUKE_VERSION;
}

std::string usageText() {
    return "Usage: yomisuke [OPTION]...\n"
           "Open a window that picks random numbers for race-betting tickets.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Qt's standard options, such as -platform wayland or -display :1, are\n"
           "accepted too. See yomisuke(1) for more.\n";
}

} // namespace yomisuke
