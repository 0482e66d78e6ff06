// Fuzzes the reading of backend "Peak" rows (readPeakRecord): any JSON either
// reads as a peak or as nothing, or fails with MalformedPeakRow; a local name
// is never empty nor the plain name; nothing else may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "common/terrain/core/peak_record.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto row = orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (row.is_discarded()) return 0;
  static const std::vector<std::string> keys = orvane::common::peakNameLocaleKeys("zh", "", "TW");
  try {
    const auto peak = orvane::common::readPeakRecord(row, keys);
    if (peak && peak->localName && (peak->localName->empty() || *peak->localName == peak->name)) {
      orvane::fuzz::finding("a local name repeats the name or is empty");
    }
    if (peak && (!std::isfinite(peak->elevation) || !std::isfinite(peak->viewScore))) {
      orvane::fuzz::finding("a peak was read with a number that is not finite");
    }
  } catch (const orvane::common::MalformedPeakRow&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("readPeakRecord threw another error: ") + error.what());
  }
  return 0;
}
