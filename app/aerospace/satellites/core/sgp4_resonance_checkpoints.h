#pragma once

#include <vector>

#include "aerospace/satellites/core/sgp4_record.h"

namespace orvane::aerospace {

// The resonance integrator's state after one of its 720-minute steps.
struct Sgp4ResonanceStep {
  double atime = 0;  // minutes since the epoch, a whole number of steps
  double xli = 0;
  double xni = 0;
};

// The steps that the resonance integration of one record has passed through on
// each side of its epoch, so that a later propagation resumes from the last
// step before its time instead of from the epoch, with the same arithmetic and
// so the same result. Kept beside the record (which stays untouched), grown by
// the propagations that use it; it belongs to one thread of work.
class Sgp4ResonanceCheckpoints {
 public:
  // Only the epoch state of the record's integration.
  explicit Sgp4ResonanceCheckpoints(const Sgp4Record& record);

  // The step the integration to `minutes` resumes from: the last kept one
  // that the integration from the epoch would pass before it stops.
  const Sgp4ResonanceStep& resumeFrom(double minutes) const;

  // Keeps a step the integration has just reached, when it is the next one
  // after the last kept on its side of the epoch.
  void keep(const Sgp4ResonanceStep& step);

  // The steps kept after the epoch (forward) or before it.
  std::size_t size(bool forward) const { return (forward ? forward_ : backward_).size(); }

 private:
  std::vector<Sgp4ResonanceStep> forward_;   // atime = 720 k
  std::vector<Sgp4ResonanceStep> backward_;  // atime = -720 k
};

}  // namespace orvane::aerospace
