/*
 * Drives the line panel and its colour sheet inside a navigator and checks which actions a
 * selection unlocks. actions() builds the callbacks, which record into the fixture's counters, and
 * the panel's buttons or the sheet's swatches fire them. The sheet opens as a route above the home
 * page, so the route count tells whether it is open. Animations run on a manual clock, which has
 * to be settled after the sheet opens or closes before the result is read.
 */
#include "planning/measure/ui/measure_line_panel.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "common/l10n/message_lookup.h"
#include "planning/measure/ui/measure_line_colour_sheet.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

class MeasureLinePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 520);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    page_ = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page_, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    clock_.settle();
  }
  // Deleting the navigator first removes its routes while the fixture's members still exist. No
  // event loop runs here, so queued microtasks and deferred deletions are carried out by hand.
  void TearDown() override {
    delete navigator_;
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Without a selected colour deleteLine stays empty too, so the panel gets neither a colour to
  // change nor a line to delete.
  MeasureLineActions actions(std::optional<std::uint32_t> selected) {
    MeasureLineActions a;
    a.addLabel = "Add a line";
    a.add = [this] { ++adds_; };
    a.selectedColour = selected;
    a.recolour = [this](std::uint32_t c) { recoloured_.push_back(c); };
    if (selected) a.deleteLine = [this] { ++deletes_; };
    return a;
  }

  platform::ui::ManualAnimationClock clock_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* page_ = nullptr;
  int adds_ = 0;
  int deletes_ = 0;
  std::vector<std::uint32_t> recoloured_;
};

TEST_F(MeasureLinePanelTest, WithoutASelectionOnlyAddingIsOffered) {
  auto* panel = new MeasureLinePanel(nullptr, actions(std::nullopt), page_);
  auto* row = panel->actionRow();
  EXPECT_FALSE(row->colourButton()->isEnabled());
  EXPECT_FALSE(row->deleteButton()->isEnabled());
  EXPECT_EQ(row->colourButton()->toolTip(), "Line colour");
  EXPECT_EQ(row->deleteButton()->toolTip(), "Delete line");
  const auto& colours = platform::ui::Theme::of(row).colors();
  EXPECT_EQ(row->deleteButton()->iconColour(), platform::ui::withAlpha(colours.dimText, 0.4));
  row->addButton()->click();
  EXPECT_EQ(adds_, 1);
  for (const char* icon : {"add", "palette", "delete", "zoom_out_map", "apartment"}) {
    EXPECT_TRUE(platform::ui::materialIconCodepoint(icon)) << icon;
  }
}

TEST_F(MeasureLinePanelTest, TheColourSheetMarksTheCurrentColourAndRecoloursOnAPick) {
  auto* panel = new MeasureLinePanel(nullptr, actions(0xFFFFFFFF), page_);
  auto* row = panel->actionRow();
  ASSERT_TRUE(row->colourButton()->isEnabled());
  // The colour is packed as alpha, red, green, blue from the top byte; fromRgba keeps that alpha.
  EXPECT_EQ(row->colourButton()->iconColour(), QColor::fromRgba(0xFFFFFFFF));
  row->deleteButton()->click();
  EXPECT_EQ(deletes_, 1);

  // The sheet gets the recolour callback of a fresh action set, but it writes to the same
  // recoloured_ list.
  auto* sheet = openMeasureLineColourSheet(row, 0xFFFFFFFF, actions(0xFFFFFFFF).recolour);
  clock_.settle();
  ASSERT_EQ(sheet->swatches().size(), kMeasureLineColours.size());
  for (std::size_t i = 0; i < kMeasureLineColours.size(); ++i) {
    EXPECT_EQ(sheet->swatches()[i]->colour(), kMeasureLineColours[i]);
    // White, 0xFFFFFFFF, is entry 5 of the palette, so exactly that swatch is marked.
    EXPECT_EQ(sheet->swatches()[i]->isSelectedColour(), i == 5) << i;
  }
  sheet->swatches()[2]->click();
  clock_.settle();
  // One pick gives one recolour call with entry 2, and the sheet closes itself, leaving the home
  // route.
  EXPECT_EQ(recoloured_, std::vector<std::uint32_t>{0xFF00E676});
  EXPECT_EQ(static_cast<int>(navigator_->routes().size()), 1);
}

TEST_F(MeasureLinePanelTest, DismissingTheColourSheetChangesNothing) {
  auto* panel = new MeasureLinePanel(nullptr, actions(0xFF00E5FF), page_);
  auto* sheet = openMeasureLineColourSheet(panel, 0xFF00E5FF, actions(0xFF00E5FF).recolour);
  clock_.settle();
  EXPECT_TRUE(sheet->swatches()[0]->isSelectedColour());
  EXPECT_EQ(static_cast<int>(navigator_->routes().size()), 2);
  // The result is kept while the clock and the microtasks finish the closing.
  auto popped = navigator_->maybePop();
  clock_.settle();
  platform::drainMicrotasks();
  EXPECT_EQ(static_cast<int>(navigator_->routes().size()), 1);
  EXPECT_TRUE(recoloured_.empty());
}

}  // namespace
}  // namespace orvane::planning
