/*
 * Checks which work a new configuration sets off in ViewfinderConfigurationUpdate, and when. A
 * Recorder supplies the scene operations as callbacks that add a word to a list, so a test can
 * compare both the choice and the order of the work. Scene reloads and view resets happen inside
 * configurationChanged; input refreshes after a change of notifier, the end of busy modes and the
 * live overlays wait for the next frame, which pumpFrame runs by hand. TestNotifier plays the
 * source of the inputs and reveals how many listeners it has.
 */
#include "viewfinder/page/viewfinder_configuration_update.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/frame_scheduler.h"
#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {
namespace {

using common::GeoPoint;

// A notifier fired by hand. Its listener count lets a test see that the update has let go of it,
// which a missing refresh alone wouldn't prove.
class TestNotifier : public platform::Listenable {
 public:
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners_.add(std::move(listener));
  }
  void changed() const { listeners_.notify(); }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  platform::ListenerList<> listeners_;
};

// Records the operations in the order they run.
struct Recorder {
  std::vector<std::string> calls;
  // Read through the callback each time it is asked, so a test can hide the viewfinder between a
  // change and its frame.
  bool shown = true;

  // The callbacks capture this recorder by pointer, so it must outlive the update that holds them;
  // the tests declare it first for that reason.
  ViewfinderSceneOperations operations() {
    return ViewfinderSceneOperations{
        .isShown = [this] { return shown; },
        .refreshInputs = [this] { calls.push_back("refresh"); },
        .finishBusyModes = [this] { calls.push_back("finish busy"); },
        .resetViewKeepingSource = [this] { calls.push_back("reset view"); },
        .scheduleSceneReload = [this](bool modeChanged) { calls.push_back(modeChanged ? "reload mode" : "reload"); },
        .applyLiveOverlayMode = [this] { calls.push_back("live overlays"); },
    };
  }
};

// Sets the location and all three view values, so that a case can both alter one and clear it.
ViewfinderConfiguration baseConfiguration() {
  return ViewfinderConfiguration{.location = GeoPoint{46.5, 7.9},
                                 .initialHeading = 120.0,
                                 .initialPitch = 5.0,
                                 .focalLength = 24.0};
}

void pumpFrame() { platform::FrameScheduler::instance().pumpFrame(); }

// The immediate reaction to one changed field, and what the next frame adds.
TEST(ViewfinderConfigurationUpdate, WorkStartedByEachDifference) {
  // The cases show an order of precedence for immediate work: a changed scene mode comes first,
  // then a move, then a changed heading, pitch or focal length, and just one of them is acted on.
  // A shift of 0.000001 degrees, roughly a tenth of a metre in latitude, doesn't count as a move.
  const struct {
    const char* name;
    std::function<void(ViewfinderConfiguration&)> change;
    std::vector<std::string> now;
    std::vector<std::string> afterFrame;
  } cases[] = {
      {"nothing changed", [](ViewfinderConfiguration&) {}, {}, {}},
      {"moved by 1e-6 degrees", [](ViewfinderConfiguration& c) { c.location = GeoPoint{46.500001, 7.900001}; }, {}, {}},
      {"focal length alone", [](ViewfinderConfiguration& c) { c.focalLength = 50.0; }, {"reset view"}, {}},
      {"heading alone", [](ViewfinderConfiguration& c) { c.initialHeading = 200.0; }, {"reset view"}, {}},
      {"pitch to the default", [](ViewfinderConfiguration& c) { c.initialPitch.reset(); }, {"reset view"}, {}},
      {"full to sky only", [](ViewfinderConfiguration& c) { c.sceneMode = ViewfinderSceneMode::skyOnly; },
       {"reload mode"}, {}},
      {"sky only and moved", [](ViewfinderConfiguration& c) {
         // Both the mode and the place change, yet a single reload is expected, and it carries the
         // mode flag.
         c.sceneMode = ViewfinderSceneMode::skyOnly;
         c.location = GeoPoint{47.0, 8.0};
       }, {"reload mode"}, {}},
      {"moved and a new focal length", [](ViewfinderConfiguration& c) {
         // The move decides here: the reload takes the place of the view reset that a new focal
         // length alone would cause.
         c.location = GeoPoint{47.0, 8.0};
         c.focalLength = 50.0;
       }, {"reload"}, {}},
      {"no viewpoint any more", [](ViewfinderConfiguration& c) { c.location.reset(); }, {"reload"}, {}},
      {"live overlays on", [](ViewfinderConfiguration& c) { c.liveOverlays = true; }, {}, {"live overlays"}},
      {"busy modes to end", [](ViewfinderConfiguration& c) { c.endBusyModes = true; }, {}, {"finish busy"}},
  };
  for (const auto& c : cases) {
    // Recorder, update and configuration are made anew for each case, so a difference is always
    // measured against the base values.
    Recorder recorder;
    ViewfinderConfigurationUpdate update(baseConfiguration(), recorder.operations());
    ViewfinderConfiguration next = baseConfiguration();
    c.change(next);
    update.configurationChanged(next);
    EXPECT_EQ(recorder.calls, c.now) << c.name;
    // Emptied so that the second comparison sees only what the frame added.
    recorder.calls.clear();
    pumpFrame();
    EXPECT_EQ(recorder.calls, c.afterFrame) << c.name;
  }
}

// A first viewpoint after none counts as the same place: no reload.
TEST(ViewfinderConfigurationUpdate, FirstViewpointAfterNoneIsNoMove) {
  Recorder recorder;
  ViewfinderConfiguration first = baseConfiguration();
  first.location.reset();
  ViewfinderConfigurationUpdate update(first, recorder.operations());
  // Goes from no viewpoint to 46.5, 7.9. The opposite direction, losing the viewpoint, does cause
  // a reload in the table above.
  update.configurationChanged(baseConfiguration());
  pumpFrame();
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(ViewfinderConfigurationUpdate, LiveOverlaysOffAgainIsAppliedToo) {
  Recorder recorder;
  ViewfinderConfiguration on = baseConfiguration();
  on.liveOverlays = true;
  ViewfinderConfigurationUpdate update(on, recorder.operations());
  // The base configuration has live overlays off, so this is the fall of the flag; it leads to the
  // same deferred step as the rise.
  update.configurationChanged(baseConfiguration());
  pumpFrame();
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"live overlays"});
}

// The busy modes end only on the rise of the flag, and only when the flag
// is still raised and the viewfinder still shown after the frame.
TEST(ViewfinderConfigurationUpdate, BusyModesEndOnTheRiseOfTheFlag) {
  ViewfinderConfiguration raised = baseConfiguration();
  raised.endBusyModes = true;
  {
    Recorder recorder;
    ViewfinderConfigurationUpdate update(raised, recorder.operations());
    update.configurationChanged(raised);  // stays on: no rise
    pumpFrame();
    EXPECT_TRUE(recorder.calls.empty());
  }
  {
    Recorder recorder;
    ViewfinderConfigurationUpdate update(baseConfiguration(), recorder.operations());
    update.configurationChanged(raised);
    // The rise has already scheduled the step, so this shows that the flag is looked at again when
    // the frame runs.
    update.configurationChanged(baseConfiguration());  // lowered before the frame
    pumpFrame();
    EXPECT_TRUE(recorder.calls.empty());
  }
  {
    Recorder recorder;
    ViewfinderConfigurationUpdate update(baseConfiguration(), recorder.operations());
    update.configurationChanged(raised);
    recorder.shown = false;
    pumpFrame();
    EXPECT_TRUE(recorder.calls.empty());
  }
}

TEST(ViewfinderConfigurationUpdate, ListensToTheCurrentInputsNotifierOnly) {
  TestNotifier first;
  TestNotifier second;
  Recorder recorder;
  ViewfinderConfiguration configuration = baseConfiguration();
  configuration.inputsNotifier = &first;
  ViewfinderConfigurationUpdate update(configuration, recorder.operations());
  // A signal from the notifier refreshes at once, with no frame needed, unlike a change of the
  // notifier itself.
  first.changed();
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"refresh"});

  recorder.calls.clear();
  configuration.inputsNotifier = &second;
  update.configurationChanged(configuration);
  // The old notifier is left inside configurationChanged, not with the frame, so it can't cause a
  // refresh in between.
  EXPECT_EQ(first.listenerCount(), 0u);
  EXPECT_TRUE(recorder.calls.empty());
  pumpFrame();  // one refresh after the frame, for the new inputs
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"refresh"});
  first.changed();
  second.changed();
  // One refresh is from the frame and one from the second notifier; a third would mean that the
  // first was still followed.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"refresh", "refresh"}));

  recorder.calls.clear();
  configuration.inputsNotifier = nullptr;
  update.configurationChanged(configuration);
  // A null notifier is a valid configuration: the old one is released and no new one is joined.
  EXPECT_EQ(second.listenerCount(), 0u);
  recorder.shown = false;  // gone from the screen: no refresh after the frame
  pumpFrame();
  EXPECT_TRUE(recorder.calls.empty());
}

// Steps waiting for the frame are dropped with the viewfinder, and so is its listener.
TEST(ViewfinderConfigurationUpdate, NothingRunsAfterTheViewfinderIsGone) {
  // Declared outside the inner block so that it outlives the update and can still be fired and
  // counted afterwards.
  TestNotifier notifier;
  Recorder recorder;
  ViewfinderConfiguration next = baseConfiguration();
  next.liveOverlays = true;
  next.endBusyModes = true;
  next.inputsNotifier = &notifier;
  {
    ViewfinderConfigurationUpdate update(baseConfiguration(), recorder.operations());
    // Leaves three steps waiting for the frame, and the closing brace then destroys the update
    // before any of them has run.
    update.configurationChanged(next);
  }
  // The frame still takes place, so this also shows that the waiting steps no longer reach the
  // destroyed object.
  pumpFrame();
  notifier.changed();
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(notifier.listenerCount(), 0u);
}

// Steps run in the order of the rules: inputs, busy modes, then live overlays.
TEST(ViewfinderConfigurationUpdate, DeferredStepsKeepTheirOrder) {
  TestNotifier notifier;
  Recorder recorder;
  ViewfinderConfigurationUpdate update(baseConfiguration(), recorder.operations());
  ViewfinderConfiguration next = baseConfiguration();
  next.inputsNotifier = &notifier;
  next.endBusyModes = true;
  next.liveOverlays = true;
  next.sceneMode = ViewfinderSceneMode::skyOnly;
  update.configurationChanged(next);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"reload mode"});
  pumpFrame();
  // The list isn't cleared after the immediate reload, so it shows the whole sequence, with the
  // deferred steps behind it.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"reload mode", "refresh", "finish busy", "live overlays"}));
}

}  // namespace
}  // namespace orvane::viewfinder
