// storybook-check-assets DIR: exit 0 when DIR holds every asset of the manifest, 1 when not,
// 2 on bad usage.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "asset_check.h"

namespace {

// Goes to standard output when asked for and to standard error on bad usage.
constexpr const char* kUsage =
    "usage: storybook-check-assets DIR\n"
    "Reports which of the book's assets DIR lacks or holds damaged; exit 0 when it is complete,\n"
    "1 when not, 2 on bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    // A leading dash is taken for an unknown option, so a folder named -art has to be given as
    // ./-art.
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    // Without this test a mistyped folder would list every asset as missing and exit with 1
    // instead of 2.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "storybook-check-assets: not a folder: " << dir.string() << '\n';
        return 2;
    }
    const manifest::CheckReport report = manifest::checkAssets(dir);
    std::cout << manifest::formatReport(report, dir);
    // The exit code follows complete(), so a finding of any sort gives 1.
    return report.complete() ? 0 : 1;
}
