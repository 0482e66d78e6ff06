#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "user_data/tracks/core/aircraft_size_entries.h"

namespace orvane::aerospace {

// The aircraft type table as the track sheets pick from it, once loaded: one
// row per type, named by its ICAO type (else its table code), with its name,
// length, resolved icon and model.
QCoro::Task<std::vector<user_data::AircraftTypeRow>> loadAircraftTypeRows();

}  // namespace orvane::aerospace
