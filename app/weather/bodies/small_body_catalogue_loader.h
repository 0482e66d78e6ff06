#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "weather/bodies/core/small_body_elements.h"

namespace orvane::weather {

// The resource path of the packaged small-body catalogue.
inline constexpr const char* kSmallBodyCatalogueAsset =
    ":/packages/orvane_cards/assets/asteroids/jpl_sbdb_asteroids.json";

// The catalogue: the first call reads the asset and parses it in a
// background worker; every caller waits for that one load. A failed load
// fails every later call with the same error (the asset is not read again in
// this process). UI thread only.
QCoro::Task<std::shared_ptr<const SmallBodyCatalogue>> loadSmallBodyCatalogue();

// Reads another resource or file instead of the packaged catalogue and
// forgets any load (tests).
void resetSmallBodyCatalogueForTesting(const char* assetPath = kSmallBodyCatalogueAsset);

}  // namespace orvane::weather
