#pragma once

#include "aerospace/satellites/core/sgp4_record.h"
#include "aerospace/satellites/core/sgp4_resonance_checkpoints.h"

namespace orvane::aerospace {

// The SGP4/SDP4 model in its 2006 revised form (Vallado, Crawford, Hujsak and
// Kelso, "Revisiting Spacetrack Report #3"), improved operation mode, WGS-72.

// Fills an empty record from mean elements; never fails, never propagates.
void initSgp4State(Sgp4Record& record, const TleElements& elements);

// Position and velocity `minutes` after the element set's epoch (negative:
// before). A pure function of the record and the time; throws Sgp4Error.
PropagatedState propagateSgp4(const Sgp4Record& record, double minutes);

// The same without an exception, for callers that propagate many times and
// expect failures: the failure comes back as a value, with no message built.
Sgp4Outcome tryPropagateSgp4(const Sgp4Record& record, double minutes);

// The same, resuming a resonant orbit's integration from the record's
// checkpoints (which it extends) instead of the epoch: the result equals the
// one from the epoch, at a cost that does not grow with the time since it.
Sgp4Outcome tryPropagateSgp4(const Sgp4Record& record, Sgp4ResonanceCheckpoints& checkpoints, double minutes);

}  // namespace orvane::aerospace
