/*
 * Finds the display name of a meteor shower and places the labels of the radiants in view. The two
 * jobs are independent: a placed label carries the shower's code, which meteorShowerName can turn
 * into a name.
 */
#include "viewfinder/overlays/core/meteor_radiant_labels.h"

namespace orvane::viewfinder {

std::string meteorShowerName(const MeteorShowerNameTables& tables, std::string_view language, std::string_view code) {
  const auto lookUp = [&](std::string_view tableLanguage) -> const std::string* {
    const auto table = tables.find(tableLanguage);
    if (table == tables.end()) return nullptr;
    const auto name = table->second.find(std::string(code));
    return name == table->second.end() ? nullptr : &name->second;
  };
  // Without an underscore, find returns npos and the base is the whole language string.
  const std::string_view base = language.substr(0, language.find('_'));
  for (const std::string_view candidate : {language, base, std::string_view("en")}) {
    // A table that exists but lacks this code also falls through to the next candidate.
    if (const std::string* name = lookUp(candidate)) return *name;
  }
  return std::string(code);
}

std::vector<RadiantLabel> placeRadiantLabels(const LensProjectionState& state, double width, double height,
                                             const std::vector<MeteorRadiant>& radiants, double size) {
  std::vector<RadiantLabel> labels;
  for (const MeteorRadiant& radiant : radiants) {
    // The negated test drops a NaN altitude as well.
    if (!(radiant.altitude > 0)) continue;
    const auto point = projectSkyToScreen(state, width, height, radiant.azimuth, radiant.altitude);
    if (!point) continue;
    // Points just beyond the edge still count, so a label can slide into view
    // while the view turns; points far off are dropped.
    if (point->x < -width || point->x > 2 * width || point->y < -height || point->y > 2 * height) continue;
    // Screen y grows downwards, so a size of 40 puts the name 28 px below the point.
    labels.push_back({radiant.code, *point, {point->x, point->y + 0.7 * size}});
  }
  return labels;
}

}  // namespace orvane::viewfinder
