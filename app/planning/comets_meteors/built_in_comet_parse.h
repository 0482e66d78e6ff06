#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/comets_meteors/core/comet_entry.h"

namespace orvane::planning {

// The comets of the shipped elements table (kBuiltInCometsAsset's text), one
// per record; an unreadable text is logged and gives none.
std::vector<CometEntry> parseBuiltInCometsInWorker(const std::string& assetText);

// parseBuiltInCometsInWorker on a background worker: only the text goes in
// and only the list comes back.
QCoro::Task<std::vector<CometEntry>> parseBuiltInComets(std::string assetText);

// The comets of the shipped elements table at `path` (the asset in the
// application's resources unless given); a file that cannot be read is
// logged and gives none.
QCoro::Task<std::vector<CometEntry>> loadBuiltInComets(std::string path = {});

}  // namespace orvane::planning
