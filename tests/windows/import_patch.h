#pragma once

#include <windows.h>

#include <cstring>

namespace yomisuke::testing {

// One of the program's imports from Windows replaced while it lives: the
// window is linked into this program, so its calls go through the same table.
class ImportPatch {
  public:
    ImportPatch(const char* function, void* replacement) {
        auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* module =
                 reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             module->Name; ++module) {
            auto* names =
                reinterpret_cast<const IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
            auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++bound) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                    slot_ = reinterpret_cast<void**>(&bound->u1.Function);
            }
        }
        if (slot_)
            original_ = exchange(replacement);
    }
    ~ImportPatch() {
        if (slot_)
            exchange(original_);
    }
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    bool patched() const { return slot_ != nullptr; }
    // What the table held before: the function itself.
    void* original() const { return original_; }

  private:
    void* exchange(void* with) {
        DWORD was = 0;
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &was);
        void* const previous = *slot_;
        *slot_ = with;
        VirtualProtect(slot_, sizeof *slot_, was, &was);
        return previous;
    }
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

} // namespace yomisuke::testing
