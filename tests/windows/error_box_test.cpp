// An error in a handler: the standard error box with its message, one at a
// time however often the spinning timer fails meanwhile, and the program
// goes on with what the handler had written.
#include "window_fixture.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace yomisuke::testing {
namespace {

BOOL CALLBACK noteErrorBox(HWND window, LPARAM found) {
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::wstring(kind) == L"#32770" && process == GetCurrentProcessId() &&
        IsWindowVisible(window) &&
        windows::narrow(windows::windowText(window)) == form::kWindow.applicationTitle)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// The error boxes of this process with the application's title.
std::vector<HWND> errorBoxes() {
    std::vector<HWND> boxes;
    EnumWindows(noteErrorBox, reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

// The box's message: its static text (the one with an ID of 0xFFFF).
std::string message(HWND box) {
    return windows::narrow(windows::windowText(GetDlgItem(box, 0xFFFF)));
}

class ErrorBox : public WindowTest {
  protected:
    void SetUp() override {
        open([this]() -> std::uint32_t {
            ++reads;
            if (failing)
                throw std::runtime_error("clock failed");
            return k12_34_56_789;
        });
    }

    // The user, on another thread while the box's own loop runs this one:
    // waits for the box, reads its message, does what it must meanwhile and
    // closes it; `closed` says it is done, with a box or without.
    std::thread answerTheBox(std::string& shown, std::atomic<bool>& closed,
                             std::function<void()> meanwhile = {}) {
        return std::thread([&shown, &closed, meanwhile] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            std::vector<HWND> boxes;
            while ((boxes = errorBoxes()).empty() && std::chrono::steady_clock::now() < deadline)
                Sleep(10);
            if (!boxes.empty()) {
                shown = message(boxes.front());
                if (meanwhile)
                    meanwhile();
                PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
            }
            closed = true;
        });
    }

    std::atomic<bool> failing = true;
    std::atomic<int> reads = 0;
};

TEST_F(ErrorBox, AnErrorInAHandlerIsShownOnceAndTheProgramGoesOn) {
    std::string shown;
    std::size_t boxesWhileFailing = 0;
    std::atomic<bool> closed = false;
    // The box is modal: its own loop runs the window's ticks on this thread,
    // so another thread looks at it and closes it.
    std::thread user([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<HWND> boxes;
        while ((boxes = errorBoxes()).empty() && std::chrono::steady_clock::now() < deadline)
            Sleep(10);
        if (boxes.empty())
            return;
        shown = message(boxes.front());
        // More ticks fail while the box is open: still one box.
        const int readsAtFirst = reads;
        while (reads < readsAtFirst + 5 && std::chrono::steady_clock::now() < deadline)
            Sleep(10);
        boxesWhileFailing = errorBoxes().size();
        failing = false;
        PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
        closed = true;
    });

    click(kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    const bool boxClosed = waitFor([&] { return closed.load(); }, std::chrono::seconds(30));
    user.join();
    ASSERT_TRUE(boxClosed) << "no error box appeared";
    EXPECT_EQ(shown, "clock failed");
    EXPECT_EQ(boxesWhileFailing, 1u);

    // What the tick wrote before the clock failed stays: the separators.
    EXPECT_EQ(text(form::kSeparators[0]), "→");
    EXPECT_EQ(text(form::kSeparators[1]), "→");

    // The program goes on: the next ticks draw.
    EXPECT_TRUE(form->spinning());
    ASSERT_TRUE(waitFor([this] { return text(form::kLastDraws[0]) == "9"; }));
    EXPECT_TRUE(errorBoxes().empty());
    click(form::kStopButton);
    EXPECT_EQ(text(form::kHistoryLines[0]), "3連単 9→5→7");
}

// Ctrl+C while another program keeps the clipboard open: asked again for a
// moment, then told in Japanese, as every message of the window is; the
// program goes on.
TEST_F(ErrorBox, ACopyTheClipboardRefusesIsToldInJapanese) {
    failing = false;
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    std::atomic<bool> held = false;
    std::atomic<bool> release = false;
    std::thread holder([&] {
        held = OpenClipboard(nullptr) != FALSE;
        while (!release)
            Sleep(1);
        if (held)
            CloseClipboard();
    });
    std::string shown;
    std::atomic<bool> closed = false;
    std::thread user = answerTheBox(shown, closed);
    ASSERT_TRUE(waitFor([&] { return held.load(); }));
    // What Ctrl+C brings from the window's shortcut table.
    PostMessageW(form->handle(), WM_COMMAND, MAKEWPARAM(TForm1::kCopyCommand, 1), 0);
    const bool boxClosed = waitFor([&] { return closed.load(); }, std::chrono::seconds(30));
    release = true;
    user.join();
    holder.join();
    ASSERT_TRUE(boxClosed);
    EXPECT_EQ(shown.rfind("クリップボード", 0), 0u) << shown;
    EXPECT_TRUE(IsWindow(form->handle()));
    click(form::kStartButton);
    EXPECT_TRUE(form->spinning()) << "the program goes on";
    click(form::kStopButton);
}

// A slot another program wrote a word into cannot be read as a number: the
// tick's error says so in Japanese.
TEST_F(ErrorBox, AnUnreadableSlotIsToldInJapanese) {
    failing = false;
    std::string shown;
    std::atomic<bool> closed = false;
    // The slot readable again before the box is closed: the ticks go on.
    std::thread user = answerTheBox(shown, closed, [this] {
        SendMessageW(control(form::kSlots[0]), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"3"));
    });
    setText(form::kSlots[0], "abc");
    click(form::kStartButton);
    const bool boxClosed = waitFor([&] { return closed.load(); }, std::chrono::seconds(30));
    user.join();
    ASSERT_TRUE(boxClosed);
    EXPECT_EQ(shown, "「abc」は整数ではありません。");
    EXPECT_TRUE(form->spinning());
    click(form::kStopButton);
}

} // namespace
} // namespace yomisuke::testing
