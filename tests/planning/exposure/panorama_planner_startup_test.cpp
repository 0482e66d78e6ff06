/*
 * Checks how the two panorama views start: each begins its loads, then listens to three shared
 * values and asks for a rebuild when one of them changes. A fake set of sources writes loads and
 * registrations into one log, so order is compared as well as content. Rebuild counters then
 * follow the views through disposal, destruction and re-creation. The last test uses the
 * process-wide settings and preferences instead, and so resets them before and after.
 */
#include "planning/exposure/panorama_planner_startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/camera_preferences.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {
namespace {

// The three shared values with a log of the loads started and the listeners registered.
struct Planner {
  std::vector<std::string> log;
  platform::ValueNotifier<int> settings{0}, body{0};
  platform::ValueNotifier<double> focal{50};

  // Records which value a listener was registered with.
  struct Recording : platform::Listenable {
    // Holds references to the log and to the wrapped value, so both must outlive the recorder.
    Recording(std::vector<std::string>& log, platform::Listenable& inner, std::string name)
        : log(log), inner(inner), name(std::move(name)) {}
    // The registration goes on to the wrapped notifier, so setValue() on the real value still
    // reaches the view, and the handle returned is the notifier's own.
    platform::ListenerHandle addListener(std::function<void()> listener) override {
      log.push_back("listen " + name);
      return inner.addListener(std::move(listener));
    }
    std::vector<std::string>& log;
    platform::Listenable& inner;
    std::string name;
  };
  // Declared after the log and the notifiers they refer to: members are destroyed in reverse
  // order, so the wrappers go first.
  Recording settingsSource{log, settings, "settings"}, bodySource{log, body, "body"},
      focalSource{log, focal, "focal"};

  // The result points into this object and its callbacks capture it, so the planner must stay
  // alive while a view uses the sources.
  PanoramaPlannerSources sources() {
    PanoramaPlannerSources s;
    s.panoramaSettings = &settingsSource;
    s.cameraBody = &bodySource;
    s.focalLength = &focalSource;
    // These loads write to the log and publish nothing, so a rebuild counted in a test comes from
    // a value the test itself set.
    s.ensurePanoramaSettingsLoaded = [this] { log.push_back("load settings"); };
    s.loadCameraBodyPrefs = [this] { log.push_back("load body"); };
    s.restoreFocalLengthPref = [this] { log.push_back("load focal"); };
    return s;
  }
};

TEST(PanoramaPlannerStartup, EachViewStartsItsLoadsThenListensInOrder) {
  Planner planner;
  int rebuilds = 0;
  PanoramaCalculatorPageState page([&] { ++rebuilds; });
  EXPECT_TRUE(planner.log.empty()) << "creation does nothing else";
  page.start(planner.sources());
  EXPECT_EQ(planner.log,
            (std::vector<std::string>{"load settings", "listen settings", "listen body", "listen focal"}));

  planner.log.clear();
  PanoramaSettingsSectionState section([&] { ++rebuilds; });
  section.start(planner.sources());
  EXPECT_EQ(planner.log, (std::vector<std::string>{"load body", "load focal", "load settings", "listen settings",
                                                   "listen body", "listen focal"}));

  // Both states have already started, so a second start() must neither load nor listen; a second
  // registration would double the rebuilds.
  planner.log.clear();
  page.start(planner.sources());
  section.start(planner.sources());
  EXPECT_TRUE(planner.log.empty()) << "start-up runs once per state";
  EXPECT_EQ(rebuilds, 0);
}

TEST(PanoramaPlannerStartup, PublishedChangesRebuildTheMountedViews) {
  Planner planner;
  int pageRebuilds = 0, sectionRebuilds = 0;
  PanoramaCalculatorPageState page([&] { ++pageRebuilds; });
  PanoramaSettingsSectionState section([&] { ++sectionRebuilds; });
  page.start(planner.sources());
  section.start(planner.sources());

  planner.settings.setValue(1);
  planner.body.setValue(7);
  planner.focal.setValue(85);
  EXPECT_EQ(pageRebuilds, 3);
  EXPECT_EQ(sectionRebuilds, 3);

  // Both values already hold these numbers, so the notifiers stay silent and the count remains 3.
  planner.focal.setValue(85);
  planner.settings.setValue(1);
  EXPECT_EQ(pageRebuilds, 3) << "an equal value rebuilds nothing";

  // A state disposed before a load finishes is no longer a listener.
  section.removePanoramaListeners();
  EXPECT_FALSE(section.mounted());
  // The page is still listening, so three more changes take it from 3 to 6 while the section stays
  // at 3.
  planner.settings.setValue(2);
  planner.body.setValue(8);
  planner.focal.setValue(24);
  EXPECT_EQ(pageRebuilds, 6);
  EXPECT_EQ(sectionRebuilds, 3);
  // Called directly, as if a change arrived after disposal: the callback itself has to check that
  // the state is still mounted.
  section.rebuildOnChange();
  EXPECT_EQ(sectionRebuilds, 3) << "an unmounted state asks for no rebuild";

  // Shown again: a new state starts and subscribes again.
  PanoramaSettingsSectionState again([&] { ++sectionRebuilds; });
  // The counter is shared with the disposed section, so going from 3 to 4 shows that the new state
  // alone reacted.
  again.start(planner.sources());
  planner.body.setValue(9);
  EXPECT_EQ(sectionRebuilds, 4);
}

TEST(PanoramaPlannerStartup, AStateGoneWithoutDisposalLeavesNoListener) {
  Planner planner;
  int rebuilds = 0;
  {
    // The inner scope destroys the page without removePanoramaListeners(), so the listeners have
    // to go with the object; one left behind would call into a dead state.
    PanoramaCalculatorPageState page([&] { ++rebuilds; });
    page.start(planner.sources());
  }
  EXPECT_FALSE(planner.settings.hasListeners());
  EXPECT_FALSE(planner.body.hasListeners());
  EXPECT_FALSE(planner.focal.hasListeners());
}

TEST(PanoramaPlannerStartup, TheAppSourcesLoadAndFollowTheSharedPanoramaSettings) {
  platform::Preferences::instance().clear();
  resetPanoramaSettingsForTesting();
  common::resetCameraPreferencesForTesting();
  // Stored after the resets, so the notifier can show 250 below only once start() has loaded it.
  platform::Preferences::instance().setDouble("pano.h", 250);
  int rebuilds = 0;
  {
    PanoramaCalculatorPageState page([&] { ++rebuilds; });
    page.start(appPanoramaPlannerSources());
    EXPECT_EQ(panoramaSettingsNotifier().value().horizontalSweep, 250) << "the page loads the stored settings";
    setPanoramaSettings(panoramaSettingsNotifier().value().copyWith({.overlap = 25}));
    // A count of 1 also shows that the load inside start() asked for no rebuild.
    EXPECT_EQ(rebuilds, 1);
    common::lensFocalLengthMm().setValue(85);
    EXPECT_EQ(rebuilds, 2);
    page.removePanoramaListeners();
  }
  EXPECT_FALSE(panoramaSettingsNotifier().hasListeners());
  // These stores outlive the test, so they are emptied again to keep 250 and 85 from reaching
  // later tests.
  platform::Preferences::instance().clear();
  resetPanoramaSettingsForTesting();
  common::resetCameraPreferencesForTesting();
}

}  // namespace
}  // namespace orvane::planning
