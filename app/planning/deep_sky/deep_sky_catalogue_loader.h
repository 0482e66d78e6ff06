#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/deep_sky_catalogue.h"

namespace orvane::planning {

// The packaged deep-sky catalogue, loaded once per process.

// The resource path of the packaged catalogue.
inline constexpr const char* kDeepSkyCatalogueAsset = ":/packages/orvane_cards/assets/deep_sky/openngc_deep_sky.json";

// The catalogue: the first call reads the asset and parses it in a
// background worker; every caller waits for that one load. A failed load
// fails every later call with the same error (the asset is not read again in
// this process). UI thread only.
QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> loadDeepSkyCatalogue();

// Reads another resource or file instead of the packaged catalogue and
// forgets any load (tests).
void resetDeepSkyCatalogueForTesting(const char* assetPath = kDeepSkyCatalogueAsset);

}  // namespace orvane::planning
