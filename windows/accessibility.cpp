#include "accessibility.h"

#include "text.h"

#include <initguid.h>

#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

namespace yomisuke::windows {
namespace {

// Answers for a control's value with its current text, when asked.
class TextAsValue final : public IAccPropServer {
  public:
    explicit TextAsValue(IAccPropServices* services) : services_(services) { services_->AddRef(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IAccPropServer) {
            *object = static_cast<IAccPropServer*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            services_->Release();
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE* identity, DWORD length, MSAAPROPID,
                                           VARIANT* value, BOOL* hasProperty) override {
        *hasProperty = FALSE;
        VariantInit(value);
        HWND control = nullptr;
        DWORD object = 0;
        DWORD child = 0;
        if (FAILED(services_->DecomposeHwndIdentityString(identity, length, &control, &object,
                                                          &child)))
            return S_OK;
        const std::wstring text = windowText(control);
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        *hasProperty = TRUE;
        return S_OK;
    }

  private:
    ~TextAsValue() = default;

    IAccPropServices* services_;
    ULONG references_ = 1;
};

// OBJID_CLIENT as the DWORD these calls take.
constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

} // namespace

Accessibility::Accessibility() {
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
        services_ = nullptr;
        return;
    }
    textAsValue_ = new TextAsValue(services_);
}

Accessibility::~Accessibility() {
    if (!services_)
        return;
    const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_VALUE};
    for (const HWND control : annotated_)
        services_->ClearHwndProps(control, kClient, CHILDID_SELF, properties,
                                  static_cast<int>(std::size(properties)));
    textAsValue_->Release();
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

void Accessibility::valueIsText(HWND control) {
    if (!services_)
        return;
    const MSAAPROPID value[] = {PROPID_ACC_VALUE};
    services_->SetHwndPropServer(control, kClient, CHILDID_SELF, value, 1, textAsValue_, ANNO_THIS);
    annotated_.push_back(control);
}

void Accessibility::valueChanged(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace yomisuke::windows
