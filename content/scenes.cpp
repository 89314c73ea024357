/*
 * Builds scene names from page and game numbers.
 */
#include "scenes.h"

#include <cstdio>

namespace scenes {

namespace {

std::string numbered(const char* format, int n) {
    // Holds nine letters, at most eleven characters of a 32-bit int, and the terminator.
    char name[24];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

std::string page(int n) { return numbered("SceneRead%02d", n); }
std::string game(int n) { return numbered("SceneGame%02d", n); }

}  // namespace scenes
