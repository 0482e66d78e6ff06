#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::planning {

// One of the five planning pages of the home screen's bottom panel: its
// glyph (a Material Design icon name), if it has one, and its internal title.
struct PlanningPage {
  std::optional<std::string_view> glyph;
  std::string_view title;
};

// The planning pages by their index on the bottom panel: night sky,
// time-lapse, alignment (drawn, no glyph), aerospace, weather.
inline constexpr std::array<PlanningPage, 5> kPlanningPages{{{"auto_awesome", "Astro"},
                                                             {"update", "Timelapse"},
                                                             {std::nullopt, "Alignment"},
                                                             {"flight_rounded", "Sky objects"},
                                                             {"cloud_outlined", "Weather"}}};

}  // namespace orvane::planning
