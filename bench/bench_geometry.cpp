// Placeholder benchmark that keeps the benchmark build exercised; the
// page benchmarks (read, lay out, paint, type) join this folder with their
// steps.
#include <benchmark/benchmark.h>

#include "util/Geometry.h"

static void BM_RectUnion(benchmark::State& state)
{
    CRect acc;
    int i = 0;
    for (auto _ : state) {
        CRect r(i % 100, i % 50, i % 100 + 10, i % 50 + 10);
        acc.UnionRect(acc, r);
        benchmark::DoNotOptimize(acc);
        ++i;
    }
}
BENCHMARK(BM_RectUnion);
