#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace yomisuke {
namespace {

using Action = CommandLine::Action;

std::vector<const char*> withProgram(std::vector<const char*> args) {
    args.insert(args.begin(), "yomisuke");
    return args;
}

// Before Qt, the program answers only what it can be sure is its own: what
// comes after an argument that may be Qt's (and may take a value) waits.
TEST(CommandLine, BeforeQtOnlyTheProgramsOwnRequestsAreAnswered) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
        Action action;
        bool displayChosen;
    };
    const Case cases[] = {
        {"no argument", {}, Action::OpenWindow, false},
        {"help", {"--help"}, Action::ShowHelp, false},
        {"short help", {"-h"}, Action::ShowHelp, false},
        {"version", {"--version"}, Action::ShowVersion, false},
        {"first request wins", {"--version", "--bogus"}, Action::ShowVersion, false},
        {"help after what may be Qt's", {"-title", "--help"}, Action::OpenWindow, false},
        {"unknown, for Qt to take or leave", {"--bogus"}, Action::OpenWindow, false},
        {"not an option", {"stray"}, Action::OpenWindow, false},
        {"platform", {"-platform", "offscreen"}, Action::OpenWindow, true},
        {"platform, two dashes", {"--platform", "wayland"}, Action::OpenWindow, true},
        {"display after others", {"-name", "y", "-display", ":1"}, Action::OpenWindow, true},
        {"display without a value", {"-display"}, Action::OpenWindow, false},
    };
    for (const Case& c : cases) {
        const auto args = withProgram(c.args);
        const CommandLine result = parseBeforeQt(static_cast<int>(args.size()), args.data());
        EXPECT_EQ(result.action, c.action) << c.name << ": " << result.error;
        EXPECT_EQ(result.displayChosen, c.displayChosen) << c.name;
    }
}

// Whatever Qt left is the program's own, or an error that names it.
TEST(CommandLine, WhatQtLeavesIsAnsweredOrRefused) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        const char* error;
    };
    const Case cases[] = {
        {{}, Action::OpenWindow, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        {{"--bogus"}, Action::Fail, "unrecognized option '--bogus'"},
        {{"-x"}, Action::Fail, "unrecognized option '-x'"},
        {{"--bogus", "--help"}, Action::Fail, "unrecognized option '--bogus'"},
        {{"stray"}, Action::Fail, "unexpected argument 'stray'"},
        {{"-"}, Action::Fail, "unexpected argument '-'"},
        {{"--"}, Action::Fail, "unexpected argument '--'"},
        {{"--help=all"}, Action::Fail, "unrecognized option '--help=all'"},
        {{"--version=2"}, Action::Fail, "unrecognized option '--version=2'"},
    };
    for (const Case& c : cases) {
        const auto args = withProgram(c.args);
        const CommandLine result = parseLeftByQt(static_cast<int>(args.size()), args.data());
        EXPECT_EQ(result.action, c.action) << c.error;
        EXPECT_EQ(result.error, c.error);
    }
}

} // namespace
} // namespace yomisuke
