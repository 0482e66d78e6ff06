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
  const double candidate = std::floor(std::fabs(minutes) / kStep);
  std::size_t k = candidate < static_cast<double>(steps.size()) ? static_cast<std::size_t>(candidate)
                                                                 : steps.size() - 1;
  // The quotient may round up across a whole step: the integration stops at
  // the first step within one step of the time.
  while (k > 0 && std::fabs(minutes - steps[k - 1].atime) < kStep) --k;
  return &steps[k];
}

void Sgp4ResonanceCheckpoints::keep(const Sgp4ResonanceStep& step, bool forward) {
  std::vector<Sgp4ResonanceStep>& steps = forward ? forward_ : backward_;
  if (std::fabs(step.atime) == kStep * static_cast<double>(steps.size())) steps.push_back(step);
}

}  // namespace orvane::aerospace
