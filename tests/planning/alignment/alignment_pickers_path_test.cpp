/*
 * Drives the sky object and track pickers through the Alignment tab in a real window: tap the body
 * tile, choose an event in the parameters panel, wait for the picker and read or click its rows.
 * Views are found by polling, with a manual clock moved forward by hand so that animations need no
 * real time. The scene pin, its label and the alignment state are global, so they are set before
 * the tab is built and reset after each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "planning/alignment/ui/alignment_sky_object_picker.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/alignment/ui/alignment_track_picker.h"
#include "planning/alignment/ui/sky_object_row.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

// The pickers as the user reaches them: the Alignment tab's body tile opens
// the parameters panel, whose sky and track events open their pickers.
class AlignmentPickersPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAlignmentStateForTesting();
    alignmentState().preferencesLoaded = true;
    map::scenePinLocation().setValue(common::GeoPoint{46.0, 8.0});
    map::sceneLabel().setValue("Tower");
    // Work queued by the pin and label changes runs here, before the tab exists, and not in the
    // middle of a test.
    platform::drainMicrotasks();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 640);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    tab_ = new AlignmentTab(nullptr, navigator_);
    tab_->resize(window_.size());
    window_.show();
  }
  // The window is a member and is destroyed only after this method, so its views still exist while
  // the shared state is reset.
  void TearDown() override {
    map::resetSkyCatalogueForTesting();
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneLabel().setValue(std::nullopt);
    resetAlignmentStateForTesting();
  }
  // The shown view of type T (these views declare no meta-object of their
  // own, so they are told by their C++ type).
  template <typename T>
  T* waitFor() {
    // Each poll moves the clock 50 ms, removes views waiting for deletion and scans the window
    // again; if several visible views match, the last one found wins. On a timeout the check fails
    // and null is returned, so callers must test the pointer before using it.
    T* found = nullptr;
    EXPECT_TRUE(testing::runLoopUntil([&] {
      clock_.advance(std::chrono::milliseconds(50));
      // Views released with deleteLater are destroyed here, so a view on its way out is not
      // mistaken for the shown one.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      for (QWidget* candidate : window_.findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<T*>(candidate); view != nullptr && view->isVisible()) found = view;
      }
      return found != nullptr;
    }));
    return found;
  }
  AlignmentParametersPanel* openBodyPanel() {
    // Index 2 is the body tile, so this number must follow a change in the order of the tiles.
    tab_->tileRow()->tileViews()[2]->tile().tap();
    return waitFor<AlignmentParametersPanel>();
  }
  void snapshot(const char* name) {
    // Ten steps of 100 ms give the animations one second of clock time, with events handled after
    // each step.
    for (int i = 0; i < 10; ++i) {  // the sheet has risen
      clock_.advance(std::chrono::milliseconds(100));
      QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Members are destroyed in reverse order, so the clock outlives the window and the animated
  // views in it.
  platform::ui::ManualAnimationClock clock_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = nullptr;
  AlignmentTab* tab_ = nullptr;
};

TEST_F(AlignmentPickersPathTest, ASkyEventOpensTheSkyObjectPickerAndAPickBecomesTheBody) {
  AlignmentParametersPanel* panel = openBodyPanel();
  ASSERT_NE(panel, nullptr);
  panel->chooseEvent(AlignEvent::skyRise);
  auto* picker = waitFor<AlignmentSkyObjectPicker>();
  ASSERT_NE(picker, nullptr);
  // The picker is visible before its catalogue has loaded, so its rows are read only after this
  // wait.
  ASSERT_TRUE(testing::runLoopUntil([&] { return picker->loaded(); }));
  snapshot("alignment_sky_object_picker_from_tab");
  ASSERT_GE(picker->rows().size(), 2u);
  EXPECT_EQ(picker->rows()[1]->title(), "Venus");
  picker->rows()[1]->click();
  // The pick reaches the state only while the clock moves on, so the click alone is not enough.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    clock_.advance(std::chrono::milliseconds(50));
    return alignmentState().skyObject.has_value();
  }));
  EXPECT_EQ(alignmentState().skyObject->name, "Venus");
  EXPECT_EQ(alignmentState().event, AlignEvent::skyRise);
}

TEST_F(AlignmentPickersPathTest, TheTrackEventOpensTheTrackPicker) {
  AlignmentParametersPanel* panel = openBodyPanel();
  ASSERT_NE(panel, nullptr);
  panel->chooseEvent(AlignEvent::track);
  auto* picker = waitFor<AlignmentTrackPicker>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(testing::runLoopUntil([&] {
    clock_.advance(std::chrono::milliseconds(50));
    return !picker->isLoading();
  }));
  // A fresh user has no aircraft or rocket track.
  EXPECT_EQ(picker->noteText(), "No aircraft or rocket tracks yet — import one under Tracks in the menu.");
  snapshot("alignment_track_picker_from_tab");
}

}  // namespace
}  // namespace orvane::planning
