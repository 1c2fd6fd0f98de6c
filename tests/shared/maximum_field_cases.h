#pragma once

#include <span>
#include <string>

// What the maximum field makes of whatever arrives, as a user brings it: the
// one table both windows' tests run through their real fields.
namespace yomisuke::testing {

enum class How {
    Type,        // key by key, as a keyboard types it
    TypeUnicode, // characters no key types, sent as text
    Commit,      // an input method's committed text
    Paste,
    UpKeys,    // the text, then five presses of Up
    DownKeys,  // the text, then five presses of Down
    UpArrow,   // the text, then three clicks on the up arrow
    DownArrow, // the text, then three clicks on the down arrow
};

// Where a case holds: what one window's toolkit lets through differs at the
// edges (Windows' field takes a pasted line break as the end of the text).
enum class Where { Both, Linux, Windows };

struct MaximumFieldCase {
    const char* name;
    How how;
    std::u16string text;
    const char* shown; // the text while the field has the focus; nullptr: not checked
    int expected;      // the value, read while focused and shown once the focus left
    Where where = Where::Both;
};

inline std::span<const MaximumFieldCase> maximumFieldCases() {
    static const std::u16string control = std::u16string(u"1\t2\x01\x7f") + u'\0' + u"5";
    static const MaximumFieldCase cases[] = {
        {"empty", How::Type, u"", "", 3},
        {"spaces: refused", How::Type, u"   ", "", 3},
        {"zero", How::Type, u"0", "0", 3},
        {"below the minimum", How::Type, u"2", "2", 3},
        {"the minimum", How::Type, u"3", "3", 3},
        {"in range", How::Type, u"42", "42", 42},
        {"the maximum", How::Type, u"99", "99", 99},
        {"above the maximum", How::Type, u"100", "100", 99},
        {"letters: refused", How::Type, u"abc", "", 3},
        {"negative", How::Type, u"-5", "-5", 3},
        {"plus sign", How::Type, u"+12", "+12", 12},
        {"sign alone", How::Type, u"-", "-", 3},
        {"decimal separator", How::Type, u"1.5", "1.5", 3},
        {"hexadecimal: $ and letters refused", How::Type, u"$1A", "1", 3},
        {"exponent: e refused", How::Type, u"1e3", "13", 13},
        {"beyond 32 bits", How::Type, u"99999999999", "99999999999", 3},
        {"full-width digits typed", How::TypeUnicode, u"１２", "12", 12},
        {"full-width sign: refused", How::TypeUnicode, u"－５", "5", 5},
        {"committed full-width", How::Commit, u"９９", "99", 99},
        {"committed full-width above", How::Commit, u"１００", "100", 99},
        {"committed letters: refused", How::Commit, u"ab", "", 3},
        {"committed digits and kana: refused", How::Commit, u"1あ", "", 3},
        {"committed ASCII", How::Commit, u"42", "42", 42},
        {"pasted letters", How::Paste, u"abc", "abc", 3},
        {"pasted leading spaces", How::Paste, u" 7", " 7", 7},
        {"pasted trailing space", How::Paste, u"7 ", "7 ", 3},
        {"pasted hexadecimal", How::Paste, u"$1A", "$1A", 26},
        {"pasted negative hexadecimal", How::Paste, u"-$1A", "-$1A", 3},
        {"pasted $ alone", How::Paste, u"$", "$", 3},
        {"pasted largest 32-bit", How::Paste, u"2147483647", "2147483647", 99},
        {"pasted just past 32 bits", How::Paste, u"2147483648", "2147483648", 3},
        {"pasted largest 32-bit hex", How::Paste, u"$7FFFFFFF", "$7FFFFFFF", 99},
        {"pasted just past 32-bit hex", How::Paste, u"$80000000", "$80000000", 3},
        {"pasted 100", How::Paste, u"100", "100", 99},
        {"pasted full-width", How::Paste, u"１２", "12", 12},
        {"pasted 10,000 digits", How::Paste, std::u16string(10'000, u'7'), nullptr, 3},
        {"pasted control characters", How::Paste, control, nullptr, 3},
        {"pasted control characters and a line break", How::Paste,
         u"1\t2\n\x01\x7f" + std::u16string(1, u'\0') + u"5", nullptr, 3, Where::Linux},
        {"pasted in range", How::Paste, u"57", "57", 57},
        {"pasted two lines: the first", How::Paste, u"57\r\n8", "57", 57, Where::Windows},
        // Five key presses, from the integer the text holds, clamped.
        {"Up key past 99", How::UpKeys, u"95", "99", 99},
        {"Up key from 0", How::UpKeys, u"0", "7", 7},
        {"Down key past 3", How::DownKeys, u"5", "3", 3},
        {"Down key from 100", How::DownKeys, u"100", "95", 95},
        // Three clicks.
        {"up arrow past 99", How::UpArrow, u"98", "99", 99},
        {"down arrow past 3", How::DownArrow, u"4", "3", 3},
        {"up arrow from 100: nothing to step to", How::UpArrow, u"100", "100", 99},
    };
    return cases;
}

} // namespace yomisuke::testing
