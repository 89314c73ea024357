// storybook-headless [options] SCRIPT
#include <iostream>
#include <string>
#include <vector>

#include "headless/runner.h"

// Passes the arguments after the program name to the runner and returns its status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return headless::runMain(args, std::cout, std::cerr);
}
