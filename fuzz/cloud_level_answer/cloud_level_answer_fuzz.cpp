// Fuzzes the cloud-level batch reader: any JSON text reads as one series per
// asked cell the answer holds (none past its end), or fails with
// CloudLevelAnswerError; a series has UTC times and one cover and one height
// value per time and level, and samples at its first and last time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/forecast/core/cloud_level_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  if (size < 1) return 0;
  // The first byte chooses the number of cells asked and whether heights were.
  const std::size_t cells = data[0] % 8;
  const bool heights = (data[0] & 0x80) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    const auto series = readCloudCellSeries(answer, heights, cells);
    if (series.size() != cells) orvane::fuzz::finding("not one entry per asked cell");
    for (const auto& cell : series) {
      if (!cell) continue;
      for (const auto& time : cell->times) {
        if (!time.isUtc()) orvane::fuzz::finding("a time not in UTC");
      }
      if (!cell->times.empty() && !cell->times.back().isBefore(cell->times.front())) {
        for (const auto& edge : {cell->times.front(), cell->times.back()}) {
          if (!cloudValuesAt(*cell, edge)) orvane::fuzz::finding("no sample at an end of the series");
        }
      }
      if (cell->cover.size() != 3 || cell->heights.size() != 3) orvane::fuzz::finding("not three levels");
      for (const auto& [level, values] : cell->cover) {
        if (values.size() != cell->times.size()) orvane::fuzz::finding("cover values not one per time");
      }
      for (const auto& [level, values] : cell->heights) {
        if (values.size() != cell->times.size()) orvane::fuzz::finding("height values not one per time");
      }
    }
  } catch (const CloudLevelAnswerError&) {
  }
  return 0;
}
