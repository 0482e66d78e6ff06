// Fuzzes the reader of the DMI tide-water answers: any input reads or is refused with a
// TideReadError; heights are finite and the sorted lists are in time order.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/tides/core/dmi_tide_reader.h"
#include "weather/tides/core/tide_read_error.h"

namespace {

using namespace orvane::weather;
using orvane::fuzz::finding;

const orvane::base::DateTime kFirst = orvane::base::DateTime::utc(2024, 12, 1);
const orvane::base::DateTime kLast = orvane::base::DateTime::utc(2026, 2, 1);

template <typename T>
void checkOrder(const std::vector<T>& items, bool sorted) {
  for (const T& item : items) {
    if (!std::isfinite(item.height)) finding("a height is not finite");
  }
  if (sorted && !std::is_sorted(items.begin(), items.end(), [](const T& a, const T& b) { return a.time < b.time; })) {
    finding("a list is not in time order");
  }
}
[[maybe_unused]] void checkPoints(const std::vector<TidePoint>& points, bool sorted) { checkOrder(points, sorted); }
[[maybe_unused]] void checkExtremes(const std::vector<TideExtreme>& extremes, bool sorted) { checkOrder(extremes, sorted); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    checkPoints(readDmiSeries(answer), true);
    checkExtremes(readDmiExtremes(answer), true);
  } catch (const TideReadError&) {
  } catch (const std::exception& error) {
    finding(std::string("unexpected exception: ") + error.what());
  }
  return 0;
}
