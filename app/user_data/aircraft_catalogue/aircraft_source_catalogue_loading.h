#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "platform/core/preferences.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

namespace orvane::user_data {

// The preference that keeps the last downloaded catalogue: a JSON list of
// entries in the order received, disabled ones included.
inline constexpr const char* kAircraftSourceCatalogueCacheKey = "airplane_source_catalog_json";

// Downloads the backend's catalogue (class "AircraftSource", by sortOrder, at
// most 100, 10 s time-out), publishes it into `holder` and writes it to the
// cache of `store` (the application's store when none is given). Answers the
// number of valid entries (0, with nothing published or written, when the
// backend sent none), or none when the download failed: a status other than
// 200 or a reply of another shape silently, any other failure with the log
// line "Aircraft source catalog fetch failed: " and the error.
QCoro::Task<std::optional<int>> fetchAircraftSourceCatalogue(
    platform::Preferences* store = nullptr, AircraftSourceCatalogueHolder& holder = aircraftSourceCatalogue());

// Publishes the cached catalogue when it holds a valid entry, then starts the
// download without waiting for it. Only the first call in a process acts.
QCoro::Task<> loadAircraftSourceCatalogue();

// Runs loadAircraftSourceCatalogue's steps on `store` and `holder` whether or
// not a load ran before: the load itself, apart from its once-only guard.
QCoro::Task<> loadAircraftSourceCatalogueFrom(platform::Preferences& store, AircraftSourceCatalogueHolder& holder);

}  // namespace orvane::user_data
