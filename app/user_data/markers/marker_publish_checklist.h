#pragma once

#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/markers/marker_publish_snapshot.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// One finding of the pre-publish checklist: what to do and why.
struct PublishCheckItem {
  std::string title;
  std::string hint;
  friend bool operator==(const PublishCheckItem&, const PublishCheckItem&) = default;
};

// The model face count from which a shared model counts as too complex.
inline constexpr int kPublishFaceLimit = 20000;

// What keeps a marker from being shared, in the checklist's order: a blank
// title; for building icons (300..399) no model and no dimensions, and no
// absolute elevation without a KML model; a model of 20000 faces or more; a
// general icon; for camera icons no scenic or photographic rating, a fragile
// protection (above 3) or a private permit (above 4). Empty when it may be
// published. The texts come from `messages`.
std::vector<PublishCheckItem> publishChecklist(const MarkerRecord& record, const common::AppLocalizations& messages);

// The values of the record a publication sends, taken at its start.
common::MarkerPublishSnapshot publishSnapshot(const MarkerRecord& record);

}  // namespace orvane::user_data
