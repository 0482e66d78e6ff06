#include "aerospace/station_transits/viewfinder_transit_satellites.h"

#include <cmath>

#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_transit_layer.h"
#include "common/settings/theme_state.h"

namespace orvane::aerospace {

namespace {

struct PublishedSatellites {
  std::optional<std::map<std::string, SatelliteTracker>> trackers;
  std::optional<std::map<std::string, std::uint32_t>> colours;
};

PublishedSatellites& published() {
  static PublishedSatellites satellites;
  return satellites;
}

}  // namespace

const std::optional<std::map<std::string, SatelliteTracker>>& viewfinderTransitSatellites() {
  return published().trackers;
}

const std::optional<std::map<std::string, std::uint32_t>>& viewfinderTransitColours() { return published().colours; }

void setViewfinderSatellites(std::optional<std::map<std::string, TleRecord>> elements,
                             std::optional<std::map<std::string, std::uint32_t>> colours) {
  if (!elements) {
    published() = {};
  } else {
    // Every tracker is made before anything is published, so a failing set
    // leaves the published ones as they were.
    std::map<std::string, SatelliteTracker> trackers;
    for (const auto& [label, set] : *elements) trackers.emplace(label, initOrbitPropagator(set));
    published() = {std::move(trackers), colours ? std::move(colours) : std::map<std::string, std::uint32_t>{}};
  }
  if (const auto& bump = stationTransitViewfinderPort.get().bumpSatelliteRevision) bump();
}

namespace {

std::uint32_t targetColour(TransitTarget target) {
  const auto& palette = common::currentPalette();
  return target == TransitTarget::moon ? palette.moon.value : palette.sun.value;
}

}  // namespace

std::uint32_t transitBaseColour(const TransitPathSet& set) {
  return targetColour(set.entries.empty() ? TransitTarget::sun : set.entries.front().prediction.target);
}

void showPredictionInViewfinder(const StationTransitPrediction& prediction, const TleRecord& elements) {
  setViewfinderSatellites(std::map<std::string, TleRecord>{{prediction.name, elements}},
                          std::map<std::string, std::uint32_t>{{prediction.name, targetColour(prediction.target)}});
}

std::uint32_t halfwayToWhite(std::uint32_t argb) {
  const auto blend = [](std::uint32_t channel) {
    return static_cast<std::uint32_t>(std::lround((static_cast<double>(channel) + 255.0) / 2));
  };
  const std::uint32_t a = blend(argb >> 24 & 0xFF), r = blend(argb >> 16 & 0xFF), g = blend(argb >> 8 & 0xFF),
                      b = blend(argb & 0xFF);
  return a << 24 | r << 16 | g << 8 | b;
}

void showTransitSatellitesInViewfinder(StationTransitLayer& layer, const TransitPathSet& set) {
  if (set.entries.empty()) return;
  const bool several = set.entries.size() > 1;
  const std::uint32_t base = transitBaseColour(set);
  const std::uint32_t stateVector = halfwayToWhite(base);
  std::map<std::string, TleRecord> elements;
  std::map<std::string, std::uint32_t> colours;
  for (const TransitPathEntry& entry : set.entries) {
    const std::string label = several ? entry.baseName + " " + entry.source : entry.baseName;
    elements.insert_or_assign(label, entry.elements);
    colours.insert_or_assign(label, several && entry.source == "OEM" ? stateVector : base);
  }
  setViewfinderSatellites(std::move(elements), std::move(colours));
  layer.markSatellitesPublished();
}

}  // namespace orvane::aerospace
