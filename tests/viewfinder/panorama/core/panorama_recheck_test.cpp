/*
 * Checks when an open panorama view should look again at its picture, and what that look should
 * lead to. One function decides from the visible state whether a recheck is scheduled at all. The
 * other takes the same visible state plus the render state and picks nothing, a sky-only render or
 * a full one. Conditions that block rendering win over reasons to render, and a reason for a full
 * render wins over a new minute.
 */
#include "viewfinder/panorama/core/panorama_recheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(PanoramaRecheckTest, SchedulesOnlyWhileTheResultIsShownInThePanoramaMode) {
  struct Case {
    PanoramaViewShown shown;
    bool expected;
  };
  // The first row is the only one that schedules; each other row flips one flag of it, so every
  // flag is shown to block by itself.
  const std::vector<Case> cases = {
      {{.panoramaMode = true, .resultShown = true, .fullScreen = false}, true},
      {{.panoramaMode = false, .resultShown = true, .fullScreen = false}, false},
      {{.panoramaMode = true, .resultShown = false, .fullScreen = false}, false},
      {{.panoramaMode = true, .resultShown = true, .fullScreen = true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shouldSchedulePanoramaRecheck(c.shown), c.expected)
        << c.shown.panoramaMode << c.shown.resultShown << c.shown.fullScreen;
  }
}

TEST(PanoramaRecheckTest, RendersInFullForAMissingOrStalePanoramaAndTheSkyForANewMinute) {
  const PanoramaViewShown shown{.panoramaMode = true, .resultShown = true, .fullScreen = false};
  // A held, current panorama of the same minute: the base every case changes one thing of.
  const PanoramaRecheckInputs ready{.mounted = true,
                                    .shown = shown,
                                    .rendering = false,
                                    .status = PanoramaSceneStatus::ready,
                                    .panoramaHeld = true,
                                    .panoramaHasTerrain = true,
                                    .skyKeyChanged = false};
  struct Case {
    const char* name;
    PanoramaRecheckInputs inputs;
    PanoramaRecheck expected;
  };
  // Works on a copy of the base inputs, so a change made for one case cannot leak into the next.
  const auto with = [&](auto change) {
    PanoramaRecheckInputs inputs = ready;
    change(inputs);
    return inputs;
  };
  const std::vector<Case> cases = {
      {"current panorama, same minute", ready, PanoramaRecheck::nothing},
      {"new minute", with([](auto& in) { in.skyKeyChanged = true; }), PanoramaRecheck::skyOnlyRender},
      {"new minute without terrain to keep", with([](auto& in) {
         // A sky-only render keeps the terrain already drawn. Where the held panorama has none,
         // the new minute calls for a full render.
         in.skyKeyChanged = true;
         in.panoramaHasTerrain = false;
       }),
       PanoramaRecheck::fullRender},
      {"stale panorama", with([](auto& in) { in.status = PanoramaSceneStatus::stale; }), PanoramaRecheck::fullRender},
      {"stale panorama of another minute", with([](auto& in) {
         // Both reasons apply here, and the full render must win because a new sky would leave the
         // stale scene in place.
         in.status = PanoramaSceneStatus::stale;
         in.skyKeyChanged = true;
       }),
       PanoramaRecheck::fullRender},
      {"no panorama", with([](auto& in) {
         in.status = PanoramaSceneStatus::none;
         in.panoramaHeld = false;
       }),
       PanoramaRecheck::fullRender},
      {"failed render", with([](auto& in) {
         // Unlike the case with no panorama yet, a failure is not tried again by the recheck,
         // although nothing is held either.
         in.status = PanoramaSceneStatus::failed;
         in.panoramaHeld = false;
       }),
       PanoramaRecheck::nothing},
      {"unsupported background", with([](auto& in) {
         // A new minute alone would ask for a sky-only render, so this shows that the unsupported
         // status comes first.
         in.status = PanoramaSceneStatus::unsupported;
         in.skyKeyChanged = true;
       }),
       PanoramaRecheck::nothing},
      {"rendering", with([](auto& in) {
         // Stale would normally mean a full render; while one is running, no second one may be
         // started.
         in.rendering = true;
         in.status = PanoramaSceneStatus::stale;
       }),
       PanoramaRecheck::nothing},
      {"not mounted", with([](auto& in) {
         in.mounted = false;
         in.status = PanoramaSceneStatus::none;
       }),
       PanoramaRecheck::nothing},
      {"result hidden", with([](auto& in) {
         in.shown.resultShown = false;
         in.status = PanoramaSceneStatus::none;
       }),
       PanoramaRecheck::nothing},
      {"panorama mode left", with([](auto& in) {
         // The new minute is set so that the answer would be a sky-only render if the mode were
         // ignored.
         in.shown.panoramaMode = false;
         in.skyKeyChanged = true;
       }),
       PanoramaRecheck::nothing},
      {"full screen", with([](auto& in) {
         // The result still counts as shown here, so full screen alone has to hold back the render
         // that stale asks for.
         in.shown.fullScreen = true;
         in.status = PanoramaSceneStatus::stale;
       }),
       PanoramaRecheck::nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(panoramaRecheckAction(c.inputs), c.expected) << c.name;
}

}  // namespace
}  // namespace orvane::viewfinder
