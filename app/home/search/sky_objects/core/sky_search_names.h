#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "home/search/sky_objects/core/sky_object_hit.h"
#include "planning/deep_sky/core/sky_names.h"

namespace orvane::home {

// The name tables the sky-object search reads, by locale identifier ("de_DE",
// "zh_Hant_TW", "zh", "en"). A member left empty answers the fallback (the
// English or catalogue name), so a search without tables still finds every
// object by its English and catalogue names.
struct SkySearchNames {
  // The text of a sky-name message key ("constellation_ori", "star_vega",
  // "asteroid_10_hygiea") in the locale, else the fallback.
  std::function<std::string(std::string_view locale, std::string_view key, std::string_view fallback)>
      constellationName{};
  // The Sun, the Moon or a planet (by English name) in the locale.
  std::function<std::string(std::string_view locale, std::string_view englishName)> planetDisplayName{};
  // The Milky-Way core's abbreviation in the locale ("MWC" without one).
  std::function<std::string(std::string_view locale)> milkyWayCoreLabel{};
  // A catalogue star's name in the locale.
  std::function<std::string(std::string_view locale, std::string_view starName)> starDisplayName{};
  // A meteor shower's name under a shower-name key ("en", "zh_Hant", "de_DE").
  std::function<std::string(const MeteorShower& shower, std::string_view nameKey)> meteorShowerName{};
  // The key of a locale's shower names: "zh_Hant" for Chinese in the
  // traditional script or of Taiwan, Hong Kong or Macau, else the locale.
  std::function<std::string(std::string_view locale)> meteorNameLocaleKey{};
  // A comet's full name with its core name translated into the locale.
  std::function<std::string(std::string_view locale, std::string_view fullName)> localizedCometName{};
  // The translated names of a deep-sky object (English, Chinese and
  // Traditional Chinese) when it has a name key.
  std::function<std::vector<std::string>(const DeepSkyObject& object)> deepSkyTranslatedNames{};
  // The common names of the built-in common-name table for one normalised name.
  std::function<std::vector<std::string>(std::string_view normalisedName)> deepSkyTableNames{};
  // The translated name of a deep-sky object in the locale, none without a name key.
  std::function<std::optional<std::string>(std::string_view locale, const DeepSkyObject& object)>
      deepSkyLocalizedName{};

  std::string constellationNameIn(std::string_view locale, std::string_view key, std::string_view fallback) const;
  std::string planetNameIn(std::string_view locale, std::string_view englishName) const;
  std::string milkyWayCoreLabelIn(std::string_view locale) const;
  std::string starNameIn(std::string_view locale, std::string_view starName) const;
  std::string meteorShowerNameFor(const MeteorShower& shower, std::string_view nameKey) const;
  std::string meteorNameLocaleKeyOf(std::string_view locale) const;
  std::string cometNameIn(std::string_view locale, std::string_view fullName) const;
};

// The built-in English shower names by IAU code ("Perseids"), none for another code.
std::optional<std::string> englishMeteorShowerName(std::string_view code);

// The message key of a constellation ("constellation_cma"), none for an
// abbreviation that is not one of the 88.
using planning::constellationMessageKey;

}  // namespace orvane::home
