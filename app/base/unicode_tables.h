#pragma once

#include <span>

namespace orvane::base::unicode_tables {

// Code points first..last, both included.
struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Every step-th code point from first to last lowers to itself + offset.
struct LowerCaseRun {
  char32_t first;
  char32_t last;
  int offset;
  int step;  // 1 or 2
};

// Sorted, not overlapping (generated/unicode_tables.cpp).
std::span<const CodePointRange> letterOrNumberRanges();
std::span<const LowerCaseRun> lowerCaseRuns();

}  // namespace orvane::base::unicode_tables
