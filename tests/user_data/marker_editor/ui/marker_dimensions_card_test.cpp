/*
 * Opens the whole marker editor page on an existing marker and checks that its dimensions card
 * drives the shared placement preview. A base height set through the section's state reaches the
 * preview, which goes away when the value returns to the start or the page closes unsaved, and
 * stays committed after a save. The preview and the editor store are process-wide, so the fixture
 * restores both after each test.
 */
#include "user_data/marker_editor/editor_placement.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QScrollArea>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/marker_editor/marker_dimensions_state.h"
#include "user_data/marker_editor/ui/marker_dimensions_section.h"
#include "user_data/marker_editor/ui/marker_editor_page_view.h"
#include "viewfinder/models/user_data_registration.h"

namespace orvane::user_data {
namespace {

// The editor page as start-up wires it, with an existing marker open.
class MarkerDimensionsCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The remembered choice outlasts a single marker, so it is dropped here to keep one test from
    // deciding how the next one starts.
    forgetBaseAboveSeaLevelForTesting();
    const auto locale = common::parseLocaleName("en");
    // The texts are provided on the window, and the page has to be created as its child to find
    // them.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(440, 1400);
    window.show();
    viewfinder::registerUserDataModels();
    record = std::make_shared<MarkerRecord>(newMarkerRecord({46.5, 7.9}));
    record->sid = "m1";
    record->title = "Chapel";
    record->icon = 301;
    record->height = 12;
    record->width = 6;
  }
  void TearDown() override {
    // Tests may replace the save function, so the one copied when the fixture was built is put
    // back.
    markerEditorStore().save = previousSave;
    endMarkerPlacementPreview("m1", false);
    // Ending with false leaves a committed preview in its hold, so the value is emptied directly
    // as well.
    markerPlacementPreview().value().setValue(std::nullopt);
  }

  // The view belongs to the window, which deletes it at the end unless a test deletes it earlier
  // to play the editor closing.
  MarkerEditorPageView* openPage() {
    MarkerEditorPage page;
    page.record = record;
    page.focusModelSection = true;
    auto* view = new MarkerEditorPageView(std::move(page), &window);
    view->resize(440, 1400);
    view->show();
    QCoreApplication::processEvents();
    return view;
  }

  // The page's dimensions card and its section, found by their C++ types
  // (they have no meta-object of their own).
  static std::pair<MarkerEditorSection*, MarkerDimensionsSection*> dimensionsCard(QWidget* view) {
    // Either pointer stays null when its widget is not on the page, so callers assert both before
    // use.
    std::pair<MarkerEditorSection*, MarkerDimensionsSection*> found{nullptr, nullptr};
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (auto* card = dynamic_cast<MarkerEditorSection*>(child); card && card->id() == kDimensionsCardId) {
        found.first = card;
      }
      if (auto* section = dynamic_cast<MarkerDimensionsSection*>(child)) found.second = section;
    }
    return found;
  }

  QWidget window;
  std::shared_ptr<MarkerRecord> record;
  const std::function<QCoro::Task<>(MarkerRecord&)> previousSave = markerEditorStore().save;
};

TEST_F(MarkerDimensionsCardTest, ThePageShowsTheDimensionsCardAndItsPreviewFollowsTheEdits) {
  MarkerEditorPageView* view = openPage();
  auto [card, section] = dimensionsCard(view);
  ASSERT_TRUE(card) << "the dimensions card is on the editor page";
  ASSERT_TRUE(section);
  EXPECT_EQ(card->id(), "dimensions");
  EXPECT_EQ(card->summary(), "12 m tall");
  EXPECT_TRUE(card->isExpanded()) << "opened on the model section";
  // Waits until the section has its full height, or the picture below could show a card still
  // opening.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return section->height() >= section->sizeHint().height(); }));
  const QString dir = QCoreApplication::applicationDirPath() + "/marker_editor_snapshots";
  QDir().mkpath(dir);
  card->ensurePolished();
  if (auto* scroll = view->findChild<QScrollArea*>("editorBody")) scroll->ensureWidgetVisible(card);
  QCoreApplication::processEvents();
  EXPECT_TRUE(view->grab().save(dir + "/editor_page_dimensions.png"));

  EXPECT_FALSE(markerPlacementPreview().current());
  section->state().setBaseHeight(3);
  QCoreApplication::processEvents();
  ASSERT_TRUE(markerPlacementPreview().current()) << "a raised marker is previewed";
  EXPECT_EQ(markerPlacementPreview().current()->sid, "m1");
  EXPECT_EQ(markerPlacementPreview().current()->bottomHeight, 3);
  // Zero equals the base the marker was opened with, so nothing differs from the stored placement
  // any more.
  section->state().setBaseHeight(0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(markerPlacementPreview().current()) << "back where it stood";

  section->state().setBaseHeight(5);
  QCoreApplication::processEvents();
  ASSERT_TRUE(markerPlacementPreview().current());
  delete view;
  EXPECT_FALSE(markerPlacementPreview().current()) << "closing the editor without a save ends the preview";
}

TEST_F(MarkerDimensionsCardTest, ASavedPlacementIsKeptAfterTheEditorCloses) {
  // A save that succeeds at once without storing anything; the test needs only its successful end,
  // which commits the preview.
  markerEditorStore().save = [](MarkerRecord&) -> QCoro::Task<> { co_return; };
  MarkerEditorPageView* view = openPage();
  auto [card, section] = dimensionsCard(view);
  ASSERT_TRUE(card);
  ASSERT_TRUE(section);
  section->state().setBaseHeight(4);
  ASSERT_TRUE(markerPlacementPreview().current());
  orvane::testing::runTask(view->saveMarkerEdits());
  ASSERT_TRUE(markerPlacementPreview().current());
  EXPECT_TRUE(markerPlacementPreview().current()->committed) << "held for 15 s after the save";
  // Closing the page ends the preview without a save, which a committed preview ignores.
  delete view;
  ASSERT_TRUE(markerPlacementPreview().current()) << "closing after the save keeps the held preview";
  EXPECT_TRUE(markerPlacementPreview().current()->committed);
}

}  // namespace
}  // namespace orvane::user_data
