#include "aerospace/satellites/core/sgp4_resonance_checkpoints.h"

#include <cmath>

namespace orvane::aerospace {
namespace {

constexpr double kStep = 720.0;

}  // namespace

const Sgp4ResonanceStep* Sgp4ResonanceCheckpoints::resumeFrom(double minutes) const {
  // The integration goes forward for positive times only, as the model's does.
  const std::vector<Sgp4ResonanceStep>& steps = minutes > 0 ? forward_ : backward_;
  if (steps.empty()) return nullptr;
  // The integration stops at the first step less than one step from the
  // time: step floor(|t| / 720). The quotient is rounded correctly, and a time
  // below a whole step lies at least 0.35 of the quotient's last digit below
  // it, so it never rounds up to that step.
  const double stop = std::floor(std::fabs(minutes) / kStep);
  return stop < static_cast<double>(steps.size()) ? &steps[static_cast<std::size_t>(stop)] : &steps.back();
}

void Sgp4ResonanceCheckpoints::keep(const Sgp4ResonanceStep& step, bool forward) {
  std::vector<Sgp4ResonanceStep>& steps = forward ? forward_ : backward_;
  if (steps.size() < kMaxKeptSteps && std::fabs(step.atime) == kStep * static_cast<double>(steps.size())) {
    steps.push_back(step);
  }
}

}  // namespace orvane::aerospace
