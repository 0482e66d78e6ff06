/*
 * Works out, apart from any widget, what the target sheet starts with, lists and does to the
 * scene. Stored names and numbers become a choices struct that starts from its defaults, so one
 * bad value costs just its own setting. The loaded targets and the search text then give a
 * filtered, sorted copy, and the input list stays as it was. A target from that list, or the one
 * found under the scene pin, is turned into a scene height and a ground elevation. Radii are in
 * kilometres and distances in metres.
 */
#include "planning/alignment/ui/align_target_sheet_state.h"

#include <algorithm>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "common/geo/geodesy.h"
#include "planning/alignment/alignment_target_naming.h"

namespace orvane::planning {

namespace {

// A stored sort name is looked up through this list, so a sort left out of it would fall back to
// distance when read.
constexpr AlignTargetSort kSorts[] = {AlignTargetSort::distance, AlignTargetSort::name, AlignTargetSort::height,
                                      AlignTargetSort::popularity};

// A peak of 1200 m elevation ranks above a 300 m tower, whatever ground the tower stands on. A
// missing value counts as 0 and so still ranks above a peak below sea level.
double heightRank(const AlignTargetCandidate& target) {
  const std::optional<double>& value = target.source == AlignTargetSource::peak ? target.elevation : target.height;
  return value.value_or(0);
}

double popularityRank(const AlignTargetCandidate& target) {
  return target.source == AlignTargetSource::landmark ? target.score : 0;
}

}  // namespace

// These strings are matched against the stored ones in alignTargetSheetChoices, so rewording one
// makes values already stored under it unreadable.
std::string alignTargetSortName(AlignTargetSort sort) {
  switch (sort) {
    case AlignTargetSort::distance: return "distance";
    case AlignTargetSort::name: return "name";
    case AlignTargetSort::height: return "height";
    case AlignTargetSort::popularity: return "popularity";
  }
  return "distance";
}

std::string alignTargetSourceName(AlignTargetSource source) {
  switch (source) {
    case AlignTargetSource::localMarker: return "localMarker";
    case AlignTargetSource::parseMarker: return "parseMarker";
    case AlignTargetSource::landmark: return "landmark";
    case AlignTargetSource::peak: return "peak";
  }
  return {};
}

AlignTargetSheetChoices alignTargetSheetChoices(std::optional<long long> radiusKm,
                                                const std::optional<std::vector<std::string>>& typeNames,
                                                const std::optional<std::string>& sortName) {
  AlignTargetSheetChoices choices;
  if (sortName) {
    for (const AlignTargetSort sort : kSorts) {
      if (alignTargetSortName(sort) == *sortName) choices.sort = sort;
    }
  }
  // The comparison comes before the cast to int, so a huge stored number cannot be cut down to one
  // that looks like a valid choice.
  if (radiusKm && std::ranges::find(kAlignRadiusChoicesKm, *radiusKm) != std::end(kAlignRadiusChoicesKm)) {
    choices.radiusKm = static_cast<int>(*radiusKm);
  }
  if (typeNames) {
    std::set<AlignTargetSource> named;
    for (const AlignTargetSource source : kAlignTargetTypeOrder) {
      if (std::ranges::find(*typeNames, alignTargetSourceName(source)) != typeNames->end()) named.insert(source);
    }
    // An empty set would hide every target, so the default types stay unless at least one name was
    // recognised.
    if (!named.empty()) choices.types = std::move(named);
  }
  return choices;
}

std::vector<AlignTargetCandidate> visibleAlignTargets(const std::vector<AlignTargetCandidate>& targets,
                                                      const std::string& searchText,
                                                      const std::set<AlignTargetSource>& types, AlignTargetSort sort) {
  const std::string query = base::lowerCaseText(base::trimmedText(searchText));
  std::vector<AlignTargetCandidate> visible;
  // A set holds no duplicates, so a full count means that all types are on. With no types on, the
  // loop below lets nothing through, whatever the text.
  if (query.empty() && types.size() == std::size(kAlignTargetTypeOrder)) {
    visible = targets;
  } else {
    for (const AlignTargetCandidate& target : targets) {
      if (!types.contains(target.source)) continue;
      const bool matches = query.empty() || base::lowerCaseText(target.title).find(query) != std::string::npos ||
                           (target.subtitle && base::lowerCaseText(*target.subtitle).find(query) != std::string::npos);
      if (matches) visible.push_back(target);
    }
  }
  // The sorts are stable: targets that compare equal keep the order in which they were loaded.
  switch (sort) {
    case AlignTargetSort::distance:
      std::ranges::stable_sort(visible, {}, &AlignTargetCandidate::distance);
      break;
    case AlignTargetSort::name:
      std::ranges::stable_sort(visible, [](const AlignTargetCandidate& a, const AlignTargetCandidate& b) {
        // This compares the lower-cased strings byte by byte, not by the alphabet of the user's
        // language.
        return base::lowerCaseText(a.title) < base::lowerCaseText(b.title);
      });
      break;
    case AlignTargetSort::height:
      std::ranges::stable_sort(visible, [](const AlignTargetCandidate& a, const AlignTargetCandidate& b) {
        return heightRank(a) > heightRank(b);
      });
      break;
    case AlignTargetSort::popularity:
      std::ranges::stable_sort(visible, [](const AlignTargetCandidate& a, const AlignTargetCandidate& b) {
        // With landmarks scored 8 and 3, a marker 100 m away and a peak 50 m away, the order is 8,
        // 3, peak, marker: whatever is not a landmark ranks as 0 and is ordered by distance.
        if (popularityRank(a) != popularityRank(b)) return popularityRank(a) > popularityRank(b);
        return a.distance < b.distance;
      });
      break;
  }
  return visible;
}

// Being a peak, it gets scene height 0 from alignTargetSceneHeight.
AlignTargetCandidate scenePinTarget(const common::GeoPoint& pin, const std::string& name) {
  AlignTargetCandidate target;
  target.source = AlignTargetSource::peak;
  target.id = kScenePinTargetId;
  target.title = name;
  target.point = pin;
  target.distance = 0;
  target.score = 0;
  target.active = true;
  return target;
}

AlignTargetCandidate alignTargetUnderScenePin(const std::vector<AlignTargetCandidate>& targets,
                                              const common::GeoPoint& pin, const std::string& sceneName) {
  // The naming rule of a target, measured from the pin instead of the search centre.
  const AlignTargetCandidate* best = nullptr;
  double bestDistance = 0;
  for (const AlignTargetCandidate& target : targets) {
    // The rule reads the target's own distance, so a copy carries the distance from the pin. The
    // target returned is the loaded one, its distance unchanged.
    AlignTargetCandidate fromPin = target;
    fromPin.distance = common::geodesicDistance(target.point, pin);
    if (!namesTargetAt(fromPin)) continue;
    // Sources rank in their order of declaration.
    if (best == nullptr || fromPin.distance < bestDistance ||
        (fromPin.distance == bestDistance && target.source < best->source)) {
      best = &target;
      bestDistance = fromPin.distance;
    }
  }
  // The pointer leads into the caller's list, and the return copies the target out of it.
  if (best != nullptr) return *best;
  return scenePinTarget(pin, sceneName);
}

std::optional<double> alignTargetSceneHeight(const AlignTargetCandidate& target) {
  // A peak's elevation becomes the scene ground, so its top is the ground itself: a 2900 m peak
  // gives ground 2900 and height 0, not 2900 twice.
  if (target.source == AlignTargetSource::peak) return 0.0;
  return target.height;
}

std::optional<double> alignTargetGroundElevation(const AlignTargetCandidate& target) {
  switch (target.source) {
    case AlignTargetSource::peak:
    case AlignTargetSource::landmark:
      return target.elevation;
    case AlignTargetSource::localMarker:
    case AlignTargetSource::parseMarker:
      return target.fromSeaLevel ? target.bottomHeight : std::nullopt;
  }
  return std::nullopt;
}

bool alignTargetMoveNeedsSearch(const std::optional<common::GeoPoint>& lastCentre, const common::GeoPoint& centre,
                                int radiusKm) {
  if (!lastCentre) return true;
  // With a radius of 50 km the limit is 10,000 m, and a move of exactly that far already searches.
  return common::distanceBetween(*lastCentre, centre) >= radiusKm * 1000.0 * 0.2;
}

// With 0.6 remembered, a drag to 0.3 keeps 0.6 and a drag to 0.5 stores 0.5.
double rememberedAlignTargetExtent(double remembered, double extent) {
  return extent >= kAlignTargetSheetRememberedExtent ? extent : remembered;
}

}  // namespace orvane::planning
