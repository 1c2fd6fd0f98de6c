// What the program carries besides its code, as linked into this test too:
// the version with the application's title, the icon in every size, and the
// manifest asking for visual styles and Per-Monitor V2.
#include "form/form_design.h"
#include "text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace yomisuke::testing {
namespace {

std::string resourceText(LPCWSTR type, int id) {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
    if (!found)
        return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return std::string(data, SizeofResource(nullptr, found));
}

TEST(Resources, TheVersionNamesTheProgram) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<char> info(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()));
    const auto value = [&info](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT length = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
        if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length))
            return std::string("(none)");
        return windows::narrow(text);
    };
    EXPECT_EQ(value(L"FileDescription"), form::kWindow.applicationTitle);
    EXPECT_EQ(value(L"FileVersion"), "1.04") << "as the title and the installer say it";
    EXPECT_EQ(value(L"ProductVersion"), "1.04");
    EXPECT_EQ(value(L"CompanyName"), "Yomisuke developers");
    EXPECT_EQ(value(L"LegalCopyright"),
              "Copyright (C) 2026 Yomisuke developers. All rights reserved.")
        << "as the installer's version and the read-me say it";
    EXPECT_EQ(value(L"OriginalFilename"), "yomisuke.exe");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(4, 1)) << "1.4";
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
}

TEST(Resources, TheIconHoldsEverySizeAndLoads) {
    const std::string group = resourceText(RT_GROUP_ICON, 1);
    ASSERT_GE(group.size(), 6u);
    // The group: a 6-byte header, then 14 bytes an image, its width first.
    const auto count = static_cast<unsigned char>(group[4]);
    std::vector<int> sides;
    for (std::size_t i = 0; i < count; ++i) {
        const auto side = static_cast<unsigned char>(group[6 + 14 * i]);
        sides.push_back(side == 0 ? 256 : side);
    }
    // 100, 125, 150 and 200 % of the small and the big icon, and Explorer's large one.
    const std::vector<int> expected{16, 20, 24, 32, 40, 48, 64, 256};
    EXPECT_EQ(sides, expected);
    for (const int side : expected) {
        const auto icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, 0));
        EXPECT_NE(icon, nullptr) << side;
        DestroyIcon(icon);
    }
}

TEST(Resources, TheManifestAsksForVisualStylesAndPerMonitorScaling) {
    const std::string manifest = resourceText(RT_MANIFEST, 1);
    for (const char* wanted : {"Microsoft.Windows.Common-Controls", ">PerMonitorV2<", "true/pm",
                               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "asInvoker"})
        EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
    // Windows 10 and 11 only: no older system's compatibility is asked for.
    for (const char* older :
         {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"})
        EXPECT_EQ(manifest.find(older), std::string::npos) << older;
}

} // namespace
} // namespace yomisuke::testing
