#pragma once
// A yardstick of the machine's own stretch, run inside a benchmark's timed
// loop: a fixed piece of work (twenty copies of an 800 x 600 16-bit frame,
// about half a millisecond) timed on the thread's CPU clock each time it
// is run. On a shared or virtual machine the longest run shows how far a
// pass of fixed work is stretched by the machine alone, beside the passes
// the benchmark times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_clock.h"

// The runs are kept, in ms.
class Yardstick {
 public:
  void Run() {
    const double c0 = ThreadCpuMs();
    for (int i = 0; i < 20; ++i) {
      std::memcpy(m_to.data(), m_from.data(), m_from.size() * sizeof(uint16_t));
      benchmark::DoNotOptimize(m_to.data());
      benchmark::ClobberMemory();
    }
    m_runs.push_back(ThreadCpuMs() - c0);
  }
  double Median() {
    if (m_runs.empty()) return 0;
    std::nth_element(m_runs.begin(), m_runs.begin() + m_runs.size() / 2, m_runs.end());
    return m_runs[m_runs.size() / 2];
  }
  double Longest() const { return m_runs.empty() ? 0 : *std::max_element(m_runs.begin(), m_runs.end()); }

 private:
  std::vector<uint16_t> m_from = std::vector<uint16_t>(800 * 600, 0x1234), m_to = std::vector<uint16_t>(800 * 600);
  std::vector<double> m_runs;
};

