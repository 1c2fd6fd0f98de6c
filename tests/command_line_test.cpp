#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace yomisuke {
namespace {

using Action = CommandLine::Action;

CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "yomisuke");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ActionForEachCommandLine) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
        Action action;
        bool displayChosen;
    };
    const Case cases[] = {
        {"no option", {}, Action::OpenWindow, false},
        {"help", {"--help"}, Action::ShowHelp, false},
        {"short help", {"-h"}, Action::ShowHelp, false},
        {"version", {"--version"}, Action::ShowVersion, false},
        {"first request wins", {"--version", "--bogus"}, Action::ShowVersion, false},
        {"error before help", {"--bogus", "--help"}, Action::Fail, false},
        // Qt's own options, with one dash or two, and their values.
        {"platform", {"-platform", "offscreen"}, Action::OpenWindow, true},
        {"platform, two dashes", {"--platform", "wayland"}, Action::OpenWindow, true},
        {"display", {"-display", ":1"}, Action::OpenWindow, true},
        {"value that looks like an option", {"-qwindowtitle", "--help"}, Action::OpenWindow, false},
        {"style either way", {"-style", "Fusion", "--style=Fusion"}, Action::OpenWindow, false},
        {"debugger after equals", {"-qmljsdebugger=port:3768"}, Action::OpenWindow, false},
        {"flags", {"-reverse", "--nograb", "-widgetcount"}, Action::OpenWindow, false},
        {"help after Qt options", {"-platform", "xcb", "-h"}, Action::ShowHelp, true},
    };
    for (const Case& c : cases) {
        const CommandLine result = parse(c.args);
        EXPECT_EQ(result.action, c.action) << c.name << ": " << result.error;
        EXPECT_EQ(result.displayChosen, c.displayChosen) << c.name;
    }
}

TEST(CommandLine, ErrorNamesWhatWasWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "unrecognized option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--"}, "unexpected argument '--'"},
        {{"-reverse", "file.txt"}, "unexpected argument 'file.txt'"},
        {{"--help=all"}, "unrecognized option '--help=all'"},
        {{"--version=2"}, "unrecognized option '--version=2'"},
        // Qt reads these only as written here, so other spellings would be lost.
        {{"-platform=xcb"}, "unrecognized option '-platform=xcb'"},
        {{"-reverse=yes"}, "unrecognized option '-reverse=yes'"},
        {{"-qmljsdebugger", "port:1"}, "unrecognized option '-qmljsdebugger'"},
        {{"-platform"}, "option '-platform' needs a value"},
        {{"-reverse", "--display"}, "option '--display' needs a value"},
    };
    for (const Case& c : cases) {
        const CommandLine result = parse(c.args);
        EXPECT_EQ(result.action, Action::Fail) << c.error;
        EXPECT_EQ(result.error, c.error);
    }
}

} // namespace
} // namespace yomisuke
