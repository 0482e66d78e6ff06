#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::planning {

// The planning tools the ephemeris page can show in place of its tabs, in
// declaration order. Their numbers are stored nowhere; only the names are.
enum class EmbedKind {
  astroTargets,
  meteors,
  comets,
  eclipse,
  shootTonight,
  cloudProfile,
  weatherForecast,
  timelapse,
  sequence,
  multiDay,
  stationPasses,
  stationTransits,
  rocketLaunches,
  airplaneTransit,
  alignmentResults,
  track,
  tideStation,
  tideSearch,
  tideModel,
  panorama,
};

inline constexpr int kEmbedKindCount = 20;

// How a tool opens: list tools first as a full-screen card (embedded only
// when the user puts them on the map); the others are embedded at once, shoot
// tools with their arguments.
enum class EmbedGroup { list, forecast, shoot, direct, tide };

// The list tools whose full-screen card can be reopened from the map.
enum class EphemerisFullscreenKind { passes, transits, rocket, eclipse, meteors, comets, astroTargets, airplaneTransit };

// The category the weather timeline opens with.
enum class WeatherForecastInitialCategory { all, basic, photography, airQuality };

inline constexpr std::array<std::string_view, kEmbedKindCount> kEmbedKindNames{
    "astroTargets",   "meteors",          "comets",      "eclipse",    "shootTonight",
    "cloudProfile",   "weatherForecast",  "timelapse",   "sequence",   "multiDay",
    "stationPasses",  "stationTransits",  "rocketLaunches", "airplaneTransit", "alignmentResults",
    "track",          "tideStation",      "tideSearch",  "tideModel",  "panorama"};

constexpr std::string_view embedKindName(EmbedKind kind) { return kEmbedKindNames[static_cast<int>(kind)]; }

// The member of that name; none for any other text.
constexpr std::optional<EmbedKind> embedKindNamed(std::string_view name) {
  for (int i = 0; i < kEmbedKindCount; ++i) {
    if (kEmbedKindNames[i] == name) return static_cast<EmbedKind>(i);
  }
  return std::nullopt;
}

constexpr EmbedGroup embedGroup(EmbedKind kind) {
  switch (kind) {
    case EmbedKind::astroTargets:
    case EmbedKind::meteors:
    case EmbedKind::comets:
    case EmbedKind::eclipse:
    case EmbedKind::stationPasses:
    case EmbedKind::stationTransits:
    case EmbedKind::rocketLaunches:
    case EmbedKind::airplaneTransit:
      return EmbedGroup::list;
    case EmbedKind::shootTonight:
    case EmbedKind::cloudProfile:
    case EmbedKind::weatherForecast:
      return EmbedGroup::forecast;
    case EmbedKind::timelapse:
    case EmbedKind::sequence:
    case EmbedKind::multiDay:
      return EmbedGroup::shoot;
    case EmbedKind::tideStation:
    case EmbedKind::tideSearch:
    case EmbedKind::tideModel:
      return EmbedGroup::tide;
    case EmbedKind::alignmentResults:
    case EmbedKind::track:
    case EmbedKind::panorama:
      return EmbedGroup::direct;
  }
  return EmbedGroup::direct;
}

constexpr bool isShootTool(EmbedKind kind) { return embedGroup(kind) == EmbedGroup::shoot; }
constexpr bool isTideTool(EmbedKind kind) { return embedGroup(kind) == EmbedGroup::tide; }

// The tool whose card a full-screen kind reopens.
constexpr EmbedKind fullscreenTool(EphemerisFullscreenKind kind) {
  switch (kind) {
    case EphemerisFullscreenKind::passes: return EmbedKind::stationPasses;
    case EphemerisFullscreenKind::transits: return EmbedKind::stationTransits;
    case EphemerisFullscreenKind::rocket: return EmbedKind::rocketLaunches;
    case EphemerisFullscreenKind::eclipse: return EmbedKind::eclipse;
    case EphemerisFullscreenKind::meteors: return EmbedKind::meteors;
    case EphemerisFullscreenKind::comets: return EmbedKind::comets;
    case EphemerisFullscreenKind::astroTargets: return EmbedKind::astroTargets;
    case EphemerisFullscreenKind::airplaneTransit: return EmbedKind::airplaneTransit;
  }
  return EmbedKind::astroTargets;
}

// The message key of a tool's header title when it has nothing chosen (the
// meteors, comets, eclipse and aircraft titles name their choice instead).
constexpr std::string_view embedTitleKey(EmbedKind kind) {
  switch (kind) {
    case EmbedKind::astroTargets: return "ephem_embed_astro_targets";
    case EmbedKind::meteors: return "title_meteors";
    case EmbedKind::comets: return "text_comets";
    case EmbedKind::eclipse: return "title_eclipses";
    case EmbedKind::shootTonight: return "title_shoot_tonight";
    case EmbedKind::cloudProfile: return "title_cloud_profile";
    case EmbedKind::weatherForecast: return "ephem_embed_weather_forecast";
    case EmbedKind::timelapse: return "title_timelapse_calculator";
    case EmbedKind::sequence: return "shoot_tool_sequence";
    case EmbedKind::multiDay: return "title_multi_day_sequence";
    case EmbedKind::stationPasses: return "ephem_embed_station_passes";
    case EmbedKind::stationTransits: return "ephem_embed_station_transits";
    case EmbedKind::rocketLaunches: return "title_rocket_launches";
    case EmbedKind::airplaneTransit: return "ephem_embed_airplane_transit";
    case EmbedKind::alignmentResults: return "align_results_handle_title";
    case EmbedKind::track: return "trk_default_title";
    case EmbedKind::tideStation: return "title_noaa_tides";
    case EmbedKind::tideSearch: return "title_tide_search";
    case EmbedKind::tideModel: return "title_tides";
    case EmbedKind::panorama: return "vr_panorama_title";
  }
  return {};
}

// How many pixels of the tool's view top its scroll area hides: the views
// that draw their own top edge get none.
constexpr double embedTopTrim(EmbedKind kind) {
  switch (kind) {
    case EmbedKind::track:
    case EmbedKind::panorama:
    case EmbedKind::alignmentResults:
    case EmbedKind::weatherForecast:
    case EmbedKind::sequence:
    case EmbedKind::multiDay:
    case EmbedKind::timelapse:
    case EmbedKind::tideStation:
    case EmbedKind::tideSearch:
    case EmbedKind::tideModel:
      return 0;
    default:
      return 14;
  }
}

}  // namespace orvane::planning
