#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::home {

// One tab of the planning pages that the home menu opens: its index on the
// planning panel (where its glyph is kept), its feature identifier and the
// key of its label.
struct PlanningTab {
  int index = 0;
  std::string_view identifier;
  std::string_view labelKey;
};

inline constexpr std::array<PlanningTab, 5> kPlanningTabs{{
    {0, "planning.astro", "ephem_cat_astro"},
    {1, "planning.timelapse", "title_timelapse_calculator"},
    {2, "planning.alignment", "ephem_cat_alignment"},
    {3, "planning.aerospace", "ephem_cat_sky_objects"},
    {4, "planning.weather", "ephem_cat_weather"},
}};

// The tab a feature identifier under "planning." opens: the first tab whose
// identifier equals the identifier's first two dot-separated parts; none
// when there is no such tab ("planning.timelapse.shoot.multiday" gives 1).
std::optional<int> planningTabIndexFor(std::string_view featureId);

// The tool cards of the photo tools group, in the order the group shows them.
inline constexpr std::array<std::string_view, 5> kPhotoToolCards{
    "dof_calculator", "focus_stack_calculator", "focal_length_calculator", "panorama_calculator", "exif_tool"};
// The tool cards of the exposure tools group.
inline constexpr std::array<std::string_view, 2> kExposureToolCards{"exposure_calculator", "nd_calculator"};
inline constexpr std::string_view kExposureToolsGroupId = "exposure_tools";
// The group id of the photo tools sheet.
inline constexpr std::string_view kPhotoToolsGroupId = "photo_tools";
// The tool cards of the star tools group, in the order the group shows them.
inline constexpr std::array<std::string_view, 4> kStarToolCards{"star_trail_calculator", "polar_alignment",
                                                                "skyglow_dome", "milky_way_seeker"};
inline constexpr std::string_view kStarToolsGroupId = "star_tools";
// The tool cards of the Sun and Moon tools group, in the order the group shows them.
inline constexpr std::array<std::string_view, 3> kSunMoonToolCards{"live_sun", "history_flare", "live_moon"};
inline constexpr std::string_view kSunMoonToolsGroupId = "sun_moon_tools";
// The tool cards of the aurora tools group, in the order the group shows
// them; every one of them is offered.
inline constexpr std::array<std::string_view, 12> kAuroraToolCards{
    "noaa_scales",  "swpc_alerts",  "aurora",      "kp_forecast",   "solar_wind",    "dst_index",
    "hp30_nowcast", "kp_long_term", "sw_forecast", "huxt_forecast", "history_flare", "sw_model_animation"};
inline constexpr std::string_view kAuroraToolsGroupId = "aurora_tools";
// The tool cards of the measure tools group; "vr_fit_height" is never offered.
inline constexpr std::array<std::string_view, 6> kMeasureToolCards{
    "angle_height", "shadow_height", "reference_height", "photo_height", "two_station_height", "vr_fit_height"};
inline constexpr std::string_view kMeasureToolsGroupId = "measure_tools";
// The tool cards of the weather tools group, in their default order: the
// hourly weather panel and the forecast cards first; the horizon Sun and
// Moon tool is offered to staff only.
inline constexpr std::array<std::string_view, 8> kWeatherToolCards{
    "weather",        "shoot_tonight", "sky_clarity",   "sun_moon_visible",
    "burning_clouds", "weather_range", "cloud_profile", "horizon_bodies"};
inline constexpr std::string_view kWeatherToolsGroupId = "weather_tools";

}  // namespace orvane::home
