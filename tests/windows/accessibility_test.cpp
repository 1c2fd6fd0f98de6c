// What assistive technology hears: every control's caption as its name, and
// outcomes rather than ticks. (Wine's oleacc keeps no annotations: what the
// window gives Windows' annotation service is checked with a stand-in.)
#include "window_fixture.h"

#include "accessibility.h"

#include <oleacc.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace yomisuke::testing {
namespace {

std::map<std::pair<HWND, DWORD>, int> heard;

// The labels that take a new text every tick.
std::vector<form::LabelId> slotsAndLastDraws() {
    std::vector<form::LabelId> labels(form::kSlots.begin(), form::kSlots.end());
    labels.insert(labels.end(), form::kLastDraws.begin(), form::kLastDraws.end());
    return labels;
}

void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (object == OBJID_CLIENT || object == OBJID_WINDOW)
        ++heard[{window, event}];
}

class Accessibility : public WindowTest {
  protected:
    void SetUp() override {
        open(clock.clock());
        heard.clear();
        hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                               hear, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook, nullptr);
    }
    void TearDown() override {
        UnhookWinEvent(hook);
        WindowTest::TearDown();
    }

    // Events arrive as messages to this thread.
    int events(form::Id id, DWORD event) {
        pump();
        return heard[{control(id), event}];
    }

    std::string accessibleName(form::Id id) const {
        IAccessible* accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(control(id), static_cast<DWORD>(OBJID_CLIENT),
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
            EXPECT_EQ(accessibleName(c.id), c.caption) << c.name;
        }
    }
}

// Screen readers walk the window in its Z order: each label where it reads,
// the Tab order among the rest as designed.
TEST_F(Accessibility, TheWindowReadsInOrder) {
    std::vector<std::string> walked;
    for (HWND child = GetWindow(form->handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        std::string name = child == form->spinArrows() ? "arrows" : "?";
        for (const form::Component& c : form::components())
            if (c.kind != form::Kind::Timer && control(c.id) == child)
                name = c.name;
        walked.push_back(name);
    }
    // The top row as it reads left to right, each hidden last draw inside
    // its slot; the Tab order, each option behind its group box, the field
    // behind its caption and before its arrows; the history under its
    // heading, each row number before its line.
    std::vector<form::Id> order;
    const auto add = [&order](form::Id id) {
        if (std::ranges::find(order, id) == order.end())
            order.push_back(id);
    };
    // The top row: every control that begins above the middle of the slots.
    const form::Rect slot = form::component(form::kSlots[0]).bounds;
    std::vector<form::Id> topRow;
    for (const form::Component& c : form::components())
        if (c.kind != form::Kind::Timer && !c.parent && c.bounds.top < slot.top + slot.height / 2)
            topRow.push_back(c.id);
    std::ranges::stable_sort(topRow, {}, [](form::Id id) { return form::component(id).bounds.left; });
    std::ranges::for_each(topRow, add);
    for (const form::Id id : form::kTabOrder) {
        if (const auto group = form::component(id).parent)
            add(*group);
        for (const form::Component& c : form::components())
            if (c.captionOf == id)
                add(c.id);
        add(id);
    }
    add(form::kHistoryHeading);
    for (std::size_t row = 0; row < form::kHistoryLines.size(); ++row) {
        add(form::kRowNumbers[row]);
        add(form::kHistoryLines[row]);
    }
    ASSERT_EQ(order.size(), form::kComponentCount - 1) << "every control but the timer";
    std::vector<std::string> expected;
    for (const form::Id id : order) {
        expected.emplace_back(form::component(id).name);
        if (id == form::kMaximumField)
            expected.emplace_back("arrows");
    }
    EXPECT_EQ(walked, expected);
    // The field takes its name from the label just before it.
    EXPECT_EQ(accessibleName(form::kMaximumField), captionOf(form::kMaximumField).caption);
}

// Windows raises a name-change event whenever DefWindowProc sets a window's
// text. The slots and the hidden last draws take a new text each tick, so
// their texts never reach it: what the system holds for them stays as it
// was, what WM_GETTEXT gives is theirs.
TEST_F(Accessibility, TicksNeverSetTextThroughDefWindowProc) {
    click(kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    for (int i = 0; i < 4; ++i)
        form->Timer1Timer();
    for (const auto label : slotsAndLastDraws()) {
        wchar_t system[16] = L"?";
        InternalGetWindowText(control(label), system, 16);
        EXPECT_FALSE(text(label).empty()) << label;
        EXPECT_EQ(windows::narrow(system), std::string(form::component(label).caption)) << label;
    }
    click(form::kStopButton);
    // The history lines are plain labels: set once a pick, by DefWindowProc.
    wchar_t line[32] = {};
    InternalGetWindowText(control(form::kHistoryLines[0]), line, 32);
    EXPECT_EQ(windows::narrow(line), text(form::kHistoryLines[0]));
}

// While the slots spin, nothing is said of them; when STOP lands, each slot
// whose number changed says so once.
TEST_F(Accessibility, OnlyThePickIsTold) {
    click(kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    for (int i = 0; i < 4; ++i)
        form->Timer1Timer();
    for (const auto label : slotsAndLastDraws()) {
        EXPECT_EQ(events(label, EVENT_OBJECT_VALUECHANGE), 0) << label << ", spinning";
        EXPECT_EQ(events(label, EVENT_OBJECT_NAMECHANGE), 0) << label << ", spinning";
    }
    click(form::kStopButton);
    for (const auto slot : form::kSlots)
        EXPECT_EQ(events(slot, EVENT_OBJECT_VALUECHANGE), 1) << slot << ", once STOP lands";
    for (const auto draw : form::kLastDraws)
        EXPECT_EQ(events(draw, EVENT_OBJECT_VALUECHANGE), 0) << draw << ": hidden";

    // RESET blanks them: said once, with the timer stopped.
    click(form::kResetButton);
    for (const auto slot : form::kSlots)
        EXPECT_EQ(events(slot, EVENT_OBJECT_VALUECHANGE), 2) << slot << ", after RESET";

    // A two-place pick leaves the third slot blank, as RESET left it: only
    // the slots whose number changed are told.
    click(kindButton(BetKind::TwoInOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    EXPECT_EQ(events(form::kSlots[0], EVENT_OBJECT_VALUECHANGE), 3);
    EXPECT_EQ(events(form::kSlots[1], EVENT_OBJECT_VALUECHANGE), 3);
    EXPECT_EQ(events(form::kSlots[2], EVENT_OBJECT_VALUECHANGE), 2) << "blank before and after";
}

// The newest line is where screen readers hear the pick: told once a STOP,
// never while spinning or at RESET.
TEST_F(Accessibility, EachPickIsToldOnceFromItsLine) {
    const form::Id newest = form::kHistoryLines[0];
    const HWND line = control(newest);
    click(form::kStartButton);
    for (int i = 0; i < 4; ++i)
        form->Timer1Timer();
    EXPECT_EQ(events(newest, EVENT_OBJECT_LIVEREGIONCHANGED), 0) << "spinning";
    click(form::kStopButton);
    EXPECT_EQ(events(newest, EVENT_OBJECT_LIVEREGIONCHANGED), 1) << "STOP";
    click(form::kStopButton);
    EXPECT_EQ(events(newest, EVENT_OBJECT_LIVEREGIONCHANGED), 2) << "a second STOP";
    click(form::kResetButton);
    EXPECT_EQ(events(newest, EVENT_OBJECT_LIVEREGIONCHANGED), 2) << "RESET";
    for (const auto other : form::kHistoryLines) {
        if (control(other) != line) {
            EXPECT_EQ(events(other, EVENT_OBJECT_LIVEREGIONCHANGED), 0) << other;
        }
    }
}

// Windows' annotation service as the window's accessibility uses it, for the
// tests (Wine has none): what was set for which control, and identity
// strings that are the control's handle.
class FakeServices final : public IAccPropServices {
  public:
    std::map<std::pair<HWND, std::string>, std::wstring> texts;
    std::map<HWND, LONG> liveSetting;
    std::map<HWND, IAccPropServer*> servers;
    ULONG references = 1;

    static std::string key(const MSAAPROPID& id) {
        return id == PROPID_ACC_NAME          ? "name"
               : id == PROPID_ACC_DESCRIPTION ? "description"
               : id == PROPID_ACC_VALUE       ? "value"
                                              : "other";
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND control, DWORD, DWORD, MSAAPROPID id,
                                          VARIANT value) override {
        if (id == windows::kLiveSettingProperty && value.vt == VT_I4)
            liveSetting[control] = value.lVal;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND control, DWORD, DWORD, MSAAPROPID id,
                                             LPCWSTR text) override {
        texts[{control, key(id)}] = text;
        return S_OK;
    }
    // As oleacc does: the service holds each server it is given until the
    // control's annotations are cleared.
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND control, DWORD, DWORD, const MSAAPROPID*, int,
                                                IAccPropServer* server, AnnoScope) override {
        server->AddRef();
        if (const auto held = servers.find(control); held != servers.end())
            held->second->Release();
        servers[control] = server;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE* identity, DWORD length,
                                                          HWND* control, DWORD* object,
                                                          DWORD* child) override {
        if (length != sizeof(HWND))
            return E_INVALIDARG;
        std::memcpy(control, identity, sizeof(HWND));
        *object = static_cast<DWORD>(OBJID_CLIENT);
        *child = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND control, DWORD, DWORD,
                                             const MSAAPROPID* properties, int count) override {
        for (int i = 0; i < count; ++i) {
            texts.erase({control, key(properties[i])});
            if (properties[i] == windows::kLiveSettingProperty)
                liveSetting.erase(control);
            if (properties[i] == PROPID_ACC_NAME || properties[i] == PROPID_ACC_VALUE) {
                if (const auto server = servers.find(control); server != servers.end()) {
                    server->second->Release();
                    servers.erase(server);
                }
            }
        }
        return S_OK;
    }
    // Not used by the window.
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                            IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**,
                                                        DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                                 IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                           DWORD*) override {
        return E_NOTIMPL;
    }
};

// What a screen reader is told a property of a control is, by its server.
std::string asked(IAccPropServer* server, HWND control, const MSAAPROPID& property) {
    VARIANT value;
    BOOL has = FALSE;
    if (FAILED(server->GetPropValue(reinterpret_cast<const BYTE*>(&control), sizeof control,
                                    property, &value, &has)) ||
        !has)
        return "(none)";
    std::string text = value.vt == VT_BSTR ? windows::narrow(value.bstrVal) : "(not text)";
    VariantClear(&value);
    return text;
}

// The slots' server lives as long as anyone holds it: oleacc and every
// screen reader's request take and give back references of their own.
TEST_F(Accessibility, TheSlotsServerCountsItsReferences) {
    FakeServices services;
    auto* slots = new windows::SlotAnnotations(&services);
    EXPECT_EQ(services.references, 2u) << "it holds the service";
    void* asUnknown = nullptr;
    ASSERT_EQ(slots->QueryInterface(IID_IUnknown, &asUnknown), S_OK);
    EXPECT_EQ(static_cast<IUnknown*>(asUnknown)->Release(), 1u) << "given out with a reference";
    void* asServer = nullptr;
    ASSERT_EQ(slots->QueryInterface(IID_IAccPropServer, &asServer), S_OK);
    EXPECT_EQ(asServer, static_cast<IAccPropServer*>(slots));
    EXPECT_EQ(static_cast<IAccPropServer*>(asServer)->Release(), 1u);
    void* other = &services;
    EXPECT_EQ(slots->QueryInterface(IID_IAccessible, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(slots->AddRef(), 2u);
    EXPECT_EQ(slots->Release(), 1u);
    EXPECT_EQ(slots->Release(), 0u);
    EXPECT_EQ(services.references, 1u) << "and gives it back when gone";
}

// With Windows' annotations, as the window gives them: each slot named by its
// place and its number, the number its value; each line's row described; the
// newest line a polite live region.
TEST_F(Accessibility, SlotsGiveTheirPlaceAndNumberAndTheNewestLineIsLive) {
    FakeServices services;
    // The window goes before the services it holds, however the test ends.
    struct CloseFirst {
        std::unique_ptr<TForm1>& window;
        ~CloseFirst() { window.reset(); }
    } closeFirst{form};
    form.reset();
    open(clock.clock(), Visibility::Hidden, &services);
    // What a screen reader is told of a control, by the server it was given.
    const auto askedOf = [&services](HWND control, const MSAAPROPID& property) {
        const auto server = services.servers.find(control);
        return server != services.servers.end() ? asked(server->second, control, property)
                                                : "(no server)";
    };
    const HWND first = control(form::kSlots[0]);
    const std::string firstPlace(form::component(form::kSlots[0]).accessibleName);
    IAccPropServer* server = services.servers[first];
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(asked(server, first, PROPID_ACC_NAME), firstPlace) << "empty";
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    EXPECT_EQ(asked(server, first, PROPID_ACC_NAME), firstPlace + " 9");
    EXPECT_EQ(asked(server, first, PROPID_ACC_VALUE), "9");
    EXPECT_EQ(askedOf(control(form::kSlots[2]), PROPID_ACC_NAME),
              form::component(form::kSlots[2]).accessibleName)
        << "empty";
    // Each line is named by its pick as a voice should read it: "－" would be
    // マイナス; what it shows stays as it is.
    const auto line = [this](std::size_t row) { return control(form::kHistoryLines[row]); };
    EXPECT_EQ(asked(server, line(0), PROPID_ACC_NAME), "2連単 9→5");
    click(kindButton(BetKind::ThreeAnyOrder));
    click(form::kStopButton);
    ASSERT_EQ(text(form::kHistoryLines[0]), "3連複 5－7－9");
    EXPECT_EQ(askedOf(line(0), PROPID_ACC_NAME), "3連複 5、7、9");
    EXPECT_EQ(askedOf(line(1), PROPID_ACC_NAME), "2連単 9→5");
    EXPECT_EQ(askedOf(line(2), PROPID_ACC_NAME), "(none)") << "an empty line: its own (empty) name";
    EXPECT_EQ(asked(server, line(0), PROPID_ACC_VALUE), "(none)") << "a line has no value";
    EXPECT_EQ(services.servers.size(), form::kSlots.size() + form::kHistoryLines.size());
    EXPECT_EQ(services.liveSetting[line(0)], windows::kPolite);
    EXPECT_EQ(services.liveSetting.size(), 1u) << "only the newest line";
    for (std::size_t row = 0; row < form::kHistoryLines.size(); ++row) {
        const form::LabelId id = form::kHistoryLines[row];
        EXPECT_EQ(windows::narrow(services.texts[{control(id), "description"}]),
                  form::component(id).accessibleDescription)
            << id;
    }
    for (const auto draw : form::kLastDraws)
        EXPECT_EQ(windows::narrow(services.texts[{control(draw), "name"}]),
                  form::component(draw).accessibleName)
            << draw;
    EXPECT_EQ(windows::narrow(services.texts[{form->spinArrows(), "name"}]),
              form::component(form::kMaximumField).accessibleName)
        << "the arrows are named as their field";
    form.reset();
    EXPECT_EQ(services.references, 1u) << "all given back when the window goes";
    EXPECT_TRUE(services.texts.empty()) << "every name and description cleared";
    EXPECT_TRUE(services.liveSetting.empty()) << "the live region cleared";
    EXPECT_TRUE(services.servers.empty()) << "the slots' server let go";
}

} // namespace
} // namespace yomisuke::testing
