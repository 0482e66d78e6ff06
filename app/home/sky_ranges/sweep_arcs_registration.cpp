/*
 * Connects the single sky-range service to two ports, one for the home map's arcs and one for the
 * viewfinder's tracks. Each port gets a function that rebuilds its data on every call, and the
 * service itself as the source of change notices. The service is looked up inside the callbacks,
 * so registering alone does not touch it.
 */
#include "home/sky_ranges/sweep_arcs_registration.h"

#include "home/sky_ranges/sky_range_service.h"
#include "home/sky_ranges/sweep_arc_items.h"
#include "map/painters/ports.h"
#include "viewfinder/page/ports.h"

namespace orvane::home {
namespace {

viewfinder::SweepCrossing crossingOf(const SkyRange& range, viewfinder::SweepBody body) {
  return {.body = body,
          .direction = range.branch == SkyRangeBranch::rising ? viewfinder::SweepDirection::rising
                                                              : viewfinder::SweepDirection::setting,
          .startAzimuth = range.minAzimuth,
          .endAzimuth = range.maxAzimuth,
          .count = range.count};
}

// The viewfinder's sweeps: every range the service hands the viewfinder.
std::vector<viewfinder::SweepTrack> viewfinderSweepTracks() {
  std::vector<viewfinder::SweepTrack> tracks;
  for (const SkyRangeResult& result : SkyRangeService::instance().skyRangesForViewfinder()) {
    const viewfinder::SweepBody body =
        result.request.body == SkyRangeBody::sun ? viewfinder::SweepBody::sun : viewfinder::SweepBody::moon;
    // Each track carries two crossings, rising first and setting second. No range is filtered out
    // here; its count travels along in the crossing.
    tracks.push_back({.body = body, .crossings = {crossingOf(result.rising, body), crossingOf(result.setting, body)}});
  }
  return tracks;
}

}  // namespace

void registerSweepArcs() {
  map::homeMapSweepArcsPort.fill(
      {.sweepArcItems = [](const common::FormatContext& context) {
         return sweepArcItems(context, SkyRangeService::instance());
       },
       .changes = []() -> platform::Listenable* { return &SkyRangeService::instance(); }});
  viewfinder::sweepTracksPort.fill(
      {.sweepTracks = viewfinderSweepTracks,
       .sweepChanges = []() -> platform::Listenable* { return &SkyRangeService::instance(); }});
}

}  // namespace orvane::home
