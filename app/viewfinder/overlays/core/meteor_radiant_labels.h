#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "viewfinder/overlays/core/lens_projection_state.h"

namespace orvane::viewfinder {

// Which meteor showers the overlay marks: none, the one chosen in the meteor
// view, those active at the planning time, or every built-in shower.
enum class MeteorOverlayMode { off, selected, active, all };

// A shower's three-letter code and its radiant's azimuth and altitude
// (degrees) for the planning place and time.
struct MeteorRadiant {
  std::string code;
  double azimuth = 0;
  double altitude = 0;
};

// Shower names by language, then by three-letter code.
using MeteorShowerNameTables = std::map<std::string, std::map<std::string, std::string>, std::less<>>;

// The shower's name in `language` ("pt_BR"), else in its language part
// ("pt"), else in English; the code itself when no table names it.
std::string meteorShowerName(const MeteorShowerNameTables& tables, std::string_view language, std::string_view code);

// One radiant to draw: the pictogram's centre and the centre of its name.
struct RadiantLabel {
  std::string code;
  common::PlanePoint point{};
  common::PlanePoint label{};
};

// The radiants above the horizon that project into the view of `width` ×
// `height` or within one view size around it, each named 0.7 × `size` below
// its point.
std::vector<RadiantLabel> placeRadiantLabels(const LensProjectionState& state, double width, double height,
                                             const std::vector<MeteorRadiant>& radiants, double size);

}  // namespace orvane::viewfinder
