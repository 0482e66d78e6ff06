#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/alignment/align_target_candidate.h"
#include "common/geo/geo_point.h"
#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"

class QObject;

namespace orvane::map {

using common::AlignTargetCandidate;
using common::AlignTargetSource;

// The scene pin as a peak candidate ("scene-pin"), named by "pin_label_scene".
AlignTargetCandidate sceneCandidate(const QObject* context, const common::GeoPoint& point);

// One candidate per name and point rounded to 1e-4 degrees, in the order the
// keys first appear: a later duplicate replaces the kept one when only it has
// a height, or when both have or lack one and its score is higher.
std::vector<AlignTargetCandidate> dedupeCandidates(const std::vector<AlignTargetCandidate>& candidates);

// Landmarks by score descending (other kinds count 0), ties nearer first.
bool compareByScoreThenDistance(const AlignTargetCandidate& a, const AlignTargetCandidate& b);
// By name, ascending.
bool compareByName(const AlignTargetCandidate& a, const AlignTargetCandidate& b);

// "<kind> · ↑ <height> · elev <elevation> · <distance>", the height and
// elevation only when known; `kindLabel` is the finder's word for the kind.
std::string candidateDetails(const std::string& kindLabel, const AlignTargetCandidate& candidate);

// What these operations change on the alignment finder page.
struct AlignmentFinderHandle {
  std::function<void(const common::GeoPoint& point)> setPeakPoint{};
  // Landmark id (landmarks only), name, point; earlier results cleared when asked.
  std::function<void(std::optional<std::string> landmarkId, const std::string& name, const common::GeoPoint& point,
                     bool clearResults)>
      setAlignmentTarget{};
  std::function<void()> selectByDateMode{};
  // None: the planning time.
  std::function<void(std::optional<base::DateTime> date)> setSearchDate{};
  std::function<void(std::optional<std::string> label)> setDateLabel{};
  std::function<void()> recomputeAlignment{};
  // Applies a chosen hit with the ground elevation sampled at its spot.
  std::function<void(const AlignmentHit& hit, std::optional<double> elevation)> applyAlignmentHit{};
};

// Makes the candidate the finder's target; a peak also becomes the peak point.
void chooseCandidateAsTarget(const AlignmentFinderHandle& finder, const AlignTargetCandidate& candidate,
                             bool clearResults = true);

// One of the finder's date choices.
struct DatePreset {
  std::string label;
  std::optional<base::DateTime> date;  // none: the planning time
  std::string displayDate;
  int number = 0;
  bool custom = false;
};

// Switches the finder to "by date" with the preset's date and label, or for
// the custom choice with `overrideDate` and no label, and recomputes.
void applyDatePreset(const AlignmentFinderHandle& finder, const DatePreset& preset,
                     std::optional<base::DateTime> overrideDate = std::nullopt);

// Samples the terrain once at every hit's spot and answers the callback that
// applies a hit with its sampled elevation (none where the sampler had none).
std::function<void(const AlignmentHit& hit)> hitElevationApplier(
    const AlignmentFinderHandle& finder, const std::vector<AlignmentHit>& hits,
    const std::function<std::optional<double>(const common::GeoPoint&)>& sampler);

// Moves the camera pin to the spot with its height kept, forgets the saved
// spot elevation, publishes the sampled ground elevation (none when not
// finite) and sets the camera height to heightAboveSurface + surfaceHeight.
void placeCameraAtHit(std::optional<double> elevation, const common::GeoPoint& spot, double heightAboveSurface,
                      double surfaceHeight);

}  // namespace orvane::map
