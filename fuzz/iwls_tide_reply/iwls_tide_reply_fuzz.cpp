// Fuzzes the reader of the DFO/CHS IWLS data answers: any input reads or is refused with a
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
#include "support/tide_series_checks.h"
#include "weather/tides/core/iwls_tide_reader.h"
#include "weather/tides/core/tide_read_error.h"

namespace {

using namespace orvane::weather;
using orvane::fuzz::checkExtremes;
using orvane::fuzz::checkPoints;
using orvane::fuzz::finding;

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
    checkPoints(readIwlsSeries(answer), false);
    checkExtremes(readIwlsHiLo(answer), false);
    readIwlsLatest(answer);
  } catch (const TideReadError&) {
  } catch (const std::exception& error) {
    finding(std::string("unexpected exception: ") + error.what());
  }
  return 0;
}
