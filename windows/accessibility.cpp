// The annotation service's GUIDs are defined here, from oleacc.h, which
// accessibility.h brings: initguid.h must come before it.
#include <initguid.h>

#include "accessibility.h"

#include "form/spoken_pick.h"
#include "text.h"

#include <objbase.h>
#include <oleacc.h>

#include <iterator>
#include <string>

namespace yomisuke::windows {

// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}: LiveSetting_Property_GUID.
const GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

namespace {

// OBJID_CLIENT as the DWORD these calls take.
constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

IAccPropServices* windowsServices() {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return nullptr;
    return services;
}

} // namespace

SlotAnnotations::SlotAnnotations(IAccPropServices* services) : services_(services) {
    services_->AddRef();
}

SlotAnnotations::~SlotAnnotations() {
    services_->Release();
}

HRESULT STDMETHODCALLTYPE SlotAnnotations::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    if (id == IID_IUnknown || id == IID_IAccPropServer) {
        *object = static_cast<IAccPropServer*>(this);
        AddRef(); // the caller releases what it was given
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE SlotAnnotations::AddRef() {
    return InterlockedIncrement(&references_);
}

ULONG STDMETHODCALLTYPE SlotAnnotations::Release() {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE SlotAnnotations::GetPropValue(const BYTE* identity, DWORD length,
                                                        MSAAPROPID property, VARIANT* value,
                                                        BOOL* hasProperty) {
    if (!value || !hasProperty)
        return E_POINTER;
    *hasProperty = FALSE;
    VariantInit(value);
    HWND control = nullptr;
    DWORD object = 0;
    DWORD child = 0;
    if (FAILED(services_->DecomposeHwndIdentityString(identity, length, &control, &object, &child)))
        return S_OK;
    if (lines_.count(control)) {
        const std::wstring shown = windowText(control);
        if (property != PROPID_ACC_NAME || shown.empty())
            return S_OK;
        const std::wstring spoken = widen(form::spokenPick(narrow(shown)));
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocStringLen(spoken.data(), static_cast<UINT>(spoken.size()));
        *hasProperty = value->bstrVal != nullptr;
        return S_OK;
    }
    const auto place = places_.find(control);
    if (place == places_.end())
        return S_OK;
    std::wstring answer = windowText(control);
    if (property == PROPID_ACC_NAME)
        answer = answer.empty() ? place->second : place->second + L" " + answer;
    else if (property != PROPID_ACC_VALUE)
        return S_OK;
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocStringLen(answer.data(), static_cast<UINT>(answer.size()));
    *hasProperty = value->bstrVal != nullptr;
    return S_OK;
}

Accessibility::Accessibility() : Accessibility(windowsServices()) {
    // windowsServices() gave a reference of its own, which this one holds.
    if (services_)
        services_->Release();
}

Accessibility::Accessibility(IAccPropServices* services) : services_(services) {
    if (!services_)
        return;
    services_->AddRef();
    slots_ = new SlotAnnotations(services_);
}

Accessibility::~Accessibility() {
    if (!services_)
        return;
    const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_VALUE,
                                     kLiveSettingProperty};
    for (const HWND control : annotated_)
        services_->ClearHwndProps(control, kClient, CHILDID_SELF, properties,
                                  static_cast<int>(std::size(properties)));
    slots_->Release();
    services_->Release();
}

void Accessibility::name(HWND control, std::string_view utf8) {
    if (!services_)
        return;
    services_->SetHwndPropStr(control, kClient, CHILDID_SELF, PROPID_ACC_NAME, widen(utf8).c_str());
    annotated_.push_back(control);
}

void Accessibility::description(HWND control, std::string_view utf8) {
    if (!services_)
        return;
    services_->SetHwndPropStr(control, kClient, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                              widen(utf8).c_str());
    annotated_.push_back(control);
}

void Accessibility::slot(HWND control, std::string_view place) {
    if (!services_)
        return;
    slots_->add(control, widen(place));
    const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_VALUE};
    services_->SetHwndPropServer(control, kClient, CHILDID_SELF, properties,
                                 static_cast<int>(std::size(properties)), slots_, ANNO_THIS);
    annotated_.push_back(control);
}

void Accessibility::line(HWND control) {
    if (!services_)
        return;
    slots_->addLine(control);
    const MSAAPROPID properties[] = {PROPID_ACC_NAME};
    services_->SetHwndPropServer(control, kClient, CHILDID_SELF, properties,
                                 static_cast<int>(std::size(properties)), slots_, ANNO_THIS);
    annotated_.push_back(control);
}

void Accessibility::liveRegion(HWND line) {
    if (!services_)
        return;
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    services_->SetHwndProp(line, kClient, CHILDID_SELF, kLiveSettingProperty, polite);
    annotated_.push_back(line);
}

void Accessibility::valueChanged(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void Accessibility::pickLanded(HWND line) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, line, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace yomisuke::windows
