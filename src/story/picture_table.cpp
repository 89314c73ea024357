/*
 * Derives a sprite's name from its picture path.
 */
#include "story/picture_table.h"

#include <cctype>
#include <string_view>

namespace story {

std::string pictureName(const char* file, char copy) {
    std::string_view path(file);
    size_t slash = path.rfind('/');
    std::string_view base = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    // Without a dot rfind returns npos, and substr then keeps the whole name.
    base = base.substr(0, base.rfind('.'));
    std::string name(base);
    if (!name.empty()) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    if (copy) name += copy;
    return name;
}

}  // namespace story
