#include "geodata/elevation/dem_area_analyses.h"

#include "geodata/elevation/core/terrain_analyses.h"

namespace orvane::geodata {

std::optional<std::vector<QColor>> lineOfSightColours(const common::GeoPoint& a, int samples, const DemGrid& sampler,
                                                      const common::GeoPoint& b, double heightA, double heightB) {
  const std::optional<std::vector<double>> hues = lineOfSightHues(a, samples, sampler, b, heightA, heightB);
  if (!hues) return std::nullopt;
  std::vector<QColor> colours;
  colours.reserve(hues->size());
  for (const double hue : *hues) colours.push_back(QColor::fromHsvF(static_cast<float>(hue / 360.0), 1.0f, 1.0f, 1.0f));
  return colours;
}

}  // namespace orvane::geodata
