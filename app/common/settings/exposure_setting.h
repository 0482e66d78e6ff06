#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::common::inline settings {

// One exposure as the eclipse planner, the shoot sequencer and the transit
// capture pass it around.
struct ExposureSetting {
  base::DateTime time;       // the moment the exposure belongs to
  std::int64_t iso = 0;          // ISO sensitivity
  double fNumber = 0;            // aperture
  double shutterSeconds = 0;     // exposure time, s
  bool fixed = false;            // exposure ramping leaves it unchanged
  std::string label;             // caption such as "Sun" or "Moon"; empty when none
  std::any extra;                // carried along unchanged by whoever consumes it
  bool timed = false;            // fired after a computed delay instead of at once
  std::optional<double> bracketStep;  // EV; set on the frames of an eclipse bracket, which get no photo feedback
  bool reference = false;        // the frame whose returned photo is metered
};

// The exposure value at ISO 100: log2(N² / t) − log2(ISO / 100).
double exposureValue100(const ExposureSetting& exposure);

// "ISO=100 f=2.8 shutter=10.0000ms EV100=9.615": f-number with 1 decimal,
// shutter in ms with 4, EV100 with 3; plain digits with a point.
std::string exposureText(const ExposureSetting& exposure);

// Near-equality: same ISO, f-numbers within 0.05, and shutter times within 3 %
// of each other (exactly equal when either is not positive). False without `b`.
bool sameExposureSetting(const ExposureSetting& a, const ExposureSetting* b);

}  // namespace orvane::common::settings
