/*
 * Checks the texts proposed for a shot's name: its focal length, the category, the Sun, Moon and
 * distance chips, and the title of the open tool. The plain formatting helpers are tested without
 * a window; the others need one, because they look up their wording through a widget. The last
 * test passes such chips and tags to the save dialog and reads them back from it. The open tool is
 * read from the shared ephemeris slots, which the test that fills them also empties.
 */
#include "home/save_shot/shot_tags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/l10n/view_message.h"
#include "common/settings/theme_state.h"
#include "home/menu/menu_window_test.h"
#include "home/save_shot/save_shot_dialog.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/async.h"
#include "platform/ui/route.h"

namespace orvane::home {
namespace {

TEST(ShotTags, FocalLengthTagRoundsUnlessATenthOrMoreAway) {
  const struct {
    double mm;
    const char* tag;
  } cases[] = {
      {24, "24mm"},     {24.5, "24.5mm"},  {24.04, "24mm"},  {49.96, "50mm"}, {49.94, "49.9mm"},
      {0, ""},          {-35, ""},         {std::nan(""), ""}, {std::numeric_limits<double>::infinity(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFocalLengthTag(c.mm), c.tag) << c.mm;
}

TEST(ShotTags, AddUniqueTagTrimsAndIgnoresCase) {
  QStringList tags{"sunset"};
  // Matches "sunset" once trimmed and compared without case, so the list keeps its first spelling.
  // Blank tags are not added.
  addUniqueTag(tags, " Sunset ");
  addUniqueTag(tags, "");
  addUniqueTag(tags, "   ");
  EXPECT_EQ(tags, QStringList{"sunset"});
  addUniqueTag(tags, " Lake Louise ");
  EXPECT_EQ(tags, (QStringList{"sunset", "Lake Louise"}));
}

TEST(ShotTags, CategoryIndexIsClamped) {
  // Valid indexes run from 0 to 4; values outside are moved to the nearer end, so 7 gives 4.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {3, 3}, {4, 4}, {7, 4}};
  for (const auto& [selected, index] : cases) EXPECT_EQ(ephemerisCategoryIndex(selected), index) << selected;
}

class ShotTagsViewTest : public testing::MenuWindowTest {
 protected:
  void SetUp() override { open("en", {400, 300}); }
};

TEST_F(ShotTagsViewTest, CategoryLabelsAndTheAstroTagOnlyAtNight) {
  const struct {
    int index;
    // Index 9 shows that the label is clamped too and ends at the last category.
    const char* label;
  } labels[] = {{0, "Astrophotography"}, {1, "Timelapse"}, {3, "Aerospace"}, {4, "Weather"}, {9, "Weather"}};
  for (const auto& c : labels) EXPECT_EQ(ephemerisCategoryLabel(base, c.index), c.label) << c.index;
  EXPECT_EQ(ephemerisCategoryLabel(base, 2), common::viewMessage(base, "ephem_cat_alignment"));

  // The astro tag needs the Sun at -4 degrees or lower and is empty otherwise. An empty tag does
  // no harm further on, because addUniqueTag() skips it.
  EXPECT_EQ(ephemerisCategoryTag(base, 0, 45), "") << "astro at noon";
  EXPECT_EQ(ephemerisCategoryTag(base, 0, -3.9), "");
  EXPECT_EQ(ephemerisCategoryTag(base, 0, -4), "Astrophotography") << "-4 is not above -4";
  EXPECT_EQ(ephemerisCategoryTag(base, 0, -30), "Astrophotography");
  EXPECT_EQ(ephemerisCategoryTag(base, 1, 45), "Timelapse") << "only astro depends on the Sun";
  EXPECT_EQ(ephemerisCategoryTag(base, 7, 45), "Weather");
}

TEST_F(ShotTagsViewTest, ContextChipsAtTheirInclusiveLimits) {
  const auto texts = [this](ShotContextInputs inputs) {
    QStringList out;
    for (const SaveShotSuggestion& chip : shotContextChips(base, inputs)) out << chip.text;
    return out;
  };
  // The Sun gets a chip from -18 to 12 degrees and the Moon from -2 to 25, both ends included. The
  // limits apply to the exact altitude, the rounding only to the text: 12.1 is left out although
  // it would read 12, and 10.5 is shown as 11.
  const struct {
    double sun;
    double moon;
    QStringList chips;
  } cases[] = {
      {-18.0, 25.0, {"Sun -18°", "Moon 25°"}}, {-18.1, 25.1, {}},        {12.0, -2.0, {"Sun 12°", "Moon -2°"}},
      {12.1, -2.1, {}},                        {3.4, 60, {"Sun 3°"}},    {40, 10.5, {"Moon 11°"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texts({.sunAltitude = c.sun, .moonAltitude = c.moon}), c.chips) << c.sun << " " << c.moon;
  }

  // The Moon at 90 degrees is out of range, so two chips remain, the distance first and the Sun
  // after it.
  const auto chips = shotContextChips(base, {.cameraPin = common::GeoPoint{46.0, 7.0},
                                             .scenePin = common::GeoPoint{46.0, 7.01},
                                             .sunAltitude = 5,
                                             .moonAltitude = 90});
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0].icon, "straighten");
  // That is about 1112 m on the equator, times the cosine of 46 degrees, 0.695.
  EXPECT_EQ(chips[0].text, "772 m");  // 0.01 degree of longitude at 46 degrees
  EXPECT_FALSE(chips[0].colour.has_value());
  EXPECT_EQ(chips[1].icon, "wb_twilight");
  EXPECT_EQ(chips[1].colour->rgba(), common::currentPalette().sun.value);
  // Here the Sun is out of range and there are no pins, which leaves the Moon's chip alone.
  const auto moon = shotContextChips(base, {.sunAltitude = 90, .moonAltitude = 5});
  ASSERT_EQ(moon.size(), 1u);
  EXPECT_EQ(moon[0].colour->rgba(), common::currentPalette().moon.value);
  EXPECT_TRUE(shotContextChips(base, {.scenePin = common::GeoPoint{46, 7}, .sunAltitude = 90, .moonAltitude = 90})
                  .empty())
      << "one pin alone gives no distance";
}

// The open tool is the ephemeris panel's embedded tool; its title is the one
// its header publishes. The sky search's results carry a header title too,
// but they are no tool.
TEST_F(ShotTagsViewTest, OpenToolTitleFollowsTheWorkspaceTool) {
  auto& shared = planning::EphemerisSlots::instance();
  EXPECT_FALSE(openToolTitle()) << "no tool open";
  // A title is set, though an empty one, while no tool kind is: the title alone does not make a
  // tool open.
  shared.headerTitle.setValue(QString());
  EXPECT_FALSE(openToolTitle()) << "search results only";
  shared.activeEmbedKind.setValue(planning::EmbedKind::meteors);
  shared.headerTitle.setValue(QString("Meteor Showers"));
  EXPECT_EQ(openToolTitle(), QString("Meteor Showers"));

  open("en", {440, 860});
  QStringList proposed;
  for (const SaveShotSuggestion& tag : shotTagSuggestions(base)) proposed << tag.text;
  EXPECT_TRUE(proposed.contains("Meteor Showers")) << proposed.join(", ").toStdString();
  // The new spelling has other case and outer spaces, so finding it shows that the title is read
  // afresh for each call.
  shared.headerTitle.setValue(QString(" meteor showers "));
  proposed.clear();
  for (const SaveShotSuggestion& tag : shotTagSuggestions(base)) proposed << tag.text;
  EXPECT_TRUE(proposed.contains("meteor showers")) << "trimmed";

  // The slots are shared by the whole process, so both are emptied here, which also serves as the
  // closed state checked next.
  shared.activeEmbedKind.setValue(std::nullopt);
  shared.headerTitle.setValue(std::nullopt);
  EXPECT_FALSE(openToolTitle()) << "closed again";
  proposed.clear();
  for (const SaveShotSuggestion& tag : shotTagSuggestions(base)) proposed << tag.text;
  EXPECT_FALSE(proposed.contains("meteor showers"));
}

TEST_F(ShotTagsViewTest, TheSaveDialogShowsTheChipsAndTags) {
  open("en", {440, 860});
  SaveShotDialogInputs inputs;
  // -6.4 degrees lies in the Sun's range and rounds to -6; the Moon's 12 is in range as well.
  inputs.eventSuggestions = shotContextChips(base, {.cameraPin = common::GeoPoint{46.0, 7.0},
                                                    .scenePin = common::GeoPoint{46.02, 7.03},
                                                    .sunAltitude = -6.4,
                                                    .moonAltitude = 12});
  QStringList tags;
  addUniqueTag(tags, QString::fromStdString(formatFocalLengthTag(24.5)));
  addUniqueTag(tags, ephemerisCategoryTag(base, 0, -20));
  // The tags go in as details and the chips as events; the dialog's suggestions() is expected to
  // return both.
  for (const QString& tag : tags) inputs.detailSuggestions.push_back({.icon = "sell", .text = tag});
  // Runs detached because it stays suspended while the sheet is open. The reply is dropped, as
  // only the proposed texts matter here.
  platform::runDetached([](const QWidget* from, SaveShotDialogInputs in) -> QCoro::Task<> {
    co_await askSaveShot(from, std::move(in));
  }(base, std::move(inputs)));
  settle();
  auto* dialog = dynamic_cast<SaveShotDialog*>(navigator->currentRoute()->page());
  ASSERT_NE(dialog, nullptr);
  QStringList shown;
  for (const SaveShotSuggestion& suggestion : dialog->suggestions()) shown << suggestion.text;
  for (const char* text : {"Sun -6°", "Moon 12°", "24.5mm", "Astrophotography"}) {
    EXPECT_TRUE(shown.contains(text)) << text << " in " << shown.join(", ").toStdString();
  }
  snapshot("save_shot_context_chips");
}

}  // namespace
}  // namespace orvane::home
