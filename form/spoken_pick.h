#pragma once

#include <string>
#include <string_view>

namespace yomisuke::form {

// A pick as a screen reader should hear it: the any-order joiner "－"
// (U+FF0D), which a Japanese voice may read as マイナス, becomes a pause
// ("、"); the rest as shown ("3連複 2－7－15" is heard as "3連複 2、7、15").
// What the window shows is unchanged.
std::string spokenPick(std::string_view shown);

} // namespace yomisuke::form
