#pragma once

#include "aerospace/satellites/core/sgp4_record.h"

namespace orvane::aerospace {

// The SGP4/SDP4 model in its 2006 revised form (Vallado, Crawford, Hujsak and
// Kelso, "Revisiting Spacetrack Report #3"), improved operation mode, WGS-72.

// Fills an empty record from mean elements; never fails, never propagates.
void initSgp4State(Sgp4Record& record, const TleElements& elements);

// Position and velocity `minutes` after the element set's epoch (negative:
// before). A pure function of the record and the time; throws Sgp4Error.
PropagatedState propagateSgp4(const Sgp4Record& record, double minutes);

}  // namespace orvane::aerospace
