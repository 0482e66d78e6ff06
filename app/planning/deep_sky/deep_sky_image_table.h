#pragma once

#include <optional>
#include <vector>

#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::planning {

// The picture table that ships with the deep-sky pictures, and its index.

// The resource path of the table.
inline constexpr const char* kDeepSkyImageTableAsset = ":/packages/orvane_cards/assets/deep_sky/images/deep_sky_images.json";

// The records in table order, read on first use and kept for the process. A
// table that cannot be read is reported (log line and the uncaught-error
// handler, under the label "deep_sky") and counts as empty, so every object
// shows its type icon. UI thread only.
const std::vector<DeepSkyImageRecord>& deepSkyImageTable();

// The index of deepSkyImageTable, built on its first lookup.
const DeepSkyImageIndex& deepSkyImageIndex();

// The record of a catalogue object, or null.
const DeepSkyImageRecord* imageRecordFor(const common::DeepSkyObject& object);

// Replaces the table (and drops its index) for tests; none reads the asset
// again on next use.
void setDeepSkyImageTableForTesting(std::optional<std::vector<DeepSkyImageRecord>> records);

}  // namespace orvane::planning
