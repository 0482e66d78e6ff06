/*
 * Judges whether a marker is ready to be shared and copies the values a publication sends.
 * publishChecklist runs independent checks over the record and appends a finding for each that
 * fails, so one marker can collect several. Only the face count needs outside help, from the model
 * measuring port, and it is left out when that cannot answer. publishSnapshot does no checking of
 * its own; callers consult the checklist separately.
 */
#include "user_data/markers/marker_publish_checklist.h"

#include <algorithm>

#include "base/text_trim.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/ports.h"
#include "platform/core/log.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/core/marker_icon_groups.h"

namespace orvane::user_data {
namespace {

// Text of nothing but white space counts as missing.
bool blank(const std::optional<std::string>& text) { return !text || base::trimmedText(*text).empty(); }

// The faces of the model's mesh; none for a text without geometry, or while
// the model reader is not there (logged).
std::optional<int> modelFaceCount(const std::string& text) {
  // Copied out of the port and tested first, since calling an empty std::function would throw
  // std::bad_function_call.
  const auto measure = common::markersUserDataPort.get().measureModelText;
  if (!measure) {
    platform::logLine("[markers] measuring models is not available; the publish checklist skips the face count");
    return std::nullopt;
  }
  try {
    // Only MarkerPublishError is taken as "no count"; any other exception leaves the checklist.
    return measure(text, false).faceCount;
  } catch (const common::MarkerPublishError&) {
    // A model too large to read, or without geometry, has no mesh to judge.
    return std::nullopt;
  }
}

}  // namespace

std::vector<PublishCheckItem> publishChecklist(const MarkerRecord& record, const common::AppLocalizations& messages) {
  std::vector<PublishCheckItem> items;
  const auto add = [&](const char* title, const char* hint) {
    // The keys are resolved at once, so the findings hold finished text and do not depend on
    // `messages` afterwards.
    items.push_back({messages.message(title), messages.message(hint)});
  };
  if (base::trimmedText(record.title).empty()) add("me_publish_check_name", "me_publish_check_name_hint");
  // A KML reference is exempt from both the elevation check and the face count.
  const bool kml = isKmlModelReference(record.model);
  if (record.icon >= 300 && record.icon <= 399) {
    // A missing dimension counts like 0, and one real dimension is enough: height 12 without a
    // width passes. This check and the next are separate, so icon 350 with no model, no size and
    // no sea level flag gets both findings.
    if (blank(record.model) && record.width.value_or(0) == 0 && record.height.value_or(0) == 0) {
      add("me_publish_check_model", "me_publish_check_model_hint");
    }
    if (!kml && !record.fromSeaLevel) add("me_publish_check_elevation", "me_publish_check_elevation_hint");
  }
  if (!blank(record.model) && !kml) {
    const std::optional<int> faces = modelFaceCount(*record.model);
    // An unknown count and a count of 0 both pass; 19999 faces pass and 20000 are reported.
    if (faces && *faces > 0 && *faces >= kPublishFaceLimit) add("me_publish_check_simple", "me_publish_check_simple_hint");
  }
  const MarkerIconCategory category = markerIconGroupOf(record.icon).category;
  if (category == MarkerIconCategory::general) add("me_publish_check_categorized", "me_publish_check_categorized_hint");
  if (category == MarkerIconCategory::camera) {
    // One rating of 1 or more is enough. Protection 3 and permit 4 still pass, while 4 and 5 are
    // reported.
    if (record.scenic < 1 && record.photographic < 1) add("me_publish_check_rating", "me_publish_check_rating_hint");
    if (record.protection > 3) add("me_publish_check_protected", "me_publish_check_protected_hint");
    if (record.permit > 4) add("me_publish_check_private", "me_publish_check_private_hint");
  }
  return items;
}

common::MarkerPublishSnapshot publishSnapshot(const MarkerRecord& record) {
  common::MarkerPublishSnapshot snapshot;
  snapshot.position = record.position;
  snapshot.title = record.title;
  snapshot.iconId = record.icon;
  snapshot.height = record.height;
  snapshot.bottomHeight = record.bottomHeight;
  snapshot.width = record.width;
  snapshot.fromSeaLevel = record.fromSeaLevel;
  snapshot.model = record.model;
  snapshot.modelImported = record.modelImported;
  snapshot.modelRotate = record.modelRotate;
  snapshot.modelSkipOrigin = record.modelSkipOrigin;
  snapshot.modelTexture = record.modelTexture;
  snapshot.tags = record.tags;
  const std::vector<int> ratings = record.ratings();
  // Stops at the shorter of the two lists: surplus ratings are dropped, and slots without a rating
  // keep the snapshot's initial value.
  for (std::size_t i = 0; i < snapshot.ratings.size() && i < ratings.size(); ++i) snapshot.ratings[i] = ratings[i];
  snapshot.description = record.description;
  snapshot.showInViewfinder = record.showInViewfinder;
  return snapshot;
}

}  // namespace orvane::user_data
