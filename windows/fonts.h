#pragma once

#include "form/form_design.h"

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

// The design's fonts at the window's resolution (form::kWindowFont for the
// window, form::kSlotFont and form::kSeparatorFont), or the nearest Japanese
// Gothic installed where those are not.
namespace yomisuke::windows {

// The face that stands for a design font here: the first of its family's
// candidates that is installed.
std::wstring installedFace(const form::Font& font);

class Fonts {
  public:
    explicit Fonts(UINT dpi);

    HFONT operator[](const form::Font& font) const;
    UINT dpi() const { return dpi_; }

  private:
    struct Delete {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    using Handle = std::unique_ptr<std::remove_pointer_t<HFONT>, Delete>;
    static Handle create(const form::Font& font, UINT dpi);

    UINT dpi_;
    Handle window_;
    Handle slot_;
    Handle separator_;
};

} // namespace yomisuke::windows
