#pragma once

#include "form/form_design.h"

#include <ostream>

// How a failing test shows the form's values: by name and in numbers, not
// as the bytes GoogleTest would print. Found by argument-dependent lookup.
namespace yomisuke::form {

inline void PrintTo(Id id, std::ostream* out) {
    *out << component(id).name;
}

template <Kind K> void PrintTo(Of<K> id, std::ostream* out) {
    *out << component(id).name;
}

inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}

inline void PrintTo(const Font& f, std::ostream* out) {
    *out << f.family << " " << f.pixelHeight << " px" << (f.bold ? " bold" : "");
}

} // namespace yomisuke::form
