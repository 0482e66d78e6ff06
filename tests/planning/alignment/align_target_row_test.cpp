/*
 * Checks how one alignment target is turned into a list row: its title, subtitle, popularity and
 * trailing button. The texts come from the localization scope on the fixture's window, so the rows
 * and the text helpers are given that window or a child of it. Plain rows have separate callbacks
 * for the row and its button, while a selection row has one callback for both. The last test
 * renders several rows to an image.
 */
#include "planning/alignment/ui/align_target_row.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using common::AlignTargetCandidate;
using common::AlignTargetSource;

// The fixed distance of 1234 m is what the subtitles below show as "1.2 km". Height, elevation and
// subtitle stay unset until a test fills them in.
AlignTargetCandidate target(AlignTargetSource source, const char* title, double score) {
  AlignTargetCandidate t;
  t.source = source;
  t.id = "t1";
  t.title = title;
  t.score = score;
  t.distance = 1234;
  return t;
}

// Provides the English texts on the window before a row is made, since the expected strings are
// the English ones.
class AlignTargetRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
  }
  QWidget window_;
};

TEST_F(AlignTargetRowTest, OnlyLandmarksShowTheirRoundedPopularity) {
  // All four sources get the same score of 12.6, so only the source decides: a landmark shows 13,
  // the others show nothing.
  const struct {
    AlignTargetSource source;
    std::optional<int> popularity;
  } cases[] = {{AlignTargetSource::landmark, 13}, {AlignTargetSource::peak, std::nullopt},
               {AlignTargetSource::localMarker, std::nullopt}, {AlignTargetSource::parseMarker, std::nullopt}};
  for (const auto& c : cases) {
    AlignTargetRow row(target(c.source, "Tower", 12.6), false, {}, {}, &window_);
    EXPECT_EQ(row.popularity(), c.popularity);
  }
}

TEST_F(AlignTargetRowTest, SubtitleJoinsTypeHeightElevationAndDistance) {
  AlignTargetCandidate t = target(AlignTargetSource::peak, "Rigi", 0);
  // Height and elevation are unset here, and their parts are left out together with their
  // separators.
  EXPECT_EQ(alignTargetSubtitleText(&window_, t), "Peaks · 1.2 km");
  t.height = 32.4;
  t.elevation = 1797.6;
  // Metres are rounded to whole numbers: 32.4 becomes 32 and 1797.6 becomes 1798.
  EXPECT_EQ(alignTargetSubtitleText(&window_, t), "Peaks · ↑ 32 m · elev 1798 m · 1.2 km");
  const std::pair<AlignTargetSource, const char*> labels[] = {{AlignTargetSource::localMarker, "My markers"},
                                                               {AlignTargetSource::parseMarker, "Shared markers"},
                                                               {AlignTargetSource::landmark, "Landmarks"},
                                                               {AlignTargetSource::peak, "Peaks"}};
  for (const auto& [source, label] : labels) EXPECT_EQ(alignTargetTypeLabel(&window_, source), label);
}

TEST_F(AlignTargetRowTest, TitleCarriesTheSecondaryNameAndTheButtonsCallBack) {
  int taps = 0;
  int pins = 0;
  AlignTargetCandidate t = target(AlignTargetSource::landmark, "Grossmünster", 3);
  t.subtitle = "Great Minster";
  AlignTargetRow row(t, true, [&] { ++taps; }, [&] { ++pins; }, &window_);
  EXPECT_EQ(row.title(), "Grossmünster · Great Minster");
  EXPECT_EQ(row.trailingButton()->toolTip(), "Pin scene here");
  row.click();
  // A click on the button must not count as a click on the row as well, so each counter ends at 1.
  row.trailingButton()->click();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(pins, 1);
}

TEST_F(AlignTargetRowTest, BareScenePinShowsSceneAndItsPosition) {
  AlignTargetCandidate pin = target(AlignTargetSource::peak, "Scene", 0);
  // This id marks the bare pin. With it the subtitle is the position to five decimals, 47.1234567
  // becoming 47.12346, instead of the type and distance.
  pin.id = "scene-pin";
  pin.point = {47.1234567, 8.5};
  int done = 0;
  AlignTargetRow* row = AlignTargetRow::selectionRow(pin, [&] { ++done; }, &window_);
  EXPECT_EQ(row->title(), "Scene");
  EXPECT_EQ(row->subtitle(), "47.12346, 8.50000");
  EXPECT_TRUE(row->isSelected());
  EXPECT_EQ(row->trailingButton()->text(), "Done");
  row->click();
  row->trailingButton()->click();
  // The row and its "Done" button share the callback, so two clicks make 2.
  EXPECT_EQ(done, 2);
  AlignTargetRow* landmark = AlignTargetRow::selectionRow(target(AlignTargetSource::landmark, "Tower", 7.2), {}, &window_);
  EXPECT_EQ(landmark->title(), "Tower");
  // A real target under the pin keeps its usual subtitle with "Scene" put in front, and a landmark
  // still shows its popularity, 7.2 rounded to 7.
  EXPECT_EQ(landmark->subtitle(), "Scene · Landmarks · 1.2 km");
  EXPECT_EQ(landmark->popularity(), 7);
}

// Puts a bare pin, a selected landmark, a peak and a marker below each other for a picture to look
// at. The test itself only checks that the image could be saved.
TEST_F(AlignTargetRowTest, RowsInATestHostAreLookedAt) {
  auto* host = new QWidget(&window_);
  auto* column = new QVBoxLayout(host);
  AlignTargetCandidate pin = target(AlignTargetSource::peak, "Scene", 0);
  pin.id = "scene-pin";
  pin.point = {47.1234567, 8.5};
  column->addWidget(AlignTargetRow::selectionRow(pin, {}, host));
  AlignTargetCandidate tower = target(AlignTargetSource::landmark, "Prime Tower", 12.6);
  tower.height = 126;
  column->addWidget(new AlignTargetRow(tower, true, {}, {}, host));
  AlignTargetCandidate peak = target(AlignTargetSource::peak, "Uetliberg", 0);
  peak.elevation = 869;
  column->addWidget(new AlignTargetRow(peak, false, {}, {}, host));
  column->addWidget(new AlignTargetRow(target(AlignTargetSource::localMarker, "My chimney", 0), false, {}, {}, host));
  // Takes up the spare height, so the rows stay at the top with their natural size.
  column->addStretch(1);
  QPalette palette = host->palette();
  // A plain QWidget doesn't fill its background by itself; the theme's surface colour and the
  // auto-fill give the picture the ground the rows are meant to stand on.
  palette.setColor(QPalette::Window, platform::ui::Theme::of(host).colors().surface);
  host->setPalette(palette);
  host->setAutoFillBackground(true);
  host->resize(420, 300);
  window_.resize(420, 300);
  window_.show();
  EXPECT_TRUE(host->grab().save(common::testing::snapshotDir() + "/align_target_rows.png"));
}

}  // namespace
}  // namespace orvane::planning
