#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/zoned_date_time.h"
#include "home/sky_search/core/sky_object.h"
#include "home/sky_search/core/sky_sample.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/core/sky_selection.h"

namespace orvane::home {

// The names that samples carry, in the user's language. Made once per search:
// the window search samples thousands of instants with the same names.
struct SkySampleLabels {
  std::string sun = "Sun";
  std::string moon = "Moon";
  std::string milkyWayCore = "MWC";
  // The display name of a planet (or the Sun, the Moon) by its English name;
  // when empty, the English name.
  std::function<std::string(std::string_view englishName)> planet;
  // The text of a sky-name key ("star_vega") in the locale's sky-name table,
  // the English table as its fallback; none when neither has the key. When
  // empty, stars keep their catalogue names.
  std::function<std::optional<std::string>(std::string_view key)> skyName;
};

// Positions of the search targets and of chosen sky objects for a place
// (latitude and longitude in degrees, east positive) at instants read in the
// app's display time zone.
class SkySampler {
 public:
  // brightStars: the named stars that the sky target includes after the
  // Milky-Way core and the planets.
  SkySampler(SkySampleLabels labels, std::vector<NamedStar> brightStars);

  // The target's samples at the time: the Sun or the Moon alone; for the sky,
  // the Milky-Way core first, then the planets and the bright stars.
  std::vector<SkySample> sampleSearchTarget(SkySearchTarget target, const base::ZonedDateTime& time, double latitude,
                                            double longitude) const;
  // The first sample of sampleSearchTarget, which the window search follows.
  TimedSkySample sampleAt(SkySearchTarget target, const base::ZonedDateTime& time, double latitude,
                          double longitude) const;
  // sampleAt's label and position (with the Milky-Way core's extent) without
  // the Moon's disc radius and phase angle: what the refinement of a window
  // reads, at a fraction of the Moon's cost.
  TimedSkySample positionAt(SkySearchTarget target, const base::ZonedDateTime& time, double latitude,
                            double longitude) const;
  // The selection's objects at the time: the Milky-Way core, the planets
  // (Mercury to Saturn), the stars, then the deep-sky objects, each when included.
  std::vector<SkySample> sampleSkySelection(const base::ZonedDateTime& time, const SkySelection& selection,
                                            double latitude, double longitude) const;
  // The selection's objects in the order of sampleSkySelection, with their names.
  std::vector<SkyObject> skyObjects(const SkySelection& selection) const;
  // One object's sample, as sampleSkySelection gives it.
  SkySample sampleSkyObject(const SkyObject& object, const base::ZonedDateTime& time, double latitude,
                            double longitude) const;

 private:
  SkySample sunSample(const base::ZonedDateTime& time, double latitude, double longitude) const;
  SkySample moonSample(const base::ZonedDateTime& time, double latitude, double longitude) const;
  SkySample moonPosition(const base::ZonedDateTime& time, double latitude, double longitude) const;
  SkySample milkyWayCoreSample(const base::ZonedDateTime& time, double latitude, double longitude) const;
  std::string planetLabel(std::string_view englishName) const;
  std::string starLabel(const std::string& name) const;

  SkySampleLabels labels_;
  std::vector<NamedStar> brightStars_;
};

}  // namespace orvane::home
