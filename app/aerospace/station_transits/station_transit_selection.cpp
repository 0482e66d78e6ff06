// The transits page's selection: a transit or a common window in each of its
// ephemeris sources, the paths published for the map layer and the planning
// time following the corridor.
#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

#include "aerospace/satellites/core/element_set_pick.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/station_transits/core/observer_corridor.h"
#include "aerospace/station_transits/core/station_transit_card_data.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transits_page.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"

namespace orvane::aerospace {

namespace {

// Read afresh on each call, which is how variantPrediction notices that the place has moved.
common::GeoPoint planningPlace() { return {common::currentLatitude(), common::currentLongitude()}; }

// This number ties together the entries of one spacecraft from different sources, whose names
// differ.
std::int64_t catalogNumberOf(const StationEntry& entry) { return tleCatalogNumber(entry.elements); }

// The set in force at the instant: of the entry's series when it has one.
TleRecord elementsAt(const StationEntry& entry, const base::DateTime& instant) {
  // A missing series and an empty one both fall back to the entry's single set.
  if (entry.elementSets && !entry.elementSets->empty()) return pickElementSetForTime(*entry.elementSets, instant);
  return entry.elements;
}

// The elements are passed apart from the entry so that the caller can give the set in force at the
// instant in question.
StationTransitQuery queryOf(const StationEntry& entry, const TleRecord& elements) {
  return {.name = entry.name, .elements = elements, .sizeKm = entry.sizeKm};
}

// Keeps the pair's order, which the map page's reader takes as latitude, then longitude.
nlohmann::json pointsJson(const std::vector<LatLngPair>& points) {
  nlohmann::json out = nlohmann::json::array();
  for (const LatLngPair& point : points) out.push_back({point[0], point[1]});
  return out;
}

// The arguments of the station transit map page for a window shown with the
// geometry of its first member.
nlohmann::json windowMapArguments(const CommonTransitWindow& window, const TransitMapGeometry& geometry) {
  std::string title;
  for (const StationTransitPrediction& prediction : window.predictions) {
    // Two members named "A (TLE)" and "B (TLE)" give the title "A (TLE) / B (TLE)".
    title += (title.empty() ? "" : " / ") + prediction.name;
  }
  const common::GeoPoint place = planningPlace();
  // The keys have to match those stationTransitMapFromJson reads. A window whose stations each
  // have their own time is not strict, hence the negation. "pass" keeps the page out of its live
  // view.
  nlohmann::json arguments{
      {"stationName", title},
      {"observer", {place.latitude, place.longitude}},
      {"subpoint", {geometry.satellitePoint[0], geometry.satellitePoint[1]}},
      {"track", pointsJson(geometry.groundTrack)},
      {"pass", true},
      {"simultaneousRegion",
       {{"polygon", pointsJson(window.outline)},
        {"strict", !window.perStationTimes},
        {"windowMinutes", window.windowMinutes}}}};
  // The parts below are optional, and leaving a key out is how the reader learns that a part is
  // absent. Without the outline the page draws neither the corridor's centre line nor its borders,
  // even if they are given.
  if (geometry.nearestCentrePoint) {
    arguments["center"] = {(*geometry.nearestCentrePoint)[0], (*geometry.nearestCentrePoint)[1]};
  }
  if (geometry.outline) arguments["corridorPolygon"] = pointsJson(*geometry.outline);
  if (geometry.centreLine) arguments["corridorCenter"] = pointsJson(*geometry.centreLine);
  if (geometry.rightEdge) arguments["corridorBorderA"] = pointsJson(*geometry.rightEdge);
  if (geometry.leftEdge) arguments["corridorBorderB"] = pointsJson(*geometry.leftEdge);
  return arguments;
}

}  // namespace

// The given entries come first, in their order, followed by entries of the same spacecraft from
// other sources. selectTransit and openCommonWindow both rely on this order. With useOem off the
// list comes back unchanged.
std::vector<StationEntry> StationTransitsPage::sourceVariantsOf(const std::vector<StationEntry>& entries) const {
  if (!useOem) return entries;
  std::vector<StationEntry> out;
  std::vector<std::pair<std::int64_t, std::string>> keys;
  auto add = [&](const StationEntry& entry) {
    // Number and source together form the key, so a given entry met again in stationEntries is not
    // added twice, while its counterpart from the other source is.
    std::pair<std::int64_t, std::string> key{catalogNumberOf(entry), stationEntrySource(entry.name)};
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(std::move(key));
    out.push_back(entry);
  };
  for (const StationEntry& entry : entries) add(entry);
  if (stationEntries) {
    for (const StationEntry& entry : *stationEntries) {
      const std::int64_t number = catalogNumberOf(entry);
      // Compared with the entries passed in, not with the growing result.
      const bool related = std::any_of(entries.begin(), entries.end(),
                                       [&](const StationEntry& given) { return catalogNumberOf(given) == number; });
      if (related) add(entry);
    }
  }
  return out;
}

// With a window the geometry is taken at the window's centre, so the strips of its members are
// built for one common place; without one it comes from transitMapGeometryFor. The place stored
// beside the prediction is not set here: variantPrediction does that when it computes anew.
TransitVariant StationTransitsPage::makeTransitVariant(const std::string& source, const StationEntry& entry,
                                                       const StationTransitPrediction& prediction,
                                                       const std::optional<CommonTransitWindow>& window) const {
  TransitVariant variant{.source = source, .entry = entry, .time = prediction.time, .prediction = prediction};
  variant.elements = elementsForPrediction(entry, prediction);
  variant.geometry = window ? buildTransitMapGeometry(prediction, prediction.time, variant.elements,
                                                      window->centreLatitude, window->centreLongitude, distanceKm)
                            : transitMapGeometryFor(distanceKm, entry, prediction, variant.elements);
  return variant;
}

// Looks for the same station under the other source, then for its listed transit of the same
// target nearest in time. There is no limit on the gap here; counterpartWithin120s adds one. Gives
// none for a source other than TLE or OEM, or when the other entry has no transit of that target.
std::optional<StationTransitsPage::SourceCounterpart> StationTransitsPage::findSourceCounterpart(
    const std::string& baseName, const std::string& source, TransitTarget target, const base::DateTime& time) const {
  if (!stationEntries || !transits || (source != "TLE" && source != "OEM")) return std::nullopt;
  const std::string other = source == "TLE" ? "OEM" : "TLE";
  const auto entry = std::find_if(stationEntries->begin(), stationEntries->end(), [&](const StationEntry& e) {
    const StationNameParts parts = splitStationName(e.name);
    return parts.baseName == baseName && parts.source == other;
  });
  if (entry == stationEntries->end()) return std::nullopt;
  const StationTransitPrediction* nearest = nullptr;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const StationTransitPrediction& transit : *transits) {
    // Transit names carry the source, so comparing with the full entry name also keeps out
    // transits of the first source.
    if (transit.name != entry->name || transit.target != target) continue;
    const std::int64_t gap = std::llabs(transit.time.millisecondsSinceEpoch() - time.millisecondsSinceEpoch());
    if (gap < best) {  // on equal distance the earlier in the list stays
      best = gap;
      nearest = &transit;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  return SourceCounterpart{*entry, *nearest};
}

std::optional<StationTransitPrediction> StationTransitsPage::counterpartWithin120s(
    const StationEntry& entry, const StationTransitPrediction& prediction) const {
  const StationNameParts parts = splitStationName(entry.name);
  // A name without a source counts as TLE, so its counterpart is sought under OEM.
  const auto found =
      findSourceCounterpart(parts.baseName, parts.source.value_or("TLE"), prediction.target, prediction.time);
  if (!found) return std::nullopt;
  const std::int64_t gap = std::llabs(found->transit.time.millisecondsSinceEpoch() -
                                      prediction.time.millisecondsSinceEpoch());
  // The limit is inclusive: a gap of 120,000 ms is accepted, one of 120,001 ms is not.
  if (gap > 120'000) return std::nullopt;
  return found->transit;
}

// Gives the variant's prediction for the current planning place. For a window it is computed at
// the variant's exact time on each call and not stored. For a single transit the last result is
// kept in the variant and reused while the place is exactly the same, which is why the variant is
// taken by non-const reference.
StationTransitPrediction StationTransitsPage::variantPrediction(TransitVariant& variant) {
  const common::GeoPoint place = planningPlace();
  const StationTransitQuery query = queryOf(variant.entry, variant.elements);
  const TransitTarget target = selectedTarget.value_or(variant.prediction.target);
  if (selectedWindow) return kStationTransitEngine.predictStationTransitAt(query, target, variant.time, place.latitude, place.longitude);
  if (variant.predictionLatitude == place.latitude && variant.predictionLongitude == place.longitude) {
    return variant.prediction;
  }
  // variant.time is left alone, so each new computation starts from the selected instant and does
  // not drift as the place moves. If the engine throws, the old prediction and its place still
  // belong together.
  variant.prediction = kStationTransitEngine.predictStationTransit(query, target, variant.time, place.latitude, place.longitude);
  variant.predictionLatitude = place.latitude;
  variant.predictionLongitude = place.longitude;
  return variant.prediction;
}

void StationTransitsPage::takeOverSelection() {
  stationTransitSelected().setValue(true);
  // The callback holds `this`, so it can be used only while the page lives; clearTransitSelection
  // empties it again.
  clearStationTransitSelection() = {.owner = this, .clear = [this] { clearTransitSelection(); }};
  TransitSearchCentreState& centre = transitSearchCentreState();
  // The search centre is pinned only when the map layer has its centre hook and a centre is set;
  // otherwise both fields stay as they are.
  if (stationTransitLayerPort.get().transitMapCentreHook && centre.transitSearchCentre) {
    centre.transitSearchCentrePinned = true;
    centre.transitSearchCentreMapPoint.reset();
  }
}

// Selects one transit together with its variants from other sources. A counterpart from the
// computed list is preferred and keeps its own time; failing that, each related entry is predicted
// at the picked transit's instant. The state is filled in before publishTransitPaths, which does
// nothing without variants and a target.
void StationTransitsPage::selectTransit(const StationTransitPrediction& prediction, const StationEntry& entry) {
  common::setPlanningTime(prediction.time, true);
  const TransitTarget target = prediction.target;
  const StationNameParts parts = splitStationName(entry.name);
  const std::string source = parts.source.value_or("TLE");
  std::vector<TransitVariant> variants{makeTransitVariant(source, entry, prediction)};
  if (const auto counterpart = findSourceCounterpart(parts.baseName, source, target, prediction.time)) {
    variants.push_back(makeTransitVariant(source == "TLE" ? "OEM" : "TLE", counterpart->entry, counterpart->transit));
  } else {
    const std::vector<StationEntry> related = sourceVariantsOf({entry});
    const common::GeoPoint place = planningPlace();
    // Starts at 1 because the picked entry is first in the list and already is the first variant.
    // With useOem off the list holds nothing else and the loop adds nothing.
    for (std::size_t i = 1; i < related.size(); ++i) {
      const StationEntry& f = related[i];
      const TleRecord elements = elementsAt(f, prediction.time);
      const StationTransitPrediction q =
          kStationTransitEngine.predictStationTransitAt(queryOf(f, elements), target, prediction.time, place.latitude, place.longitude);
      TransitVariant variant{.source = stationEntrySource(f.name), .entry = f, .time = q.time, .prediction = q};
      // The query used the set in force at the picked instant; the variant keeps the set that
      // belongs to the resulting prediction.
      variant.elements = elementsForPrediction(f, q);
      variant.geometry = transitMapGeometryFor(distanceKm, f, q, variant.elements);
      variants.push_back(std::move(variant));
    }
  }
  // TLE goes first and the rest keep their order. A picked OEM transit with a TLE counterpart
  // moves from place 0 to 1, so the index is looked up by name after the sort.
  std::stable_sort(variants.begin(), variants.end(), [](const TransitVariant& a, const TransitVariant& b) {
    return a.source == "TLE" && b.source != "TLE";
  });
  int index = 0;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (variants[i].entry.name == entry.name) {
      index = static_cast<int>(i);
      break;
    }
  }
  selectedTarget = target;
  // Makes checkObserverInsidePath at the end treat an observer already in the corridor as having
  // just entered it.
  observerInsidePath = false;
  // Has to go before publishing: a leftover window would be put into the set and would send
  // variantPrediction down its window branch.
  selectedWindow.reset();
  showingTransit = true;
  selectedVariants = std::move(variants);
  selectedVariantIndex = index;
  notify();
  takeOverSelection();
  publishTransitPaths();
  checkObserverInsidePath();
}

// Selects a common window with every source variant of its members. All predictions are made
// before any state changes, so an unknown member name, or an engine that throws, leaves the former
// selection in place.
void StationTransitsPage::openCommonWindow(const CommonTransitWindow& window, const QWidget* context) {
  if (!stationEntries) return;
  std::vector<StationEntry> members;
  for (const StationTransitPrediction& prediction : window.predictions) {
    const auto entry = std::find_if(stationEntries->begin(), stationEntries->end(),
                                    [&](const StationEntry& e) { return e.name == prediction.name; });
    if (entry == stationEntries->end()) return;
    // members[i] belongs to window.predictions[i]; the search for the time below depends on that.
    members.push_back(*entry);
  }
  std::vector<TransitVariant> variants;
  for (const StationEntry& f : sourceVariantsOf(members)) {
    // A variant takes the time of the first member with its number. With members A (TLE) and B
    // (TLE), the added A (OEM) finds j = 0 and is predicted at the time of A's transit.
    const std::int64_t number = catalogNumberOf(f);
    std::size_t j = 0;
    while (j < members.size() && catalogNumberOf(members[j]) != number) ++j;
    if (j == members.size()) continue;
    const base::DateTime t = window.predictions[j].time;
    // Predicted at the window's centre, not at the planning place, to agree with the geometry
    // makeTransitVariant builds from the window.
    const StationTransitPrediction q = kStationTransitEngine.predictStationTransitAt(queryOf(f, elementsAt(f, t)), window.target, t,
                                                               window.centreLatitude, window.centreLongitude);
    variants.push_back(makeTransitVariant(stationEntrySource(f.name), f, q, window));
  }
  common::setPlanningTime(window.baseTime, true);
  selectedWindow = window;
  selectedTarget = window.target;
  selectedVariants = std::move(variants);
  // Variant 0 belongs to the first member, because sourceVariantsOf puts the given entries first.
  selectedVariantIndex = 0;
  showingTransit = true;
  notify();
  takeOverSelection();
  publishTransitPaths();
  // On a hosted map the published set is enough; otherwise a separate map page is opened, which
  // needs a widget to find the navigator.
  if (mapHosted() || context == nullptr) return;
  openStandaloneWindowMap(window, context);
}

void StationTransitsPage::openStandaloneWindowMap(const CommonTransitWindow& window, const QWidget* context) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(context);
  if (navigator == nullptr || !selectedVariants || selectedVariants->empty()) return;
  const nlohmann::json arguments = windowMapArguments(window, selectedVariants->front().geometry);
  // The coroutine gets its values as parameters, which are copied into its frame. Captures would
  // live in the lambda object, which can be gone before the coroutine resumes.
  platform::runDetached([](StationTransitsPage* page, std::weak_ptr<int> token, platform::ui::Navigator* navigator,
                           nlohmann::json arguments) -> QCoro::Task<> {
    co_await navigator->pushNamed(kStationTransitMapRouteName, std::move(arguments));
    // The page may have been destroyed during the wait; the expired token shows this before `page`
    // is touched.
    if (!token.expired()) page->clearTransitSelection();
  }(this, lifetime_, navigator, arguments));
}

void StationTransitsPage::clearTransitSelection() {
  showingTransit = false;
  selectedVariants.reset();
  selectedVariantIndex = 0;
  // Whatever notify() runs at once finds no variants, but still the old window and target, so it
  // should go by showingTransit or selectedVariants.
  notify();
  selectedWindow.reset();
  selectedTarget.reset();
  observerInsidePath = false;
  stationTransitSelected().setValue(false);
  clearStationTransitSelection() = {};
  stationTransitPaths().setValue(nullptr);
}

// Builds a new set each time and leaves the one published before unchanged. Predictions follow the
// planning place, whereas the geometry stays as it was at selection. Entries are in the order of
// the variants, so an index is good for both lists.
void StationTransitsPage::publishTransitPaths() {
  if (!selectedVariants || selectedVariants->empty() || !selectedTarget) return;
  auto set = std::make_shared<TransitPathSet>();
  set->windowDistanceKm = distanceKm;
  set->window = selectedWindow;
  for (TransitVariant& variant : *selectedVariants) {
    set->entries.push_back({.source = variant.source,
                            .elements = variant.elements,
                            .baseName = splitStationName(variant.entry.name).baseName,
                            .sizeKm = variant.entry.sizeKm,
                            .prediction = variantPrediction(variant),
                            .geometry = variant.geometry});
  }
  stationTransitPaths().setValue(std::move(set));
}

// Acts on entering the corridor, not on being in it, so a time the user sets while inside is not
// overwritten. The sequence outside, inside, inside, outside, inside sets the planning time twice.
// A common window is left out.
void StationTransitsPage::checkObserverInsidePath() {
  if (!selectedVariants || selectedVariants->empty() || !selectedTarget || selectedWindow) return;
  const int last = static_cast<int>(selectedVariants->size()) - 1;
  // The clamp needs `last` to be at least 0, which the test for empty variants ensures.
  TransitVariant& variant = (*selectedVariants)[static_cast<std::size_t>(std::clamp(selectedVariantIndex, 0, last))];
  const common::GeoPoint place = planningPlace();
  const bool inside = insideCorridor(variant.geometry.outline, place.latitude, place.longitude);
  if (inside && !observerInsidePath) common::setPlanningTime(variantPrediction(variant).time, false);
  observerInsidePath = inside;
}

// Neither checks the index nor publishes anything; selectWindowMember finds a valid index first
// and publishes afterwards.
void StationTransitsPage::selectVariant(int index) {
  selectedVariantIndex = index;
  notify();
}

void StationTransitsPage::selectWindowMember(int memberIndex, const QWidget* view) {
  if (!selectedWindow || !selectedVariants || memberIndex < 0 ||
      memberIndex >= static_cast<int>(selectedWindow->elementSets.size())) {
    return;
  }
  // The member index counts element sets; the predictions are checked separately below because
  // that list could be shorter.
  const std::int64_t number = tleCatalogNumber(selectedWindow->elementSets[static_cast<std::size_t>(memberIndex)]);
  std::optional<std::string> source;
  if (static_cast<std::size_t>(memberIndex) < selectedWindow->predictions.size()) {
    static const std::regex kSourceAtEnd("\\((TLE|OEM)\\)$");
    std::smatch match;
    const std::string& name = selectedWindow->predictions[static_cast<std::size_t>(memberIndex)].name;
    // "A (OEM)" gives OEM; a name without such an ending leaves the source open, and the first
    // pass then goes by number alone.
    if (std::regex_search(name, match, kSourceAtEnd)) source = match[1].str();
  }
  const std::vector<TransitVariant>& variants = *selectedVariants;
  auto matches = [&](bool withSource) {
    for (std::size_t i = 0; i < variants.size(); ++i) {
      if (catalogNumberOf(variants[i].entry) != number) continue;
      if (withSource && source && variants[i].source != *source) continue;
      return static_cast<int>(i);
    }
    return -1;
  };
  // The exact source is tried first, then any variant of the spacecraft. With variants A TLE, B
  // TLE and A OEM, the member A (OEM) gives 2; without the third variant the first pass fails and
  // the second gives 0.
  int index = matches(true);
  if (index < 0) index = matches(false);
  if (index < 0) return;
  selectVariant(index);
  // Published before the value is read back, so the preview gets predictions for the current
  // place, and `index` fits the entries of that set.
  publishTransitPaths();
  const auto& preview = stationTransitLayerPort.get().transitPreviewHook;
  if (const auto set = stationTransitPaths().value(); set && preview) platform::runDetached(preview(view, *set, index));
}

// Rebuilds the page's selection from the set that is already published, so it does not publish
// again, and it does not notify either. The clear callback is registered even when there is no set
// to restore.
void StationTransitsPage::restoreMapSelection() {
  showingTransit = true;
  clearStationTransitSelection() = {.owner = this, .clear = [this] { clearTransitSelection(); }};
  const std::shared_ptr<const TransitPathSet> set = stationTransitPaths().value();
  if (!set || set->entries.empty()) return;
  selectedWindow = set->window;
  // One target serves all entries of a published set, so the first entry's is enough.
  selectedTarget = set->entries.front().prediction.target;
  std::vector<TransitVariant> variants;
  for (const TransitPathEntry& path : set->entries) {
    // Base name "A" and source "OEM" become "A (OEM)" again, the form splitStationName takes
    // apart. The set carries no fetch time, so the present moment stands in. No element series is
    // restored, so elementsAt falls back to these elements.
    StationEntry entry{.name = path.baseName + " (" + path.source + ")",
                       .elements = path.elements,
                       .fetchedAt = base::DateTime::now(),
                       .sizeKm = path.sizeKm};
    // The variant's time is that of the last published prediction, and later predictions start
    // from it.
    variants.push_back({.source = path.source,
                        .entry = std::move(entry),
                        .elements = path.elements,
                        .geometry = path.geometry,
                        .time = path.prediction.time,
                        .prediction = path.prediction});
  }
  selectedVariants = std::move(variants);
}

}  // namespace orvane::aerospace
