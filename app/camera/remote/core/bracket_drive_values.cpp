/*
 * Translates between a bracket, given as shot count and EV step, and the integer drive mode of
 * Sony and Nikon bodies, and estimates how long a bracket exposes. Encoding starts from the body's
 * present drive value and replaces its count and step bits, while decoding reads the same bits
 * back. Both directions share one step table per make, so a new step needs a single row.
 */
#include "camera/remote/core/bracket_drive_values.h"

#include <array>
#include <cmath>
#include <utility>

namespace orvane::camera {
namespace {

using StepRow = std::pair<double, std::int64_t>;

constexpr std::array<StepRow, 12> kSonySteps{{{0.3, 0x37},
                                              {0.5, 0x57},
                                              {0.7, 0x77},
                                              {1.0, 0x11},
                                              {1.3, 0x41},
                                              {1.5, 0x61},
                                              {1.7, 0x81},
                                              {2.0, 0x21},
                                              {2.3, 0x51},
                                              {2.5, 0x71},
                                              {2.7, 0x91},
                                              {3.0, 0x31}}};

// Nikon counts its step in sixths of a stop.
constexpr std::array<StepRow, 6> kNikonSteps{{{0.3, 2}, {0.7, 4}, {1.0, 6}, {1.3, 8}, {2.0, 12}, {3.0, 18}}};

template <std::size_t N>
std::optional<std::int64_t> stepCode(const std::array<StepRow, N>& table, double stepEv) {
  // Rows lie at least 0.2 EV apart, so the 0.01 tolerance absorbs rounding yet matches one row at
  // most; an exact third, 0.333, misses 0.3 and yields none.
  for (const auto& [ev, code] : table) {
    if (std::abs(stepEv - ev) < 0.01) return code;
  }
  return std::nullopt;
}

template <std::size_t N>
std::optional<double> stepOfCode(const std::array<StepRow, N>& table, std::int64_t code) {
  for (const auto& [ev, known] : table) {
    if (known == code) return ev;
  }
  return std::nullopt;
}

bool sonyShotCount(std::int64_t shots) { return shots == 2 || shots == 3 || shots == 5 || shots == 7 || shots == 9; }

// The Nikon drive modes whose bracket this side may retune.
bool nikonRetunableMode(std::int64_t mode) { return mode == 2 || mode == 32784 || mode == 32792; }

// 2^x, exact for the whole and half stops a bracket usually steps.
double stopFactor(double x) {
  if (x == 0.0) return 1.0;
  if (x == 1.0) return 2.0;
  if (x == 2.0) return 4.0;
  if (x == 3.0) return 8.0;
  if (x == 0.5) return 1.4142135623730951;
  return std::exp2(x);
}

}  // namespace

std::optional<std::int64_t> bracketDriveValue(CameraBrand brand, int shots, std::optional<std::int64_t> drive,
                                              double stepEv) {
  if (!drive) return std::nullopt;
  const std::int64_t present = *drive;
  switch (brand) {
    case CameraBrand::sony: {
      // Only a body already on a continuous bracket is retuned.
      if (((present >> 16) & 0xFFFF) != 4 || !sonyShotCount(shots)) return std::nullopt;
      const std::optional<std::int64_t> code = stepCode(kSonySteps, stepEv);
      if (!code) return std::nullopt;
      // Bits 12 to 15 carry over from the present drive: 0x48311 with 5 shots at 0.7 EV becomes
      // 0x48577.
      return (present & 0xF000) | 0x40000 | (static_cast<std::int64_t>(shots) << 8) | *code;
    }
    case CameraBrand::nikon: {
      if (!nikonRetunableMode(present >> 17)) return std::nullopt;
      const std::optional<std::int64_t> code = stepCode(kNikonSteps, stepEv);
      if (!code || shots < 1 || shots > 255) return std::nullopt;
      // Everything from bit 17 up is kept, and the limit of 255 shots keeps the count within bits
      // 9 to 16. From 0x40000, 3 shots at 1.0 EV give 0x40706.
      return (present & ~std::int64_t{0x1FFFF}) | ((static_cast<std::int64_t>(shots) * 512) & 0x1FFFF) | 0x100 | *code;
    }
    default:
      return std::nullopt;
  }
}

std::optional<BracketDescription> decodeBracketDrive(CameraBrand brand, std::int64_t drive) {
  switch (brand) {
    case CameraBrand::sony: {
      const std::int64_t shots = (drive >> 8) & 0xF;
      if (((drive >> 16) & 0xFFFF) != 4 || !sonyShotCount(shots)) return std::nullopt;
      // A step code missing from the table still yields the shot count, with an empty step.
      return BracketDescription{static_cast<int>(shots), stepOfCode(kSonySteps, drive & 0xFF)};
    }
    case CameraBrand::nikon: {
      const std::int64_t shots = (drive >> 9) & 0xFF;
      if ((drive & 0x100) == 0 || shots == 0) return std::nullopt;
      return BracketDescription{static_cast<int>(shots), stepOfCode(kNikonSteps, drive & 0xFF)};
    }
    default:
      return std::nullopt;
  }
}

// Sums shutter times only, placed symmetrically around the centre: 3 shots at 1 s and 1 EV give
// 0.5 + 1 + 2 = 3.5 s, and 4 shots give the same.
double bracketTimeEstimateSeconds(int shots, double centreSeconds, double stepEv) {
  // Truncating division: an even count leaves one frame out of the sum.
  const int half = (shots - 1) / 2;
  double total = 0.0;
  for (int j = -half; j <= half; ++j) total += centreSeconds * stopFactor(j * stepEv);
  return total;
}

}  // namespace orvane::camera
