#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

#include "weather/forecast/core/model_run_meta.h"

namespace orvane::weather {

// How long a model's run times (or the failure to read them) are kept.
inline constexpr base::Duration kModelRunCacheAge = base::Duration::minutes(5);
// The time limit of a metadata request.
inline constexpr std::chrono::milliseconds kModelRunTimeout{12000};

// The run times of the source's model from the process's cache while that is
// younger than five minutes, else none (also for a cached failure).
std::optional<ModelRunInfo> cachedModelRunInfo(const ModelMetadataSource& source);

// The run times of the source's model: from the cache while it is younger
// than five minutes, else from the service's metadata document, joining a
// request already running for the same metadata id. Never fails: any failure
// (status other than 200, time-out, no connection, unreadable body) gives
// none, which is kept like an answer. UI thread only.
QCoro::Task<std::optional<ModelRunInfo>> loadModelRun(ModelMetadataSource source);

// Tests start from an empty cache.
void resetModelRunsForTesting();

}  // namespace orvane::weather
