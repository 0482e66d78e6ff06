// Fuzzes the three readers of the Sun's summary line: any JSON gives a value
// or none, never an exception.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/sun_imagery/core/solar_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json answer =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (answer.is_discarded()) return 0;
  (void)readXrayClasses(answer);
  if (const auto kp = readLatestKp(answer); kp && !std::isfinite(*kp)) orvane::fuzz::finding("a Kp that is no number");
  (void)readRadioFlux(answer);
  return 0;
}
