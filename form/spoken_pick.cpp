#include "form/spoken_pick.h"

namespace yomisuke::form {

std::string spokenPick(std::string_view shown) {
    constexpr std::string_view joiner = "－";
    constexpr std::string_view pause = "、";
    std::string spoken;
    spoken.reserve(shown.size());
    for (std::size_t at = 0; at < shown.size();) {
        if (shown.substr(at, joiner.size()) == joiner) {
            spoken += pause;
            at += joiner.size();
        } else {
            spoken += shown[at++];
        }
    }
    return spoken;
}

} // namespace yomisuke::form
