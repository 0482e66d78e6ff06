/*
 * Holds the exposure and capture settings for the whole process and keeps them in step with the
 * preference store. The first restore reads each key, corrects what it finds and leaves the
 * current value where a key is absent or refused; later restores only put apertures, shutter and
 * ISO values back on their ladders. A setter corrects its input, sets the value and then stores
 * what was set, so memory and store agree. Setting the priorities also replaces the selected
 * subjects, but setting the subjects leaves the priorities alone.
 */
#include "common/settings/exposure_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "base/numeric_helpers.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/preference_readers.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline settings {
namespace {

// Stored names are matched against this list, so a subject left out of it could be saved but not
// restored.
constexpr std::array<ExposureSubject, 4> kSubjects = {ExposureSubject::background, ExposureSubject::sun,
                                                      ExposureSubject::moon, ExposureSubject::milkyWay};
// Has the same role for the priorities: a new one belongs here as well as in
// timelapseExposurePriorityName.
constexpr std::array<TimelapseExposurePriority, 8> kPriorities = {
    TimelapseExposurePriority::skyAndClouds,     TimelapseExposurePriority::foregroundDetail,
    TimelapseExposurePriority::silhouette,       TimelapseExposurePriority::cityLights,
    TimelapseExposurePriority::sun,              TimelapseExposurePriority::moon,
    TimelapseExposurePriority::starsAndMilkyWay, TimelapseExposurePriority::snowAndReflections};

platform::Preferences& store() { return platform::Preferences::instance(); }

double fNumberRung(double fNumber) { return base::snapToNearest(kFNumberLadder, fNumber); }

template <typename Set, typename Member>
bool holds(const Set& set, Member member) {
  return std::find(set.begin(), set.end(), member) != set.end();
}

template <typename Set, typename Member>
void add(Set& set, Member member) {
  // The sets are plain vectors whose order is kept, so a repeated member stays at its first
  // position.
  if (!holds(set, member)) set.push_back(member);
}

// The members named by the stored list, in its order; unknown names are skipped.
template <typename Member, std::size_t N, typename NameOf>
std::vector<Member> membersNamed(const std::vector<std::string>& names, const std::array<Member, N>& members,
                                 NameOf nameOf) {
  // With the subjects, the stored list "moon", "x", "sun", "moon" gives moon, sun. The result is
  // empty when no name is known, and the callers test for that.
  std::vector<Member> set;
  for (const std::string& name : names) {
    for (const Member member : members) {
      if (nameOf(member) == name) add(set, member);
    }
  }
  return set;
}

template <typename Member, typename NameOf>
std::vector<std::string> namesOf(const std::vector<Member>& set, NameOf nameOf) {
  std::vector<std::string> names;
  for (const Member member : set) names.emplace_back(nameOf(member));
  return names;
}

// A stored integer, saturated to int for the small indices and counts.
std::optional<int> readSmallInt(const platform::Preferences& prefs, const std::string& key) {
  const std::optional<std::int64_t> value = readPrefInt(prefs, key);
  if (!value) return std::nullopt;
  // A plain cast would turn a stored 4294967297 into 1, which passes as a ramping priority.
  // Saturated to the largest int, it fails the 0 to 5 test instead.
  return static_cast<int>(std::clamp<std::int64_t>(*value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::optional<double> readPositive(const platform::Preferences& prefs, const std::string& key) {
  const std::optional<double> value = readPreferenceDouble(prefs, key);
  // NaN compares false with 0, so it is refused along with zero and negative numbers.
  if (value && *value > 0) return value;
  return std::nullopt;
}

std::optional<double> readFinite(const platform::Preferences& prefs, const std::string& key) {
  const std::optional<double> value = readPreferenceDouble(prefs, key);
  // Refuses NaN and infinities but does not test the sign; the apertures read this way go on to
  // the f-number ladder.
  if (value && std::isfinite(*value)) return value;
  return std::nullopt;
}

double positiveShutter(double seconds, double fallback) {
  // Finiteness is tested before the ladder lookup, and the fallback is returned as given, without
  // being snapped.
  return std::isfinite(seconds) && seconds > 0 ? nearestShutterSpeed(seconds) : fallback;
}

double positiveInterval(double seconds, double fallback) {
  // Intervals have no ladder, so 7.3 s stays 7.3 s.
  return std::isfinite(seconds) && seconds > 0 ? seconds : fallback;
}

double fNumberOr(double fNumber, double fallback) { return std::isfinite(fNumber) ? fNumberRung(fNumber) : fallback; }

// The rows in the order of the key table; an absent or rejected key leaves its value.
void restoreFromStore(ExposureSettings& s, const platform::Preferences& prefs) {
  if (const auto v = readFinite(prefs, "exp.aperture")) s.aperture.setValue(fNumberRung(*v));
  if (const auto v = readPositive(prefs, "exp.shutter")) s.shutter.setValue(nearestShutterSpeed(*v));
  if (const auto v = readPrefInt(prefs, "exp.iso")) s.iso.setValue(nearestStandardIso(*v));
  // The condition tests whether the key is present, not its value, so a stored false is applied
  // too.
  if (const auto v = prefs.getBool("exp.brackets_on")) s.bracketsOn.setValue(*v);
  if (const auto v = readSmallInt(prefs, "exp.bracket_shots")) s.bracketShots.setValue(nearestBracketShotCount(*v));
  // Any number but 1 counts as mode 0, the same rule as in setBracketMode.
  if (const auto v = readPrefInt(prefs, "exp.bracket_mode")) s.bracketMode.setValue(*v == 1 ? 1 : 0);
  if (const auto v = prefs.getBool("exp.reference_single")) s.referenceSingle.setValue(*v);
  if (const auto v = prefs.getBool("exp.use_camera_bracket")) s.useCameraBracket.setValue(*v);
  if (const auto v = prefs.getString("exp.solar_filter_id"); v && !v->empty()) s.solarFilterId.setValue(*v);
  if (const auto v = prefs.getBool("exp.config_collapsed")) s.exposureConfigCollapsed.setValue(*v);
  if (const auto v = readFinite(prefs, "exp.aperture_widest")) s.widestAperture.setValue(fNumberRung(*v));
  if (const auto v = readFinite(prefs, "exp.aperture_narrowest")) s.narrowestAperture.setValue(fNumberRung(*v));
  if (const auto v = readPrefInt(prefs, "exp.iso_floor")) s.lowestIso.setValue(nearestStandardIso(*v));
  if (const auto v = readPrefInt(prefs, "exp.iso_max_usable")) s.maxUsableIso.setValue(nearestStandardIso(*v));
  if (const auto v = readPrefInt(prefs, "exp.iso_ceiling")) s.highestIso.setValue(nearestStandardIso(*v));
  if (const auto v = readPositive(prefs, "exp.shutter_longest")) s.longestShutter.setValue(nearestShutterSpeed(*v));
  if (const auto v = readPositive(prefs, "exp.shutter_shortest")) s.shortestShutter.setValue(nearestShutterSpeed(*v));
  // An out-of-range number is ignored here, while setRampingPriority clamps it: a stored 9 leaves
  // the current priority, but setting 9 gives 5.
  if (const auto v = readSmallInt(prefs, "exp.ramping_priority"); v && *v >= 0 && *v <= 5) s.rampingPriority.setValue(*v);
  if (const auto v = prefs.getBool("exp.tracker")) s.trackerInUse.setValue(*v);
  if (const auto v = readPositive(prefs, "exp.tracker_longest")) s.trackerLongest.setValue(nearestShutterSpeed(*v));
  if (const auto v = readPositive(prefs, "exp.partial_interval")) s.partialInterval.setValue(*v);
  if (const auto v = readPositive(prefs, "exp.totality_interval")) s.totalityInterval.setValue(std::max(*v, 1.0));

  const auto storedSubjects = prefs.getStringList("exp.selected_subjects");
  if (storedSubjects) {
    ExposureSubjectSet subjects = membersNamed(*storedSubjects, kSubjects, exposureSubjectName);
    // A list without a single known name leaves the current selection, so the selection is not
    // emptied here.
    if (!subjects.empty()) s.selectedSubjects.setValue(std::move(subjects));
  }
  // The mere presence of this key rules out the derivation below, even when none of its names is
  // known.
  if (const auto stored = prefs.getStringList("exp.exposure_priorities")) {
    ExposurePrioritySet priorities = membersNamed(*stored, kPriorities, timelapseExposurePriorityName);
    if (!priorities.empty()) s.exposurePriorities.setValue(std::move(priorities));
  } else if (storedSubjects) {
    // Stores from before the priorities: derive them from the subjects.
    ExposurePrioritySet derived;
    // Goes through the selection now in force, not the stored names, so unknown names have already
    // dropped out. Background and moon give skyAndClouds and moon. The result is not stored, so it
    // is derived again on each run until priorities are set.
    for (const ExposureSubject subject : s.selectedSubjects.value()) {
      switch (subject) {
        case ExposureSubject::background: add(derived, TimelapseExposurePriority::skyAndClouds); break;
        case ExposureSubject::sun: add(derived, TimelapseExposurePriority::sun); break;
        case ExposureSubject::moon: add(derived, TimelapseExposurePriority::moon); break;
        case ExposureSubject::milkyWay: add(derived, TimelapseExposurePriority::starsAndMilkyWay); break;
      }
    }
    s.exposurePriorities.setValue(std::move(derived));
  }

  if (const auto v = readPositive(prefs, "exp.generic_interval")) s.genericInterval.setValue(*v);
  // The range test has to precede the cast, which would accept any number as a format.
  if (const auto v = readSmallInt(prefs, "exp.capture_format"); v && *v >= 0 && *v <= 3) {
    s.captureFormat.setValue(static_cast<CaptureFormat>(*v));
  }
  // Always set: without a positive stored size the size per shot is automatic.
  s.perShotMb.setValue(readPositive(prefs, "exp.per_shot_mb"));
}

}  // namespace

// These names are what the store holds, so changing one makes the restore skip that entry in lists
// already saved.
std::string_view timelapseExposurePriorityName(TimelapseExposurePriority priority) {
  switch (priority) {
    case TimelapseExposurePriority::skyAndClouds: return "skyAndClouds";
    case TimelapseExposurePriority::foregroundDetail: return "foregroundDetail";
    case TimelapseExposurePriority::silhouette: return "silhouette";
    case TimelapseExposurePriority::cityLights: return "cityLights";
    case TimelapseExposurePriority::sun: return "sun";
    case TimelapseExposurePriority::moon: return "moon";
    case TimelapseExposurePriority::starsAndMilkyWay: return "starsAndMilkyWay";
    case TimelapseExposurePriority::snowAndReflections: return "snowAndReflections";
  }
  // Reached only by a value that matches none of the enumerators.
  return "skyAndClouds";
}

ExposureSettings& ExposureSettings::instance() {
  static ExposureSettings settings;
  return settings;
}

// Clearing restored_ makes the next restoreExposureSettings read the store again. The store itself
// is not touched, so values saved by an earlier test can come back. A setting left out of this
// list would carry over between tests.
void ExposureSettings::resetForTesting() {
  restored_ = false;
  iso.setValue(100);
  shutter.setValue(0.008);
  aperture.setValue(8.0);
  exposureConfigCollapsed.setValue(false);
  selectedSubjects.setValue({ExposureSubject::background});
  exposurePriorities.setValue({TimelapseExposurePriority::skyAndClouds});
  bracketShots.setValue(5);
  bracketsOn.setValue(false);
  bracketMode.setValue(0);
  referenceSingle.setValue(false);
  useCameraBracket.setValue(false);
  solarFilterId.setValue(std::string(kDefaultSolarFilterId));
  trackerInUse.setValue(false);
  trackerLongest.setValue(30.0);
  genericInterval.setValue(5.0);
  partialInterval.setValue(5.0);
  totalityInterval.setValue(2.0);
  captureFormat.setValue(CaptureFormat::craw);
  perShotMb.setValue(std::nullopt);
  rampingPriority.setValue(1);
  lowestIso.setValue(100);
  maxUsableIso.setValue(6400);
  highestIso.setValue(25600);
  widestAperture.setValue(2.8);
  narrowestAperture.setValue(22.0);
  shortestShutter.setValue(0.000125);
  longestShutter.setValue(30.0);
}

void restoreExposureSettings() {
  ExposureSettings& settings = exposureSettings();
  if (!settings.restored_) {
    // Set first: the store is read once per run.
    settings.restored_ = true;
    restoreFromStore(settings, store());
  }
  // Runs on every call, not just the first, so values set directly since then also return to their
  // ladders.
  snapExposureSettings();
}

// Changes memory only and writes nothing to the store. The shutter limits and the tracker limit
// are not included; the restore and their own setters snap those.
void snapExposureSettings() {
  ExposureSettings& s = exposureSettings();
  s.aperture.setValue(fNumberRung(s.aperture.value()));
  s.widestAperture.setValue(fNumberRung(s.widestAperture.value()));
  s.narrowestAperture.setValue(fNumberRung(s.narrowestAperture.value()));
  s.shutter.setValue(nearestShutterSpeed(s.shutter.value()));
  s.iso.setValue(nearestStandardIso(s.iso.value()));
  s.lowestIso.setValue(nearestStandardIso(s.lowestIso.value()));
  s.maxUsableIso.setValue(nearestStandardIso(s.maxUsableIso.value()));
  s.highestIso.setValue(nearestStandardIso(s.highestIso.value()));
}

void setIsoSetting(std::int64_t iso) {
  exposureSettings().iso.setValue(nearestStandardIso(iso));
  // Stores the value read back after snapping, not the argument, so the next restore finds the ISO
  // that was in use.
  store().setInt("exp.iso", exposureSettings().iso.value());
}

void setExposureShutter(double seconds) {
  // The fallback for NaN or an infinity is 0.008 s, that is 1/125 s, the same value
  // resetForTesting sets.
  exposureSettings().shutter.setValue(std::isfinite(seconds) ? nearestShutterSpeed(seconds) : 0.008);
  store().setDouble("exp.shutter", exposureSettings().shutter.value());
}

void setExposureApertureSnapped(double fNumber) {
  exposureSettings().aperture.setValue(fNumberOr(fNumber, 8.0));
  store().setDouble("exp.aperture", exposureSettings().aperture.value());
}

void setConfigCollapsed(bool collapsed) {
  exposureSettings().exposureConfigCollapsed.setValue(collapsed);
  store().setBool("exp.config_collapsed", collapsed);
}

void setSelectedSubjects(ExposureSubjectSet subjects) {
  // Keeps at least one subject selected.
  if (subjects.empty()) subjects = {ExposureSubject::background};
  // The names must be taken before the set is moved away on the next line.
  std::vector<std::string> names = namesOf(subjects, exposureSubjectName);
  exposureSettings().selectedSubjects.setValue(std::move(subjects));
  store().setStringList("exp.selected_subjects", std::move(names));
}

void setExposurePriorities(ExposurePrioritySet priorities) {
  using P = TimelapseExposurePriority;
  if (priorities.empty()) priorities = {P::skyAndClouds};
  // Foreground detail and silhouette exclude each other; detail wins.
  if (holds(priorities, P::foregroundDetail)) std::erase(priorities, P::silhouette);
  ExposureSubjectSet subjects;
  // Five priorities share the background subject; one combined test adds it once however many of
  // them are chosen.
  if (holds(priorities, P::skyAndClouds) || holds(priorities, P::foregroundDetail) ||
      holds(priorities, P::silhouette) || holds(priorities, P::cityLights) ||
      holds(priorities, P::snowAndReflections)) {
    subjects.push_back(ExposureSubject::background);
  }
  if (holds(priorities, P::sun)) subjects.push_back(ExposureSubject::sun);
  if (holds(priorities, P::moon)) subjects.push_back(ExposureSubject::moon);
  if (holds(priorities, P::starsAndMilkyWay)) subjects.push_back(ExposureSubject::milkyWay);
  std::vector<std::string> names = namesOf(priorities, timelapseExposurePriorityName);
  exposureSettings().exposurePriorities.setValue(std::move(priorities));
  store().setStringList("exp.exposure_priorities", std::move(names));
  // Comes last and goes through the other setter, so the subjects are stored under their own key
  // too. Each priority maps to a subject and the set is not empty here, so the background fallback
  // in that setter is not needed on this path.
  setSelectedSubjects(std::move(subjects));
}

void setBracketShots(int shots) {
  exposureSettings().bracketShots.setValue(nearestBracketShotCount(shots));
  store().setInt("exp.bracket_shots", exposureSettings().bracketShots.value());
}

void setBracketsOn(bool on) {
  exposureSettings().bracketsOn.setValue(on);
  store().setBool("exp.brackets_on", on);
}

void setBracketMode(int mode) {
  // Anything but 1 becomes 0 before it is stored, so the store receives only 0 or 1 from here.
  exposureSettings().bracketMode.setValue(mode == 1 ? 1 : 0);
  store().setInt("exp.bracket_mode", exposureSettings().bracketMode.value());
}

void setReferenceSingle(bool single) {
  exposureSettings().referenceSingle.setValue(single);
  store().setBool("exp.reference_single", single);
}

void setUseCameraBracket(bool useCamera) {
  exposureSettings().useCameraBracket.setValue(useCamera);
  store().setBool("exp.use_camera_bracket", useCamera);
}

void setSolarFilterId(const std::string& id) {
  // The id is kept as given. An empty one is stored as well, but the next restore passes over it.
  exposureSettings().solarFilterId.setValue(id);
  store().setString("exp.solar_filter_id", id);
}

void setTracker(bool inUse) {
  exposureSettings().trackerInUse.setValue(inUse);
  store().setBool("exp.tracker", inUse);
}

void setTrackerLongest(double seconds) {
  // A time that is not a number above 0 gives 30 s.
  exposureSettings().trackerLongest.setValue(positiveShutter(seconds, 30.0));
  store().setDouble("exp.tracker_longest", exposureSettings().trackerLongest.value());
}

void setGenericInterval(double seconds) {
  // Zero, negative and non-finite input gives 5 s; anything else is kept exactly.
  exposureSettings().genericInterval.setValue(positiveInterval(seconds, 5.0));
  store().setDouble("exp.generic_interval", exposureSettings().genericInterval.value());
}

void setPartialInterval(double seconds) {
  exposureSettings().partialInterval.setValue(positiveInterval(seconds, 5.0));
  store().setDouble("exp.partial_interval", exposureSettings().partialInterval.value());
}

void setTotalityInterval(double seconds) {
  exposureSettings().totalityInterval.setValue(positiveInterval(seconds, 0.5));
  store().setDouble("exp.totality_interval", exposureSettings().totalityInterval.value());
}

void setCaptureFormat(CaptureFormat format) {
  exposureSettings().captureFormat.setValue(format);
  // The enumerator's number is the stored form, so reordering the formats would change the meaning
  // of saved settings. The restore accepts 0 to 3.
  store().setInt("exp.capture_format", static_cast<int>(format));
}

void setPerShotMb(std::optional<double> megabytes) {
  // The test for a missing value must come first, since the other two read through the optional.
  if (!megabytes || !std::isfinite(*megabytes) || *megabytes <= 0) {
    exposureSettings().perShotMb.setValue(std::nullopt);
    // Removing the key, not storing a marker, is what makes the next restore find no size and
    // choose the automatic one again.
    store().remove("exp.per_shot_mb");
    return;
  }
  exposureSettings().perShotMb.setValue(megabytes);
  store().setDouble("exp.per_shot_mb", *megabytes);
}

void setRampingPriority(int priority) {
  // Clamps where the restore would refuse: -1 becomes 0 and 9 becomes 5.
  exposureSettings().rampingPriority.setValue(std::clamp(priority, 0, 5));
  store().setInt("exp.ramping_priority", exposureSettings().rampingPriority.value());
}

void setLowestIso(std::int64_t iso) {
  // Each of the three ISO limits is snapped and stored on its own, without a comparison with the
  // other two.
  exposureSettings().lowestIso.setValue(nearestStandardIso(iso));
  store().setInt("exp.iso_floor", exposureSettings().lowestIso.value());
}

void setMaxUsableIso(std::int64_t iso) {
  exposureSettings().maxUsableIso.setValue(nearestStandardIso(iso));
  store().setInt("exp.iso_max_usable", exposureSettings().maxUsableIso.value());
}

void setHighestIso(std::int64_t iso) {
  exposureSettings().highestIso.setValue(nearestStandardIso(iso));
  store().setInt("exp.iso_ceiling", exposureSettings().highestIso.value());
}

void setWidestAperture(double fNumber) {
  // Only a non-finite input gives f/2.8; other numbers go to the nearest rung of the same ladder
  // the restore uses.
  exposureSettings().widestAperture.setValue(fNumberOr(fNumber, 2.8));
  store().setDouble("exp.aperture_widest", exposureSettings().widestAperture.value());
}

void setNarrowestAperture(double fNumber) {
  exposureSettings().narrowestAperture.setValue(fNumberOr(fNumber, 22.0));
  store().setDouble("exp.aperture_narrowest", exposureSettings().narrowestAperture.value());
}

void setShortestShutter(double seconds) {
  // The fallback of 0.000125 s is 1/8000 s.
  exposureSettings().shortestShutter.setValue(positiveShutter(seconds, 0.000125));
  store().setDouble("exp.shutter_shortest", exposureSettings().shortestShutter.value());
}

void setLongestShutter(double seconds) {
  // Falls back to 30 s, the same limit as for the tracker, though the two are stored under
  // separate keys.
  exposureSettings().longestShutter.setValue(positiveShutter(seconds, 30.0));
  store().setDouble("exp.shutter_longest", exposureSettings().longestShutter.value());
}

}  // namespace orvane::common::settings
