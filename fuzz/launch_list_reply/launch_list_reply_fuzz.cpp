// Fuzzes the upcoming-launch list reader: any text is read without a fault;
// it answers launches or throws its own format error, and every launch it
// answers keeps its invariants (texts trimmed and never empty where a
// default stands in, probability within 0..100, timeline sorted).
#include <cstddef>
#include <cstdint>
#include <string>

#include "aerospace/rockets/core/rocket_launch.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const RocketLaunch& launch : parseUpcomingLaunches(text)) {
      if (launch.name.empty() || launch.vehicleName.empty()) orvane::fuzz::finding("an empty name");
      if (launch.probabilityPercent && (*launch.probabilityPercent < 0 || *launch.probabilityPercent > 100))
        orvane::fuzz::finding("a probability outside 0..100");
      for (std::size_t i = 1; i < launch.timeline.size(); ++i) {
        if (launch.timeline[i].relativeTimeS < launch.timeline[i - 1].relativeTimeS)
          orvane::fuzz::finding("an unsorted timeline");
      }
      for (const auto& event : launch.timeline) {
        if (event.abbrev.empty()) orvane::fuzz::finding("a timeline event without abbreviation");
      }
    }
  } catch (const LaunchListFormatError&) {
  }
  parseIsoDurationSeconds(text);
  return 0;
}
