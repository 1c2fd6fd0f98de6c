#include "fonts.h"

#include "dpi.h"
#include "text.h"

#include <stdexcept>
#include <vector>

namespace yomisuke::windows {
namespace {

// Windows in Japanese has the design's fonts; other Windows has them once its
// Japanese supplemental fonts are added, and otherwise Meiryo or Yu Gothic at
// best. Wine sees the fonts fontconfig lists, the IPA fonts on Debian. The
// design's family first, then its English name and the nearest Gothics of
// the same pitch: the window's font is proportional, the slots' fixed.
std::vector<std::wstring> candidates(const form::Font& font) {
    static const std::vector<std::wstring> proportional{
        L"MS PGothic",   L"MS UI Gothic", L"Meiryo UI", L"Meiryo",
        L"Yu Gothic UI", L"IPAPGothic",   L"IPAGothic"};
    static const std::vector<std::wstring> fixedPitch{L"MS Gothic", L"IPAGothic", L"BIZ UDGothic",
                                                      L"Meiryo", L"Yu Gothic"};
    const auto& nearest = font.family == form::kWindowFont.family ? proportional : fixedPitch;
    std::vector<std::wstring> all{widen(font.family)};
    all.insert(all.end(), nearest.begin(), nearest.end());
    return all;
}

// A named function: a lambda converts to a callback only where the calling
// conventions agree, which 32-bit Windows' do not.
int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(HDC dc, const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

} // namespace

Fonts::Handle Fonts::create(const form::Font& font, UINT dpi) {
    LOGFONTW description{};
    // Negative: the character height, as the design gives it, not the cell's.
    description.lfHeight = -scaled(font.pixelHeight, dpi);
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    // Smoothed as the user chose in Windows' settings, ClearType or not.
    description.lfQuality = DEFAULT_QUALITY;
    installedFace(font).copy(description.lfFaceName, LF_FACESIZE - 1);
    Handle created(CreateFontIndirectW(&description));
    if (!created)
        throw std::runtime_error("ウィンドウのフォントを作れませんでした。");
    return created;
}

std::wstring installedFace(const form::Font& font) {
    const HDC screen = GetDC(nullptr);
    std::wstring face;
    for (const std::wstring& candidate : candidates(font)) {
        if (installed(screen, candidate)) {
            face = candidate;
            break;
        }
    }
    ReleaseDC(nullptr, screen);
    // None installed: the system's own face, which links to whatever Japanese
    // font Windows has for the characters it lacks.
    if (face.empty()) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        face = metrics.lfMessageFont.lfFaceName;
    }
    return face;
}

Fonts::Fonts(UINT dpi)
    : dpi_(dpi), window_(create(form::kWindowFont, dpi)), slot_(create(form::kSlotFont, dpi)),
      separator_(create(form::kSeparatorFont, dpi)) {}

HFONT Fonts::operator[](const form::Font& font) const {
    if (font == form::kSlotFont)
        return slot_.get();
    if (font == form::kSeparatorFont)
        return separator_.get();
    return window_.get();
}

} // namespace yomisuke::windows
