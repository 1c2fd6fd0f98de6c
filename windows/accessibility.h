#pragma once

#include <windows.h>

#include <oleacc.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What screen readers hear of the window beyond what Windows' controls tell
// them themselves (a button's, option's or group's caption is its name): the
// names the design gives controls whose text is not their name, each slot's
// place with its number, the row of each history line, and the newest pick
// as it lands. Annotations through Windows' own accessibility
// (IAccPropServices); without it (Wine has none) the controls are as they are.
namespace yomisuke::windows {

// Answers for a slot when a screen reader asks: its name is its place and
// its number ("1着 7", or "1着" while empty), its value the number. Asked
// each time, so a spinning slot raises no event of its own. And for a
// history line: its name is its pick as spoken (form::spokenPick).
class SlotAnnotations final : public IAccPropServer {
  public:
    explicit SlotAnnotations(IAccPropServices* services);

    void add(HWND slot, std::wstring place) { places_[slot] = std::move(place); }
    // A history line: named by its pick as a voice should read it.
    void addLine(HWND line) { lines_.insert(line); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE* identity, DWORD length, MSAAPROPID property,
                                           VARIANT* value, BOOL* hasProperty) override;

  private:
    ~SlotAnnotations();

    IAccPropServices* services_;
    ULONG references_ = 1;
    std::map<HWND, std::wstring> places_;
    std::set<HWND> lines_;
};


class Accessibility {
  public:
    // With Windows' annotation service, where there is one.
    Accessibility();
    // With this one (held while the object lives), or none.
    explicit Accessibility(IAccPropServices* services);
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    void name(HWND control, std::string_view utf8);
    void description(HWND control, std::string_view utf8);
    // A slot: named by its place and its number, its value the number.
    void slot(HWND control, std::string_view place);
    // A history line, named by its pick as spoken.
    void line(HWND control);
    // The line where each new pick lands: a polite live region, spoken by
    // screen readers when told that it changed (pickLanded).
    void liveRegion(HWND line);

    // Tells assistive technology that a label's value changed: only once a
    // pick stands, never per tick (labels that keep their own text raise no
    // event of their own).
    static void valueChanged(HWND control);
    // Tells it that a new pick is in the live region: once per STOP.
    static void pickLanded(HWND line);

  private:
    IAccPropServices* services_ = nullptr;
    SlotAnnotations* slots_ = nullptr;
    std::vector<HWND> annotated_;
};

// UI Automation's LiveSetting property, which oleacc's annotations carry to
// UI Automation clients, and its "polite" value.
extern const GUID kLiveSettingProperty;
inline constexpr LONG kPolite = 1;

} // namespace yomisuke::windows
