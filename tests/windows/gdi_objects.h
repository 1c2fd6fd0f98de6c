#pragma once

#include <windows.h>
#include <winternl.h>

// How many GDI objects the process holds. Windows counts them for
// GetGuiResources, a stub under Wine; there the process's handle table,
// which the PEB points to (GdiSharedHandleTable), tells: an entry per
// handle, of type 0 while free.
namespace yomisuke::testing {

inline int gdiObjects() {
    struct Entry {
        UINT64 object;
        ULONG owner;
        USHORT unique;
        UCHAR type;
        UCHAR flags;
        UINT64 user;
    };
    static_assert(sizeof(Entry) == 24);
    constexpr int kEntries = 0x10000;
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<int>(counted);
    const auto* peb = reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const auto* table =
        *reinterpret_cast<const Entry* const*>(peb + (sizeof(void*) == 8 ? 0xF8 : 0x94));
    int used = 0;
    for (int i = 0; table && i < kEntries; ++i)
        used += table[i].type != 0;
    return used;
}

} // namespace yomisuke::testing
