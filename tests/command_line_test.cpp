#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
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

std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

// --help and --version succeed only once their text is written: a full disk
// is an error, said on stderr, as GNU programs say it.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
    struct Case {
        const char* name;
        std::FILE* out;
        int status;
        const char* error;
    };
    std::FILE* readOnly = std::tmpfile();
    ASSERT_NE(readOnly, nullptr);
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // A write refused before the answer ends (a stream opened for reading
    // only refuses it at once).
    std::FILE* refused = std::fopen("/dev/null", "r");
    ASSERT_NE(refused, nullptr);
    std::fputs("x", refused);
    const Case cases[] = {
        {"written", readOnly, 0, ""},
        {"full disk", full, 1, "yomisuke: write error: No space left on device\n"},
        {"refused earlier", refused, 1, "yomisuke: write error\n"},
    };
    for (const Case& c : cases) {
        std::FILE* errors = std::tmpfile();
        ASSERT_NE(errors, nullptr);
        std::fputs(versionText().c_str(), c.out);
        EXPECT_EQ(finishWriting(c.out, errors), c.status) << c.name;
        EXPECT_EQ(contents(errors), c.error) << c.name;
        std::fclose(errors);
        std::fclose(c.out);
    }
}

} // namespace
} // namespace yomisuke
