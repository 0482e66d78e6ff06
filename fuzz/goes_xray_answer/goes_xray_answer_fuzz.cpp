// Fuzzes the readers of the GOES X-ray flux and flare list answers: any JSON
// gives samples in the window, oldest first, and flares with a class.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/sun_imagery/core/goes_xray_products.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json answer =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (answer.is_discarded()) return 0;
  const auto start = orvane::base::DateTime::utc(2024, 5, 10);
  const auto end = orvane::base::DateTime::utc(2024, 5, 11);
  const auto samples = readXrayFluxSamples(answer, start, end);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].time < start || samples[i].time > end) orvane::fuzz::finding("a sample outside the window");
    if (i > 0 && samples[i].time < samples[i - 1].time) orvane::fuzz::finding("samples out of order");
  }
  for (const SolarFlare& flare : readGoesFlares(answer, start, end)) {
    if (flare.flareClass.empty()) orvane::fuzz::finding("a flare without class");
    if (flare.peakTime < start || flare.peakTime > end) orvane::fuzz::finding("a flare outside the window");
  }
  return 0;
}
