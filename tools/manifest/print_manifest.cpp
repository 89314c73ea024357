// storybook-manifest [FILE]: writes the manifest as JSON (to stdout without FILE), one object for
// each asset with its path, its kind and the scenes that use it, and the story's lines (page, line,
// text), for the build's steps that are no C++ (the web site's packer).
#include <cstdio>
#include <string>
#include <string_view>

#include "manifest.h"
#include "story_text.h"

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [FILE]\nwrites the asset manifest as JSON to FILE, or to stdout\n", argv[0]);
        return 2;
    }
    std::string out = "{\"assets\": [\n";
    bool first = true;
    for (const manifest::Asset& a : manifest::allAssets()) {
        out += first ? "  " : ",\n  ";
        first = false;
        out += "{\"path\": " + quoted(a.path) + ", \"kind\": " + quoted(manifest::kindName(a.kind)) + ", \"scenes\": [";
        for (std::size_t i = 0; i < a.scenes.size(); ++i) out += (i ? ", " : "") + quoted(a.scenes[i]);
        out += "]}";
    }
    // The story's lines, for what must know the words the book speaks (the web aligner's dictionary).
    out += "\n], \"lines\": [\n";
    first = true;
    for (int page = 1; page <= manifest::pageCount(); ++page)
        for (int line = 1; line <= manifest::pageLineCount(page); ++line) {
            out += first ? "  " : ",\n  ";
            first = false;
            out += "{\"page\": " + std::to_string(page) + ", \"line\": " + std::to_string(line) +
                   ", \"text\": " + quoted(manifest::pageLine(page, line)) + "}";
        }
    out += "\n]}\n";
    std::FILE* to = argc == 2 ? std::fopen(argv[1], "wb") : stdout;
    if (!to) {
        std::fprintf(stderr, "storybook-manifest: cannot write %s\n", argv[1]);
        return 1;
    }
    const bool written = std::fputs(out.c_str(), to) >= 0;
    if ((to != stdout && std::fclose(to) != 0) || !written) {
        std::fprintf(stderr, "storybook-manifest: writing %s failed\n", argc == 2 ? argv[1] : "stdout");
        return 1;
    }
    return 0;
}
