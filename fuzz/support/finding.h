#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvane::fuzz {

// Reports a broken promise of the reader under test and stops the run, so that
// libFuzzer keeps the input as a crash. Used where no sanitizer would notice
// (a wrong exception kind, a value that does not read back).
[[noreturn]] inline void finding(const std::string& what) {
  std::fprintf(stderr, "FUZZ FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace orvane::fuzz
