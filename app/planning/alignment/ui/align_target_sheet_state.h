#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/alignment/align_target_candidate.h"
#include "common/geo/geo_point.h"
#include "planning/alignment/ui/alignment_filter_bars.h"

namespace orvane::planning {

using common::AlignTargetCandidate;
using common::AlignTargetSource;

// The id of the target that stands for the bare scene pin.
inline constexpr const char* kScenePinTargetId = "scene-pin";

// The target sheet's extents: it is dragged between 0.25 and 0.95 of the
// screen height; only extents of 0.4 and more are remembered.
inline constexpr double kAlignTargetSheetMinExtent = 0.25;
inline constexpr double kAlignTargetSheetMaxExtent = 0.95;
inline constexpr double kAlignTargetSheetRememberedExtent = 0.4;
// A tap on a row lowers a higher sheet to this extent.
inline constexpr double kAlignTargetSheetShowExtent = 0.46;

// The member name of a sort or a source, as stored ("distance", "localMarker").
std::string alignTargetSortName(AlignTargetSort sort);
std::string alignTargetSourceName(AlignTargetSource source);

// The sheet's stored choices as read at start-up.
struct AlignTargetSheetChoices {
  int radiusKm = kAlignTargetDefaultRadiusKm;
  std::set<AlignTargetSource> types{AlignTargetSource::localMarker, AlignTargetSource::parseMarker,
                                    AlignTargetSource::landmark, AlignTargetSource::peak};
  AlignTargetSort sort = AlignTargetSort::distance;
};
// The choices from the stored values: a radius that is not one of the six
// choices gives 50; a types list (member names) naming no known source keeps
// all four; an unknown sort keeps distance.
AlignTargetSheetChoices alignTargetSheetChoices(std::optional<long long> radiusKm,
                                                const std::optional<std::vector<std::string>>& typeNames,
                                                const std::optional<std::string>& sortName);

// The targets the list shows: all when the trimmed text is empty and all
// four types are shown; else those of a shown type whose name or secondary
// name holds the lower-cased text. Sorted by distance (nearest first), name
// (lower-cased), height (highest first: a peak by its elevation, the others
// by their height, none as 0) or popularity (landmarks only, highest first,
// then nearest).
std::vector<AlignTargetCandidate> visibleAlignTargets(const std::vector<AlignTargetCandidate>& targets,
                                                      const std::string& searchText,
                                                      const std::set<AlignTargetSource>& types, AlignTargetSort sort);

// The target standing for the bare scene pin: a peak named `name` at the pin,
// id "scene-pin", 0 m away, no height.
AlignTargetCandidate scenePinTarget(const common::GeoPoint& pin, const std::string& name);

// Of all loaded targets, the one under the scene pin: within half its width
// plus 10 m of the pin (with a width above 0), else within 25 m; the nearest,
// and at equal distance my markers before shared markers before landmarks
// before peaks. None qualifying: the scene pin target named `sceneName`.
AlignTargetCandidate alignTargetUnderScenePin(const std::vector<AlignTargetCandidate>& targets,
                                              const common::GeoPoint& pin, const std::string& sceneName);

// What choosing a target does to the scene: its height (0 for a peak, the
// target's height otherwise, none clears it) and its ground elevation (a
// peak's or landmark's elevation, a marker's bottom height when it counts
// from sea level; none leaves the scene ground as it was).
std::optional<double> alignTargetSceneHeight(const AlignTargetCandidate& target);
std::optional<double> alignTargetGroundElevation(const AlignTargetCandidate& target);

// Whether a map move to `centre` needs a new search: no search finished yet
// (no last centre), or the centre lies 20 % of the radius or more from it.
bool alignTargetMoveNeedsSearch(const std::optional<common::GeoPoint>& lastCentre, const common::GeoPoint& centre,
                                int radiusKm);

// The extent the sheet stores for a drag to `extent`: the extent when it is
// 0.4 or more, else the one remembered before.
double rememberedAlignTargetExtent(double remembered, double extent);

}  // namespace orvane::planning
