/*
 * Turns single values, lists and histograms into the short texts that reports are put together
 * from. All functions but the section writer return a new string; that one appends to the
 * caller's. The two list formats share one abridging helper and differ in their mark and in the
 * count that one puts in front.
 */
#include "camera/report/core/report_text.h"

#include "base/number_text.h"

namespace orvane::camera {
namespace {

// The values with their middle cut out past 8: the first 4, the mark, the last 2.
std::string abridgedValues(const std::vector<std::int64_t>& values, std::string_view mark) {
  std::string text;
  // The test for a closing space lets the mark bring its own: 1 to 9 with " & " give "1 2 3 4 & 8
  // 9", with no double space.
  const auto add = [&text](std::int64_t value) {
    if (!text.empty() && text.back() != ' ') text += ' ';
    text += std::to_string(value);
  };
  if (values.size() <= 8) {
    for (std::int64_t value : values) add(value);
    return text;
  }
  // At least nine values are left here, so the first four and the last two cannot overlap.
  for (std::size_t i = 0; i < 4; ++i) add(values[i]);
  text += mark;
  add(values[values.size() - 2]);
  add(values[values.size() - 1]);
  return text;
}

}  // namespace

std::string reportFlag(bool value) { return value ? "true" : "false"; }

std::string reportReal(double value) { return base::shortestDoubleText(value); }

std::string reportFixed(double value, int decimals) { return base::fixedTextTiesAway(value, decimals); }

std::string formatAcceptedValues(const std::vector<std::int64_t>& values) {
  return "accepts[" + std::to_string(values.size()) + "]: " + abridgedValues(values, " … ");
}

std::string formatSweepValues(const std::vector<std::int64_t>& values) { return abridgedValues(values, " & "); }

std::string compressHistogram(const std::vector<std::int64_t>& counts) {
  std::int64_t sums[16] = {};
  // Rounding up keeps j / width at 15 or below: 17 counts give width 2, fill buckets 0 to 8 and
  // leave the others at zero.
  const std::size_t width = counts.empty() ? 1 : (counts.size() + 15) / 16;
  for (std::size_t j = 0; j < counts.size(); ++j) {
    const std::size_t bucket = j / width;
    sums[bucket > 15 ? 15 : bucket] += counts[j];
  }
  std::string text;
  for (int i = 0; i < 16; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(sums[i]);
  }
  return text;
}

std::string formatPeakLevel(double level) { return reportFixed(level, 4); }

void writeIndentedSection(std::string& out, std::string_view title, const std::vector<std::string>& items) {
  if (items.empty()) return;
  out.append(title).append("\n");
  for (const std::string& item : items) out.append("  ").append(item).append("\n");
}

std::string joinTexts(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The index is tested, not the text, so empty items keep their separators.
    if (i > 0) text.append(separator);
    text.append(items[i]);
  }
  return text;
}

}  // namespace orvane::camera
