#include "command_line.h"

#include <array>
#include <optional>

namespace yomisuke {
namespace {

constexpr std::string_view kProgram = "yomisuke";

enum class Takes { Nothing, Value, ValueAfterEquals, ValueEitherWay };

struct QtOption {
    std::string_view name;
    Takes takes;
};

// The options QApplication and its X11 and Wayland platforms read themselves
// (Qt 6), which Qt takes with one dash or two. They stay accepted so a user
// can still choose a platform or a display as with any Qt program.
constexpr std::array kQtOptions{
    QtOption{"platform", Takes::Value},
    QtOption{"platformpluginpath", Takes::Value},
    QtOption{"platformtheme", Takes::Value},
    QtOption{"plugin", Takes::Value},
    QtOption{"qwindowgeometry", Takes::Value},
    QtOption{"qwindowicon", Takes::Value},
    QtOption{"qwindowtitle", Takes::Value},
    QtOption{"session", Takes::Value},
    QtOption{"display", Takes::Value},
    QtOption{"geometry", Takes::Value},
    QtOption{"style", Takes::ValueEitherWay},
    QtOption{"stylesheet", Takes::ValueEitherWay},
    QtOption{"qmljsdebugger", Takes::ValueAfterEquals},
    QtOption{"reverse", Takes::Nothing},
    QtOption{"widgetcount", Takes::Nothing},
    QtOption{"nograb", Takes::Nothing},
    QtOption{"dograb", Takes::Nothing},
};

std::optional<QtOption> findQtOption(std::string_view name) {
    for (const QtOption& option : kQtOptions)
        if (option.name == name)
            return option;
    return std::nullopt;
}

CommandLine failure(std::string error) {
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.error = std::move(error);
    return result;
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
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
        if (arg.size() < 2 || arg[0] != '-' || arg == "--")
            return failure("unexpected argument '" + std::string(arg) + "'");

        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        const auto equals = name.find('=');
        const bool hasEquals = equals != std::string_view::npos;
        if (hasEquals)
            name = name.substr(0, equals);

        const std::optional<QtOption> option = findQtOption(name);
        const bool valueNext =
            option && !hasEquals &&
            (option->takes == Takes::Value || option->takes == Takes::ValueEitherWay);
        const bool valueJoined =
            option && hasEquals &&
            (option->takes == Takes::ValueAfterEquals || option->takes == Takes::ValueEitherWay);
        const bool bare = option && !hasEquals && option->takes == Takes::Nothing;
        if (!valueNext && !valueJoined && !bare)
            return failure("unrecognized option '" + std::string(arg) + "'");
        if (valueNext) {
            if (i + 1 >= argc)
                return failure("option '" + std::string(arg) + "' needs a value");
            ++i;
        }
        if (name == "platform" || name == "display")
            result.displayChosen = true;
    }
    return result;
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
