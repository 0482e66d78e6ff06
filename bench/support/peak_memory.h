#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace orvane::bench {

// The process's resident memory in bytes as Linux reports it in
// /proc/self/status: "VmRSS" now, or "VmHWM" for the peak since the last
// resetPeakResidentBytes(). 0 where the file or the field is missing.
inline std::size_t residentBytes(const char* field = "VmRSS") {
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(field) + ":";
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stoull(line.substr(key.size())) * 1024;  // the field is in kB
  }
  return 0;
}

// Starts a new peak ("5" into /proc/self/clear_refs resets VmHWM to VmRSS).
inline void resetPeakResidentBytes() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Measures the peak memory of what runs between its construction and
// report(): the counters "peak_MiB" (the peak above the memory at the start)
// and, given the size of the input, "peak_per_input_byte".
class PeakMemory {
 public:
  PeakMemory() {
    resetPeakResidentBytes();
    start_ = residentBytes();
  }
  void report(benchmark::State& state, std::size_t inputBytes = 0) const {
    const std::size_t peak = residentBytes("VmHWM");
    const double above = peak > start_ ? static_cast<double>(peak - start_) : 0.0;
    state.counters["peak_MiB"] = above / (1024.0 * 1024.0);
    if (inputBytes > 0) state.counters["peak_per_input_byte"] = above / static_cast<double>(inputBytes);
  }

 private:
  std::size_t start_ = 0;
};

}  // namespace orvane::bench
