// A deep-sky object's year on the user's path: the ephemeris page's Astro tab
// opens tonight's-sky card, the catalogue tab's first result is chosen, the
// page embeds its selected-target form with the object's header and
// year-visibility card, and a tap on the card opens the year's sheet.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_browser.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_tab.h"
#include "planning/deep_sky/ui/deep_sky_result_row.h"
#include "planning/deep_sky/ui/deep_sky_target_header.h"
#include "planning/deep_sky/ui/deep_sky_year_visibility_card.h"
#include "planning/deep_sky/ui/ink_frame.h"
#include "planning/deep_sky/ui/year_visibility_card.h"
#include "planning/deep_sky/ui/year_visibility_card_body.h"
#include "planning/deep_sky/ui/year_visibility_heat_map.h"
#include "planning/deep_sky/ui/year_visibility_sheet.h"
#include "planning/deep_sky/ui/year_visibility_sheet_body.h"
#include "planning/deep_sky/year_visibility_card_state.h"
#include "planning/deep_sky/year_visibility_sheet_state.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/typed_children.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;

// Walks the whole path from the home page to the year's sheet in one test. After the consent it
// waits with pump() and pumpUntil(), as the pages on the way hold animations that do not end by
// themselves.
class DeepSkyYearVisibilityPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  // The scale step, stored consent, stored tab index and target slots live in singletons, so
  // without these resets the next started application would begin with what this path left behind.
  void TearDown() override {
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    planning::AstroTargetSlots::instance().resetForTesting();
    orvane::testing::AppStartTest::TearDown();
  }

  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // With the consent already stored there may be no consent screen, and then no click is needed.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }

  // Moves the animations on by a good step: the loading spinners of the
  // pages run on until their catalogue has loaded, so they never settle.
  void pump() {
    // Each pump moves the animation clock on by 3 x 400 = 1200 ms. Going in steps, with events
    // handled in between, lets an animation that starts in one step run on in the next.
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // processEvents does not by itself guarantee that objects passed to deleteLater are
      // destroyed. Sending these events explicitly removes replaced widgets, so later searches of
      // the view do not find them. Widget pointers held across a pump must therefore belong to
      // widgets that stay.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // Pumps until `done` holds.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The pump comes before the check on each pass, so `done` sees widgets after their events and
    // animations were handled. The result is false when the limit passes first, which is why
    // callers assert on it.
    return runLoopUntil(
        [&] {
          pump();
          return done();
        },
        limit);
  }
};

TEST_F(DeepSkyYearVisibilityPathTest, AChosenCatalogueObjectShowsItsYearAndOpensItsSheet) {
  acceptPrivacyTerms();
  auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
  ASSERT_NE(page, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  pump();
  QTest::mouseClick(page->tabBar()->button(0), Qt::LeftButton);
  pump();
  QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.targets"));
  ASSERT_NE(tile, nullptr) << "the Astro tab shows tonight's-sky tile";
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  pump();
  // The first widget named cardTitle in the view must be a direct child of the card; its parent is
  // cast to reach the card itself.
  QWidget* cardTitle = view->findChild<QWidget*>(QStringLiteral("cardTitle"));
  ASSERT_NE(cardTitle, nullptr) << "tonight's-sky card is open";
  auto* card = dynamic_cast<planning::AstroTargetCard*>(cardTitle->parentWidget());
  ASSERT_NE(card, nullptr);
  auto* chip = card->findChild<QWidget*>(QStringLiteral("deep_sky_catalog"));
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
  pump();
  auto* tab = dynamic_cast<planning::DeepSkyCatalogueTab*>(card->findChild<QWidget*>(QStringLiteral("deepSkyCatalogueTab")));
  ASSERT_NE(tab, nullptr);
  // The rows read below belong to the browser, which is null until the catalogue has loaded.
  ASSERT_TRUE(runLoopUntil([&] { return tab->browser() != nullptr; }, std::chrono::seconds(60)))
      << "the packaged catalogue loads";
  pump();
  const std::vector<planning::DeepSkyResultRow*>& rows = tab->browser()->resultList()->rows();
  ASSERT_FALSE(rows.empty());
  planning::DeepSkyResultRow* first = rows.front();
  ASSERT_TRUE(first->isSelectable()) << "the ephemeris page's workspace lets the user choose an object";
  // Copied as a string, because choosing the object may rebuild the list and take the row with it.
  // The later comparisons need only the id.
  const std::string chosenId = first->object().id;
  // The row is scrolled into the card's visible part before the click, and the pump lets the new
  // position take effect.
  card->findChild<QScrollArea*>()->ensureWidgetVisible(first, 0, 0);
  pump();
  QWidget* rowBody = first->body();
  ASSERT_NE(rowBody, nullptr);
  QTest::mouseClick(rowBody, Qt::LeftButton, {}, QPoint(20, rowBody->height() / 2));

  // The page embeds the catalogue's selected-target form: header, then the year.
  planning::DeepSkyYearVisibilityCard* year = nullptr;
  // The lambda searches afresh on each pass and leaves the last find in `year`, so the pointer is
  // current when the wait ends. The order of the conditions matters: card() is read only once the
  // widget exists. isVisibleTo asks about visibility relative to the view, so it does not depend
  // on the window being on screen.
  ASSERT_TRUE(pumpUntil(
      [&] {
        year = orvane::testing::childOfType<planning::DeepSkyYearVisibilityCard>(view.get());
        return year != nullptr && year->card() != nullptr && year->isVisibleTo(view.get());
      },
      std::chrono::seconds(10)))
      << "the chosen object's year-visibility card shows";
  // Card and header are both compared with the id copied before the click, so neither can pass by
  // showing some other object.
  EXPECT_EQ(year->object().id, chosenId);
  auto* header = orvane::testing::childOfType<planning::DeepSkyTargetHeader>(view.get());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->object().id, chosenId);
  // Start-up gave the header its camera: the position aims it.
  auto* position = dynamic_cast<planning::HeaderFactCell*>(header->findChild<QWidget*>(QStringLiteral("altAz")));
  ASSERT_NE(position, nullptr);
  EXPECT_TRUE(position->isTappable());
  planning::YearVisibilityCard* yearCard = year->card();
  // The year's target id is the catalogue id with a prefix: an object NGC0040 would be
  // "dso:NGC0040".
  EXPECT_EQ(yearCard->state().target().id, "dso:" + chosenId);
  // visibility() is null while the year is still being worked out. The chart is asked for only
  // after this wait.
  ASSERT_TRUE(pumpUntil([&] { return yearCard->state().visibility() != nullptr; }, std::chrono::seconds(60)))
      << "the year is worked out";
  ASSERT_NE(yearCard->body()->chart(), nullptr);
  // The page's panel may sit outside the window's shown area: the column itself, for a look.
  QWidget* column = header->parentWidget();
  // The folder must already exist: save() does not create it and returns false without it, which
  // fails the check below.
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
  // grab() renders the column with its children into a pixmap of its own, so it also works for
  // parts that are scrolled or clipped out of the view.
  EXPECT_TRUE(column->grab().save(dir + "/deep_sky_selected_target_year.png"));

  planning::InkFrame* frame = yearCard->body()->frame();
  // The point is in the frame's own coordinates: 30 pixels from its left edge and 15 from its top.
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(30, 15));
  planning::YearVisibilitySheet* sheet = nullptr;
  ASSERT_TRUE(pumpUntil(
      [&] {
        sheet = orvane::testing::childOfType<planning::YearVisibilitySheet>(view.get());
        return sheet != nullptr && sheet->isVisibleTo(view.get());
      },
      std::chrono::seconds(10)))
      << "a tap on the card opens the year's sheet";
  // The card's result is stored: the sheet shows the same year at once.
  ASSERT_NE(sheet->state().visibility(), nullptr);
  // Both states must hold the same year, which ties the sheet to the card it was opened from.
  EXPECT_EQ(sheet->state().year(), yearCard->state().visibility()->year);
  planning::YearVisibilityHeatMap* heatMap = sheet->body()->content()->heatMap();
  // update() only schedules a repaint, which a later pump carries out. Asking on each pass keeps
  // repaints coming until the heat map reports its raster, for up to 20 seconds.
  EXPECT_TRUE(pumpUntil(
      [&] {
        heatMap->update();
        return heatMap->hasRaster();
      },
      std::chrono::seconds(20)));
  snapshot("deep_sky_year_visibility_sheet");
}

}  // namespace
}  // namespace orvane::root
