/*
 * Compares the complete button row that panoramaToolbarEntries builds for four states of the
 * panorama simulation. The inputs decide whether the way back to the result is offered, which
 * icons stand for the photo areas and the view shape, and whether rendering can be started.
 */
#include "viewfinder/page/core/panorama_toolbar_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

using A = PanoramaToolbarAction;
using E = PanoramaToolbarEntry;

TEST(PanoramaToolbarEntriesTest, ButtonsFollowTheSimulationState) {
  struct Case {
    std::string name;
    PanoramaToolbarInputs in;
    // Compared as a whole, so the order and number of the buttons count as much as their icons and
    // flags.
    std::vector<E> expected;
  };
  // A row names just the inputs it sets. The back button needs openedFromResult with the result
  // hidden, as the second and third rows show together. The last flag of the render entry goes
  // false both while rendering and without the synthetic background, but the hourglass appears
  // just for the former.
  const std::vector<Case> cases = {
      {"result shown, idle",
       {.resultShown = true},
       {{A::settings, "tune", false, true},
        {A::photoAreas, "grid_off", false, true},
        {A::adjustView, "crop_landscape", false, true},
        {A::render, "refresh", false, true}}},
      {"a shot opened from the result, result hidden, areas shown, full sphere",
       {.openedFromResult = true, .photoAreasShown = true, .full360 = true},
       {{A::backToResult, "panorama", true, true},
        {A::settings, "tune", false, true},
        {A::photoAreas, "grid_on", true, true},
        {A::adjustView, "circle", false, true},
        {A::render, "refresh", false, true}}},
      {"opened from the result but the result shows again",
       {.openedFromResult = true, .resultShown = true, .rendering = true},
       {{A::settings, "tune", false, true},
        {A::photoAreas, "grid_off", false, true},
        {A::adjustView, "crop_landscape", false, true},
        {A::render, "hourglass_empty", true, false}}},
      {"street view background",
       {.syntheticBackground = false},
       {{A::settings, "tune", false, true},
        {A::photoAreas, "grid_off", false, true},
        {A::adjustView, "crop_landscape", false, true},
        {A::render, "refresh", false, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(panoramaToolbarEntries(c.in), c.expected) << c.name;
}

}  // namespace
}  // namespace orvane::viewfinder
