// storybook-assets [--pictures-only] [--force] [--jobs N] [--real DIR] OUTDIR
// Writes the complete placeholder pack; files already up to date are left alone.
#include <cstdlib>
#include <iostream>
#include <string>

#include "pack.h"

namespace {

int usage() {
    std::cerr << "usage: storybook-assets [--pictures-only] [--force] [--jobs N] [--real DIR] OUTDIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    manifest::gen::PackOptions options;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pictures-only") {
            options.sounds = options.fonts = false;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--jobs" && i + 1 < argc) {
            options.jobs = std::atoi(argv[++i]);
            if (options.jobs < 1) return usage();
        } else if (arg == "--real" && i + 1 < argc) {
            options.realAssets = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
            outDir = arg;
        } else {
            return usage();
        }
    }
    if (outDir.empty()) return usage();

    const manifest::gen::PackResult r = manifest::gen::generatePack(outDir, options);
    for (const std::string& e : r.errors) std::cerr << "storybook-assets: " << e << '\n';
    std::cout << "storybook-assets: " << r.written << " written (" << r.fromReal << " real, " << r.silent
              << " silent stand-ins), " << r.upToDate << " up to date, " << r.errors.size() << " failed, in "
              << r.seconds << " s\n";
    return r.errors.empty() ? 0 : 1;
}
