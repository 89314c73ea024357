// storybook-assets [--pictures-only] [--force] [--jobs N] [--real DIR] OUTDIR
// Writes the complete placeholder pack; files already up to date are left alone.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "pack.h"

namespace {

// Serves both --help, on stdout, and bad usage, on stderr. The options are listed here by hand and
// must match those main reads.
constexpr const char* kUsage =
    "usage: storybook-assets [--pictures-only] [--force] [--jobs N] [--real DIR] OUTDIR\n"
    "Writes the placeholder asset pack into OUTDIR; files already up to date are left alone.\n"
    "\n"
    "options:\n"
    "  --pictures-only  only the pictures (no sounds, no fonts)\n"
    "  --force          write every file again\n"
    "  --jobs N         sounds made side by side (default 2)\n"
    "  --real DIR       copy what DIR holds of the book's assets in place of placeholders\n"
    "  --help           this text\n";

// Bad usage: what was wrong and the usage, on stderr.
int badUsage(const std::string& why) {
    std::cerr << "storybook-assets: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

// Reads the arguments from left to right and stops at the first bad one or at --help, before
// anything is written. Exit status: 0 for success or help, 1 when the pack had errors, 2 for bad
// usage.
int main(int argc, char** argv) {
    manifest::gen::PackOptions options;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--pictures-only") {
            options.sounds = options.fonts = false;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--jobs" && i + 1 < argc) {
            // std::atoi gives 0 for text that is no number, so the check below turns that away
            // together with zero and negative counts.
            options.jobs = std::atoi(argv[++i]);
            if (options.jobs < 1) return badUsage("--jobs needs a whole number from 1 on");
        } else if (arg == "--real" && i + 1 < argc) {
            // The next argument is taken as it stands, even if it begins with a dash.
            options.realAssets = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
            outDir = arg;
        } else if (arg == "--jobs" || arg == "--real") {
            // Reached only when the option is the last argument, since the branches above take it
            // whenever something follows.
            return badUsage(arg + " needs a value");
        } else if (!arg.empty() && arg[0] == '-') {
            return badUsage("unknown option " + arg);
        } else {
            return badUsage("only one OUTDIR may be given");
        }
    }
    if (outDir.empty()) return badUsage("no OUTDIR given");
    std::error_code ec;
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // folder.
    if (!options.realAssets.empty() && !std::filesystem::is_directory(options.realAssets, ec)) {
        std::cerr << "storybook-assets: --real: not a folder: " << options.realAssets.string() << '\n';
        return 2;
    }

    const manifest::gen::PackResult r = manifest::gen::generatePack(outDir, options);
    // Errors go to stderr and the summary to stdout, so a script can separate them.
    for (const std::string& e : r.errors) std::cerr << "storybook-assets: " << e << '\n';
    std::cout << "storybook-assets: " << r.written << " written (" << r.fromReal << " real, " << r.silent
              << " silent stand-ins), " << r.upToDate << " up to date, " << r.errors.size() << " failed, in "
              << r.seconds << " s\n";
    return r.errors.empty() ? 0 : 1;
}
