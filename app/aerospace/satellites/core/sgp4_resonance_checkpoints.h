#pragma once

#include <cstddef>
#include <vector>

namespace orvane::aerospace {

// The resonance integrator's state at one of its 720-minute steps, with the
// rates evaluated there.
struct Sgp4ResonanceStep {
  double atime = 0;  // minutes since the epoch, a whole number of steps
  double xli = 0;
  double xni = 0;
  double xndt = 0;
  double xldot = 0;
  double xnddt = 0;
};

// The steps that the resonance integration of one record has passed through on
// each side of its epoch, so that a later propagation resumes from the last
// step before its time instead of from the epoch, with the same arithmetic and
// so the same result. Kept beside the record (which stays untouched), empty at
// first (the first integration on each side starts at the epoch and keeps the
// epoch state), grown by the propagations that use it; it belongs to one
// thread of work and serves one record only.
class Sgp4ResonanceCheckpoints {
 public:
  // The most steps kept on one side: a hundred years of 720-minute steps. An
  // element set whose epoch lies millennia from the time asked for (a damaged
  // epoch field) would otherwise keep gigabytes; beyond, integrations resume
  // from the last step kept.
  static constexpr std::size_t kMaxKeptSteps = 73'050;

  // The step the integration to `minutes` resumes from: the one where the
  // integration from the epoch stops, or the last kept before it; none before
  // the first integration to that side.
  const Sgp4ResonanceStep* resumeFrom(double minutes) const;

  // Keeps a step the integration has just evaluated, when it is the next one
  // after the last kept on its side of the epoch (forward: after it) and that
  // side holds fewer than kMaxKeptSteps.
  void keep(const Sgp4ResonanceStep& step, bool forward);

  // The steps kept on one side, the epoch's included.
  std::size_t size(bool forward) const { return (forward ? forward_ : backward_).size(); }

 private:
  std::vector<Sgp4ResonanceStep> forward_;   // atime = 720 k
  std::vector<Sgp4ResonanceStep> backward_;  // atime = -720 k
};

}  // namespace orvane::aerospace
