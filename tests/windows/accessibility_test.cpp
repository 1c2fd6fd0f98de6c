// What assistive technology hears: every control's caption as its name, and
// outcomes rather than ticks. (Wine's oleacc keeps no annotations, so the
// names 1着 … 3着 and the lines' rows are beyond what can be checked here.)
#include "window_fixture.h"

#include <oleacc.h>

#include <map>
#include <utility>

namespace yomisuke::testing {
namespace {

std::map<std::pair<HWND, DWORD>, int> heard;

void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (object == OBJID_CLIENT || object == OBJID_WINDOW)
        ++heard[{window, event}];
}

class Accessibility : public WindowTest {
  protected:
    void SetUp() override {
        open(clock.clock());
        heard.clear();
        hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, hear,
                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook, nullptr);
    }
    void TearDown() override {
        UnhookWinEvent(hook);
        WindowTest::TearDown();
    }

    // Events arrive as messages to this thread.
    int events(std::string_view name, DWORD event) {
        pump();
        return heard[{control(name), event}];
    }

    std::string accessibleName(std::string_view name) const {
        IAccessible* accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(control(name), static_cast<DWORD>(OBJID_CLIENT),
                                              IID_IAccessible,
                                              reinterpret_cast<void**>(&accessible))))
            return "(none)";
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        accessible->get_accName(self, &text);
        std::string result = text ? windows::narrow(text) : "";
        SysFreeString(text);
        accessible->Release();
        return result;
    }

    FakeClock clock{k12_34_56_789, 45'296'790, 45'296'791, 45'296'792};
    HWINEVENTHOOK hook = nullptr;
};

TEST_F(Accessibility, EveryButtonOptionAndGroupIsNamedByItsCaption) {
    for (const form::Component& c : form::components()) {
        if (c.kind == form::Kind::PushButton || c.kind == form::Kind::RadioButton ||
            c.kind == form::Kind::GroupBox) {
            EXPECT_EQ(accessibleName(c.name), c.caption) << c.name;
        }
    }
}

// Windows raises a name-change event whenever DefWindowProc sets a window's
// text. The slots and the hidden last draws take a new text each tick, so
// their texts never reach it: what the system holds for them stays as it
// was, what WM_GETTEXT gives is theirs.
TEST_F(Accessibility, TicksNeverSetTextThroughDefWindowProc) {
    click("RadioButton5");
    click("Button1");
    for (int i = 0; i < 4; ++i)
        form->Timer1Timer();
    for (const auto name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"}) {
        wchar_t system[16] = L"?";
        InternalGetWindowText(control(name), system, 16);
        EXPECT_FALSE(text(name).empty()) << name;
        EXPECT_EQ(windows::narrow(system), std::string(form::component(name).caption)) << name;
    }
    click("Button2");
    // The history lines are plain labels: set once a pick, by DefWindowProc.
    wchar_t line[32] = {};
    InternalGetWindowText(control("Label10"), line, 32);
    EXPECT_EQ(windows::narrow(line), text("Label10"));
}

// While the slots spin, nothing is said of them; when STOP lands, each slot
// whose number changed says so once.
TEST_F(Accessibility, OnlyThePickIsTold) {
    click("RadioButton5");
    click("Button1");
    for (int i = 0; i < 4; ++i)
        form->Timer1Timer();
    for (const auto name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"}) {
        EXPECT_EQ(events(name, EVENT_OBJECT_VALUECHANGE), 0) << name << ", spinning";
        EXPECT_EQ(events(name, EVENT_OBJECT_NAMECHANGE), 0) << name << ", spinning";
    }
    click("Button2");
    for (const auto slot : form::kSlots)
        EXPECT_EQ(events(slot, EVENT_OBJECT_VALUECHANGE), 1) << slot << ", once STOP lands";
    for (const auto draw : form::kLastDraws)
        EXPECT_EQ(events(draw, EVENT_OBJECT_VALUECHANGE), 0) << draw << ": hidden";

    // RESET blanks them: said once, with the timer stopped.
    click("Button3");
    for (const auto slot : form::kSlots)
        EXPECT_EQ(events(slot, EVENT_OBJECT_VALUECHANGE), 2) << slot << ", after RESET";
}

} // namespace
} // namespace yomisuke::testing
