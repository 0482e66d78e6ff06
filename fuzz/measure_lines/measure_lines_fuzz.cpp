// Fuzzes the reader of saved measuring lines: any JSON loads without a fault,
// the next number follows every loaded number, and what loads saves and loads
// back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "planning/measure/core/measure_line.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::planning;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json list;
  try {
    list = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  MeasureLineSet set;
  linesFromJson(set, list);
  for (const auto& line : set.lines) {
    if (line.number >= set.nextNumber) orvane::fuzz::finding("the next number repeats a loaded one");
  }
  MeasureLineSet again;
  linesFromJson(again, orvane::base::parseJson(linesToJson(set).dump()));
  if (linesToJson(again) != linesToJson(set)) orvane::fuzz::finding("saved lines load back differently");
  return 0;
}
