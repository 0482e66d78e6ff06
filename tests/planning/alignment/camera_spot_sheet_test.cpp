/*
 * Tests the camera spot sheet from its plain helpers up to the route that hands back a picked
 * spot. The free tests pass candidates straight to the sort, filter, heat and row code. The
 * fixture tests open a sheet whose search is a PendingSearches double: each search waits on a
 * recorded completer, so the test decides when and in which order answers arrive, then reads the
 * rows, the message and the heat layer. Stored preferences have to be written before the sheet is
 * opened, because it takes its radius and sort from them at that point.
 */
#include "planning/alignment/ui/camera_spot_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"
#include "planning/alignment/core/align_preferences.h"
#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/camera_spot_list.h"
#include "planning/alignment/ui/camera_spot_row.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using common::AlignCameraCandidate;
using common::AlignCameraSource;
using Spots = std::vector<AlignCameraCandidate>;

constexpr common::GeoPoint kScene{46.0, 8.0};

// Places the candidate due north of the scene at 111,000 m to a degree of latitude, so 900 m gives
// a latitude of about 46.0081 and the point agrees with the distance. Share, elevation and icon id
// are left for the tests to fill in.
AlignCameraCandidate spot(const char* title, double distance, double score,
                          AlignCameraSource source = AlignCameraSource::landmarkSpot) {
  return {.source = source, .title = title, .point = {46.0 + distance / 111'000, 8.0}, .distance = distance,
          .score = score};
}

// Whether a message holding `needle` is put up anywhere; ToastCard has no
// meta-object of its own, so it is told by its C++ type.
bool messageShown(const QString& needle) {
  // allWidgets() also returns hidden widgets, so a toast counts as long as it exists, whether or
  // not it is on screen.
  for (QWidget* widget : QApplication::allWidgets()) {
    const auto* toast = dynamic_cast<common::ToastCard*>(widget);
    if (toast != nullptr && toast->text().contains(needle)) return true;
  }
  return false;
}

// A search the test answers: each call is recorded with its completer.
struct PendingSearches {
  // The arguments the sheet passed, together with the completer that ends that one search.
  struct Call {
    std::optional<std::string> landmarkId;
    common::GeoPoint centre;
    AlignCameraSource source;
    double radius;
    platform::Completer<Spots> answer;
  };
  // Held by shared pointer because search() copies it into the callable given to the sheet. Both
  // sides then see the same calls, and the callable stays usable whichever of the two lives
  // longer.
  std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
  CameraSpotSearch search() const {
    return [calls = calls](std::optional<std::string> id, common::GeoPoint centre, AlignCameraSource source,
                           double radius) -> QCoro::Task<Spots> {
      // One copy of the completer goes into the record and the other is awaited here, so
      // completing the recorded copy has to resume this coroutine.
      platform::Completer<Spots> answer;
      // The call is recorded before the first suspension, which lets a test find it as soon as the
      // sheet has searched. The capture must not be used after the co_await: captures of a
      // coroutine lambda live in the lambda object, not in the coroutine frame.
      calls->push_back({std::move(id), centre, source, radius, answer});
      co_return co_await answer;
    };
  }
  // Answers what is still open so that no search stays suspended.
  void settle() const {
    for (const Call& call : *calls) {
      // Calls that a test has answered keep their answer; the others end with an empty list.
      if (!call.answer.isCompleted()) call.answer.complete({});
    }
  }
};

// Provides what a sheet expects around it: a window with the localisation scope and an overlay for
// messages. Members are destroyed in reverse order, so pending_ goes first and window_ last,
// taking its child widgets with it.
class CameraSpotSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language is fixed because the tests compare whole English texts.
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 520);
    // Messages float in the window's overlay.
    overlay_ = new platform::ui::OverlayHost(&window_);
    overlay_->resize(window_.size());
    // The heat layer is one instance shared by the whole process, so spots left by an earlier test
    // would otherwise show up in the checks for an empty layer.
    map::clearSpotHeatmap();
  }
  void TearDown() override {
    // Done here, while the window and the overlay members still exist, so that resumed searches do
    // not run during the fixture's destruction.
    pending_.settle();
    map::clearSpotHeatmap();
  }
  // Opens a sheet as the overlay's content. The first search is recorded before this returns, as
  // the tests read calls->at(0) without running the event loop. Putting other content or nullptr
  // into the overlay closes the sheet again.
  CameraSpotSheet* open(AlignCameraSource source, std::optional<std::string> landmark = "L1") {
    auto* sheet = new CameraSpotSheet({kScene, 30, source, std::move(landmark)}, {}, pending_.search(), &window_);
    overlay_->setContent(sheet);
    window_.show();
    return sheet;
  }
  // Pending events are handled first so that layout and queued updates reach the picture. The
  // check covers only the saving of the file; the image itself is compared with nothing.
  void grab(const QString& name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  QWidget window_;
  // A child of window_, which deletes it. The chooser test deletes it early to put a navigator in
  // its place.
  platform::ui::OverlayHost* overlay_ = nullptr;
  PendingSearches pending_;
};

// Sorts and preference keys go by source, so a sort saved for known spots does not carry over to
// markers. A stored name is taken only if it matches exactly and its source offers that sort:
// "priority" yields nothing for markers, and "Distance" fails on its capital letter.
TEST(CameraSpotList, OffersTheSortsOfEachSourceUnderItsOwnKey) {
  EXPECT_EQ(offeredCameraSorts(AlignCameraSource::landmarkSpot),
            (std::vector{AlignCameraSort::priority, AlignCameraSort::distance, AlignCameraSort::name}));
  EXPECT_EQ(offeredCameraSorts(AlignCameraSource::marker),
            (std::vector{AlignCameraSort::distance, AlignCameraSort::name}));
  EXPECT_EQ(cameraSortPreferenceKey(AlignCameraSource::landmarkSpot), "PREF_ALIGN_CAMERA_SORT_landmarkSpot");
  EXPECT_EQ(cameraSortPreferenceKey(AlignCameraSource::marker), "PREF_ALIGN_CAMERA_SORT_marker");
  const struct {
    AlignCameraSource source;
    std::optional<std::string> stored;
    std::optional<AlignCameraSort> taken;
  } sorts[] = {
      {AlignCameraSource::landmarkSpot, "priority", AlignCameraSort::priority},
      {AlignCameraSource::landmarkSpot, "name", AlignCameraSort::name},
      {AlignCameraSource::marker, "priority", std::nullopt},
      {AlignCameraSource::marker, "distance", AlignCameraSort::distance},
      {AlignCameraSource::marker, "Distance", std::nullopt},
      {AlignCameraSource::marker, std::nullopt, std::nullopt},
  };
  for (const auto& c : sorts) EXPECT_EQ(offeredCameraSort(c.source, c.stored), c.taken) << c.stored.value_or("none");
  for (const int km : {2, 5, 10, 20, 50, 100}) EXPECT_EQ(offeredRadiusKm(km), km);
  // A radius that is not offered yields nothing instead of the nearest choice, so 15 becomes
  // neither 10 nor 20.
  for (const std::int64_t km : {0, 15, 200, -20}) EXPECT_EQ(offeredRadiusKm(km), std::nullopt) << km;
  EXPECT_EQ(offeredRadiusKm(std::nullopt), std::nullopt);
}

// The camera pin leads in each sort order although its distance of 2000 m and score of 0 would put
// it last by distance and by priority. The filter still applies to it: "ridge" removes it.
TEST(CameraSpotList, FiltersByTitleAndSortsThePinFirst) {
  const Spots spots{spot("Ridge east", 900, 3), spot("alp hut", 300, 7), spot("Ridge West", 500, 7),
                    spot("Camera", 2000, 0, AlignCameraSource::cameraPin), spot("Bridge", 100, 1)};
  const auto titles = [](const Spots& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.title);
    return out;
  };
  using Titles = std::vector<std::string>;
  // Names are compared without regard to case; by character code "alp hut" would come after the
  // capitalised titles.
  EXPECT_EQ(titles(visibleCameraSpots(spots, {}, AlignCameraSort::name)),
            (Titles{"Camera", "alp hut", "Bridge", "Ridge east", "Ridge West"}));
  EXPECT_EQ(titles(visibleCameraSpots(spots, {}, AlignCameraSort::distance)),
            (Titles{"Camera", "Bridge", "alp hut", "Ridge West", "Ridge east"}));
  // The scores run 7, 7, 3, 1. The two sevens are told apart by distance, 300 m before 500 m.
  EXPECT_EQ(titles(visibleCameraSpots(spots, {}, AlignCameraSort::priority)),
            (Titles{"Camera", "alp hut", "Ridge West", "Ridge east", "Bridge"}))
      << "equal scores: the nearer first";
  // The query is trimmed and matched without case anywhere in the title, which is why "Bridge" is
  // found too.
  EXPECT_EQ(titles(visibleCameraSpots(spots, "  RIDGE ", AlignCameraSort::name)),
            (Titles{"Bridge", "Ridge east", "Ridge West"}));
  // A query of blanks alone counts as no query, so all five spots remain.
  EXPECT_EQ(titles(visibleCameraSpots(spots, "   ", AlignCameraSort::distance)).size(), 5u);
  EXPECT_TRUE(visibleCameraSpots(spots, "lake", AlignCameraSort::name).empty());
}

// Traced through: 0.2 rounds to 0 and is raised to 1, 3.5 rounds up to 4, 0 is raised to 1, and
// 12.4 rounds down to 12.
TEST(CameraSpotList, HeatWeightsAreRoundedScoresOfAtLeastOne) {
  const map::SpotHeatSet heat =
      cameraSpotHeat({spot("a", 1, 0.2), spot("b", 1, 3.5), spot("c", 1, 0), spot("d", 1, 12.4)}, map::cameraHeatStyle);
  std::vector<int> weights;
  for (const auto& point : heat.points) weights.push_back(point.count);
  EXPECT_EQ(weights, (std::vector{1, 4, 1, 12}));
  // The style is spelled out here instead of being compared with map::cameraHeatStyle, so a change
  // to that constant is noticed.
  EXPECT_EQ(heat.style, (map::HeatStyle{0xFF2196F3u, 0xFF2962FFu, 40, 0}));
}

// Each case checks the text twice, from cameraSpotSubtitle() and from a built row, so the two
// cannot drift apart.
TEST(CameraSpotRowView, SubtitleTellsTheDistanceVisibleShareHeightAndAKnownSpotsPriority) {
  QWidget host;
  const auto english = common::parseLocaleName("en");
  common::LocalizationScope::provide(&host, root::lookupCardMessages(english), root::lookupAppLocalizations(english));
  const l10n::viviz::Messages texts(*common::appMessagesOf(&host));
  struct Case {
    const char* name;
    AlignCameraSource source;
    double distance;
    double score;
    // Visible share as a fraction of 1, printed in whole percent: 0.814 gives 81% and 0.125, or
    // 12.5%, gives 13%. The score plays no part in it, as the second case with score 0 shows.
    std::optional<double> share;
    std::optional<double> height;
    const char* subtitle;
    bool hotSpot;
  };
  const Case cases[] = {
      {"lookout with share and height", AlignCameraSource::lookout, 2500, 81, 0.814, 1234,
       "2.5 km away · 81% of subject visible · 1234 m", false},
      {"share rounds half up", AlignCameraSource::lookout, 400, 0, 0.125, std::nullopt,
       "400 m away · 13% of subject visible", false},
      {"height of 0 is left out", AlignCameraSource::marker, 400, 0, std::nullopt, 0, "400 m away", false},
      {"negative height is kept", AlignCameraSource::marker, 400, 0, std::nullopt, -12, "400 m away · -12 m", false},
      {"known spot starts with its rounded priority", AlignCameraSource::landmarkSpot, 900, 6.6, std::nullopt,
       std::nullopt, "7 · 900 m away", true},
      {"camera pin has no priority", AlignCameraSource::cameraPin, 900, 6.6, std::nullopt, std::nullopt, "900 m away",
       false},
  };
  for (const Case& c : cases) {
    AlignCameraCandidate candidate = spot("Spot", c.distance, c.score, c.source);
    candidate.lookoutScore = c.share;
    candidate.elevation = c.height;
    EXPECT_EQ(cameraSpotSubtitle(texts, candidate), c.subtitle) << c.name;
    // The host supplies the localisation scope. The row is a stack object that dies before its
    // parent, so Qt takes it off the host's list of children and it is not deleted twice.
    const CameraSpotRow row(candidate, {}, &host);
    EXPECT_EQ(row.content().subtitle, c.subtitle) << c.name;
    EXPECT_EQ(row.hasHotSpotMark(), c.hotSpot) << c.name;
    EXPECT_TRUE(static_cast<bool>(row.content().trailing)) << c.name << ": the placement mark";
  }
  // A camera pin shows the camera icon and no priority.
  const CameraSpotRow pin(spot("Pin", 10, 3, AlignCameraSource::cameraPin), {}, &host);
  EXPECT_EQ(pin.content().icon, "photo_camera");
  EXPECT_FALSE(pin.hasHotSpotMark());
  // A marker shows its own picture at 32 px, the id's or (without one) the general marker's.
  for (const std::optional<int> iconId : {std::optional<int>(201), std::optional<int>()}) {
    AlignCameraCandidate marker = spot("Marker", 10, 0, AlignCameraSource::marker);
    marker.iconId = iconId;
    const CameraSpotRow row(marker, {}, &host);
    EXPECT_FALSE(row.content().iconImage.isNull()) << iconId.value_or(-1);
    EXPECT_EQ(row.content().iconSize, 32);
  }
  EXPECT_TRUE(pin.content().iconImage.isNull());
  EXPECT_EQ(cameraSpotIconName(AlignCameraSource::landmarkSpot), "star_outline");
  EXPECT_EQ(cameraSpotIconName(AlignCameraSource::marker), "place");
  EXPECT_EQ(cameraSpotIconName(AlignCameraSource::lookout), "visibility");
  // Icon names are strings the compiler cannot check, so a misspelt one would only come to light
  // in a lookup such as this.
  for (const char* icon : {"photo_camera", "arrow_drop_down", "whatshot"}) {
    EXPECT_TRUE(platform::ui::materialIconCodepoint(icon)) << icon;
  }
  // A long title takes a second line, never a third.
  const CameraSpotRow shortRow(spot("Hut", 1, 1), {}, &host);
  const CameraSpotRow longRow(spot("The long ridge above the northern lake shore with its old wooden chapel and the "
                                   "meadows beyond the second pass",
                                   1, 1),
                              {}, &host);
  // Heights are compared with one another, not with pixel counts, so the result does not hang on
  // the font in use. This one-line height is the base for the title and subtitle checks below.
  const int oneLine = shortRow.heightForWidth(320);
  EXPECT_GT(longRow.heightForWidth(320), oneLine);
  // Without a cap on the lines, the narrower width would need more of them and the row would grow.
  EXPECT_EQ(longRow.heightForWidth(320), longRow.heightForWidth(260)) << "two lines at most";
  EXPECT_EQ(longRow.heightForWidth(4000), oneLine);
  // A long subtitle wraps to a second line too, never a third.
  AlignCameraCandidate wordy = spot("Hut", 123456, 1, AlignCameraSource::lookout);
  // With distance, share and height all present the subtitle is long enough to wrap, while the
  // title "Hut" stays on one line. Extra height can thus come only from the subtitle.
  wordy.lookoutScore = 0.5;
  wordy.elevation = 2345;
  const CameraSpotRow wordyRow(wordy, {}, &host);
  EXPECT_GT(wordyRow.heightForWidth(180), wordyRow.heightForWidth(4000));
  EXPECT_EQ(wordyRow.heightForWidth(180), wordyRow.heightForWidth(120)) << "two subtitle lines at most";
  EXPECT_EQ(wordyRow.heightForWidth(4000), oneLine);
  // Looked at: a known spot, a lookout and a pin.
  QWidget shown;
  // This widget is not a child of host, so it needs a localisation scope of its own.
  common::LocalizationScope::provide(&shown, root::lookupCardMessages(english), root::lookupAppLocalizations(english));
  auto* column = new QVBoxLayout(&shown);
  AlignCameraCandidate lookout = spot("North-east lookout above the lake", 2500, 81, AlignCameraSource::lookout);
  lookout.lookoutScore = 0.814;
  lookout.elevation = 1234;
  column->addWidget(new CameraSpotRow(spot("Chapel meadow", 900, 6.6), {}, &shown));
  column->addWidget(new CameraSpotRow(lookout, {}, &shown));
  column->addWidget(new CameraSpotRow(spot("Pin", 10, 3, AlignCameraSource::cameraPin), {}, &shown));
  AlignCameraCandidate marker = spot("Tripod marker", 350, 0, AlignCameraSource::marker);
  marker.iconId = 201;
  marker.elevation = 1480;
  column->addWidget(new CameraSpotRow(marker, {}, &shown));
  column->addWidget(new CameraSpotRow(wordy, {}, &shown));
  shown.resize(300, 380);
  EXPECT_TRUE(shown.grab().save(common::testing::snapshotDir() + "/camera_spot_rows.png"));
}

TEST_F(CameraSpotSheetTest, StartsFromTheStoredRadiusAndSortWhenTheyAreOffered) {
  auto& prefs = platform::Preferences::instance();
  // Both values are stored before open() and neither is offered for markers, so the sheet has to
  // fall back to 20 km and to distance.
  prefs.setInt(kPrefAlignCameraRadiusKm, 15);
  prefs.setString("PREF_ALIGN_CAMERA_SORT_marker", "priority");
  CameraSpotSheet* markers = open(AlignCameraSource::marker);
  EXPECT_EQ(markers->radiusKm(), 20) << "15 km is not a choice";
  EXPECT_EQ(markers->sort(), AlignCameraSort::distance) << "markers never sort by priority";
  ASSERT_EQ(pending_.calls->size(), 1u);
  // The preference is kept in kilometres while the search takes metres.
  EXPECT_EQ(pending_.calls->at(0).radius, 20'000);
  EXPECT_EQ(pending_.calls->at(0).source, AlignCameraSource::marker);
  EXPECT_EQ(pending_.calls->at(0).landmarkId, "L1");
  overlay_->setContent(nullptr);  // closes the sheet

  prefs.setInt(kPrefAlignCameraRadiusKm, 50);
  prefs.setString("PREF_ALIGN_CAMERA_SORT_landmarkSpot", "name");
  CameraSpotSheet* known = open(AlignCameraSource::landmarkSpot);
  EXPECT_EQ(known->radiusKm(), 50);
  EXPECT_EQ(known->sort(), AlignCameraSort::name);
  // Calls pile up over both sheets, so the second sheet's search has index 1.
  EXPECT_EQ(pending_.calls->at(1).radius, 50'000);
  EXPECT_TRUE(known->isLoading());
  EXPECT_TRUE(known->rows().empty());
  grab("camera_spot_sheet_loading");
  overlay_->setContent(nullptr);  // closes the sheet
}

TEST_F(CameraSpotSheetTest, ListsTheKnownSpotsFiltersThemAndKeepsAllInTheHeatLayer) {
  CameraSpotSheet* sheet = open(AlignCameraSource::landmarkSpot);
  // The sheet has to take in the answer during complete() itself, as the checks that follow run no
  // event loop in between.
  pending_.calls->at(0).answer.complete({spot("Ridge east above the old chapel and the meadows of the second pass", 900, 3),
                                         spot("Alp hut", 300, 7.4), spot("Ridge west", 500, 0.2)});
  EXPECT_FALSE(sheet->isLoading());
  ASSERT_EQ(sheet->rows().size(), 3u);
  EXPECT_EQ(sheet->rows()[0]->spot().title, "Alp hut") << "priority first";
  ASSERT_TRUE(map::SpotHeatmapSource::instance().points.value());
  EXPECT_EQ(map::SpotHeatmapSource::instance().points.value()->points.size(), 3u);
  EXPECT_EQ(map::SpotHeatmapSource::instance().points.value()->style, map::cameraHeatStyle);
  EXPECT_EQ(sheet->title(), "Known camera spots");
  grab("camera_spot_sheet_known_spots");

  sheet->searchField()->setText("ridge");
  // Qt sends textEdited only for edits by the user, not for setText(), so the test emits it to
  // stand in for typing.
  emit sheet->searchField()->textEdited("ridge");
  EXPECT_EQ(sheet->rows().size(), 2u);
  EXPECT_EQ(map::SpotHeatmapSource::instance().points.value()->points.size(), 3u) << "the heat keeps every spot";
  // Clearing the query brings back the filtered spots from the list the sheet holds; the count of
  // calls checked below shows that no second search was made.
  sheet->setQuery({});
  EXPECT_EQ(sheet->rows().size(), 3u);

  sheet->chooseSort(AlignCameraSort::distance);
  EXPECT_EQ(sheet->rows()[0]->spot().title, "Alp hut");
  EXPECT_EQ(sheet->rows()[1]->spot().title, "Ridge west");
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_ALIGN_CAMERA_SORT_landmarkSpot"), "distance");
  EXPECT_EQ(pending_.calls->size(), 1u) << "a new order searches nothing";
  overlay_->setContent(nullptr);  // closes the sheet
  EXPECT_FALSE(map::SpotHeatmapSource::instance().points.value()) << "closing clears the heat";
}

// Results must belong to the latest search. The test starts a second search while the first is
// still open and then answers the older one first.
TEST_F(CameraSpotSheetTest, ARadiusChangeSearchesAgainAndDropsTheOvertakenAnswer) {
  CameraSpotSheet* sheet = open(AlignCameraSource::marker);
  // 20 km is already the radius in use, so choosing it again must neither search nor disturb the
  // search under way.
  sheet->chooseRadius(20);
  EXPECT_EQ(pending_.calls->size(), 1u) << "the radius in force";
  sheet->chooseRadius(5);
  ASSERT_EQ(pending_.calls->size(), 2u);
  EXPECT_EQ(pending_.calls->at(1).radius, 5'000);
  EXPECT_EQ(platform::Preferences::instance().getInt(kPrefAlignCameraRadiusKm), 5);
  // This answer holds a spot, so a sheet that accepted it would stop loading and list "Old" for a
  // radius no longer chosen.
  pending_.calls->at(0).answer.complete({spot("Old", 100, 0, AlignCameraSource::marker)});
  EXPECT_TRUE(sheet->isLoading()) << "the older answer is dropped";
  EXPECT_TRUE(sheet->spots().empty());
  pending_.calls->at(1).answer.complete({});
  ASSERT_NE(sheet->message(), nullptr);
  EXPECT_EQ(sheet->message()->messageLabel()->text(), "No Camera location markers within 5.0 km. Try a larger radius.");
  EXPECT_FALSE(map::SpotHeatmapSource::instance().points.value()) << "markers get no heat layer";
  grab("camera_spot_sheet_markers_empty");
  overlay_->setContent(nullptr);  // closes the sheet
}

TEST_F(CameraSpotSheetTest, AFailedSearchSaysSoAndAClosedSheetDropsItsAnswer) {
  CameraSpotSheet* sheet = open(AlignCameraSource::landmarkSpot);
  pending_.calls->at(0).answer.completeError(std::make_exception_ptr(std::runtime_error("backend down")));
  EXPECT_FALSE(sheet->isLoading());
  ASSERT_NE(sheet->message(), nullptr);
  // After a failure the sheet shows the text for an empty list; the error's own wording appears
  // only in the message card checked next.
  EXPECT_EQ(sheet->message()->messageLabel()->text(), "No known camera spots for the landmark under the scene pin.");
  EXPECT_TRUE(testing::runLoopUntil([] { return messageShown("Search failed: backend down"); }));
  grab("camera_spot_sheet_failed");
  overlay_->setContent(nullptr);  // closes the sheet

  open(AlignCameraSource::landmarkSpot);
  overlay_->setContent(nullptr);  // closes the sheet
  // The second sheet is already closed when its search fails, so the failure must neither raise a
  // message nor touch the heat layer.
  pending_.calls->at(1).answer.completeError(std::make_exception_ptr(std::runtime_error("late failure")));
  // Gives a late message the chance to appear; without this the check below could pass merely
  // because it ran too early.
  QCoreApplication::processEvents();
  EXPECT_FALSE(messageShown("late failure"));
  EXPECT_FALSE(map::SpotHeatmapSource::instance().points.value());
}

TEST_F(CameraSpotSheetTest, TheChooserAnswersTheTappedSpotOrNoneForBack) {
  // Route transitions follow this clock, so the test moves them on by hand and does not wait in
  // real time.
  platform::ui::ManualAnimationClock clock;
  delete overlay_;
  auto* navigator = new platform::ui::Navigator(&window_);
  navigator->resize(window_.size());
  auto* page = new QWidget;
  navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "home"}));
  window_.show();
  clock.settle();
  using Answer = std::optional<std::optional<AlignCameraCandidate>>;
  // Runs one full pick: opens the chooser, answers its search, lets act() operate the sheet and
  // waits for the result. The outer optional says whether the chooser returned at all, the inner
  // one whether it returned a spot, so leaving by Back gives a filled outer and an empty inner
  // value.
  const auto choose = [&](auto act) -> Answer {
    auto answer = std::make_shared<Answer>();
    // Everything is passed as a parameter because parameters are copied into the coroutine frame,
    // whereas captures would vanish with this temporary lambda. The shared answer stays writable
    // even if choose() has returned early.
    platform::runDetached([](QWidget* page, CameraSpotSearch search, std::shared_ptr<Answer> answer) -> QCoro::Task<> {
      *answer = co_await chooseAlignmentCameraSpot(page, std::nullopt, kScene, AlignCameraSource::landmarkSpot, -5,
                                                   std::move(search));
    }(page, pending_.search(), answer));
    CameraSpotSheet* sheet = nullptr;
    EXPECT_TRUE(testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(100));  // the spinner never settles
      // Told by its C++ type (no meta-object of its own); not the sheet of an
      // earlier pick, on its way out.
      for (QWidget* view : window_.findChildren<QWidget*>("cameraSpotSheet")) {
        if (view->isVisible()) sheet = dynamic_cast<CameraSpotSheet*>(view);
      }
      return sheet != nullptr;
    }));
    // ASSERT macros need a function returning void, so this lambda leaves by hand before the null
    // sheet is used.
    if (sheet == nullptr) return std::nullopt;
    // The window is 520 px high, so the sheet takes 312 px.
    EXPECT_EQ(sheet->height(), static_cast<int>(window_.height() * 0.6));
    // Calls add up over the picks, so the newest one belongs to the sheet just opened.
    pending_.calls->back().answer.complete({spot("Alp hut", 300, 7), spot("Ridge", 900, 2)});
    act(sheet);
    EXPECT_TRUE(testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(100));
      return answer->has_value();
    }));
    // Widgets released with deleteLater() are destroyed now, before another pick looks for its
    // sheet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return *answer;
  };
  const auto tapped = choose([&](CameraSpotSheet* sheet) {
    grab("camera_spot_sheet_in_route");
    // Priority order puts "Alp hut" with 7 ahead of "Ridge" with 2, so row 1 is "Ridge".
    QTest::mouseClick(sheet->rows()[1], Qt::LeftButton);
  });
  ASSERT_TRUE(tapped && *tapped);
  EXPECT_EQ((*tapped)->title, "Ridge");
  EXPECT_FALSE(pending_.calls->back().landmarkId) << "none given: the query finds the nearest landmark";
  const auto back = choose([](CameraSpotSheet* sheet) { sheet->backButton()->click(); });
  ASSERT_TRUE(back);
  EXPECT_FALSE(*back);
  // The navigator is a child of window_ and would outlive the local clock. Deleting it here, then
  // running the queued microtasks and deferred deletions, finishes its work while the clock still
  // exists.
  delete navigator;
  platform::drainMicrotasks();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace orvane::planning
