// render_bench: frames of every scene (ours and SDL2's), PNG decoding, and page builds against
// the raw decode of the same pictures.
#include <benchmark/benchmark.h>

#include "render_bench.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::registerFrameBenchmarks();
    bench::registerDecodeBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
