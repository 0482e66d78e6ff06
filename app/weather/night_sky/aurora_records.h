#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/backend/backend_json.h"
#include "weather/night_sky/core/aurora_grid.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The space-weather service's https base address, whose
// "/json/ovation_aurora_latest.json" is the live aurora forecast. Empty until
// the deployment sets it; while it is empty there is no live grid.
inline constexpr const char* kSpaceWeatherHostKey = "space_weather.host";

// The aurora grid last loaded for the planning time, with the time key it was
// loaded for, shared by the aurora tiles and the Milky-Way composition view.
// UI thread only.
const std::optional<AuroraGrid>& loadedAuroraGrid();
const std::string& loadedAuroraTimeKey();
bool auroraGridLoading();
// Counts up whenever a new grid is stored.
platform::ValueNotifier<int>& auroraGridRevision();

// Loads the grid of `time` unless the grid of its time key is loaded or a load
// is running: from the backend's archive for a time 45 minutes or more from
// now, else from the live feed. A failure keeps the previous grid (and is
// logged); the task itself never fails.
QCoro::Task<> refreshAuroraGrid(base::DateTime time);

// The archived grid nearest `time`: the newest record updated at or before
// it, else the first one after it. None when there is no record or its data
// cannot be had; a document that is not JSON raises AuroraDocumentError,
// network failures platform::HttpError.
QCoro::Task<std::optional<AuroraGrid>> fetchAuroraGridAt(base::DateTime time);

// The backend's "Aurora" row updated at or before `time` (`before`) or at or
// after it, nearest first; none for any status but 200, no row, or while no
// backend address is set.
QCoro::Task<std::optional<common::BackendJson>> queryAuroraRecord(base::DateTime time, bool before);

// The document a record's "json" field stands for: a stored file
// (downloaded, 20 s; none unless the answer is 200 or without a usable URL),
// JSON text, or the document itself; none without the field. Raises
// AuroraDocumentError for text that is not JSON, and BackendFileHostError for
// a file outside the backend's file hosts.
QCoro::Task<std::optional<nlohmann::json>> auroraRecordDocument(common::BackendJson row);

// The live forecast grid, fetched at most once per 15 minutes; none for any
// status but 200 or a document without a grid.
QCoro::Task<std::optional<AuroraGrid>> fetchLiveAuroraGrid();

// Forgets the loaded grid, the live cache and the loading flag.
void forgetAuroraStateForTesting();

}  // namespace orvane::weather
