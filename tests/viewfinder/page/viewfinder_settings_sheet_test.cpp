/*
 * Opens the viewfinder's settings sheet on a test page, presses its rows and buttons with
 * simulated clicks, and compares the result with the status labels, the setting values and the
 * page state. Opening runs as a detached coroutine that waits for the sheet to close, so a test
 * can work on the open sheet while the coroutine is suspended. The chosen section, the setting
 * values and the preferences are reached through global accessors rather than through the page, so
 * a test must clear or overwrite what an earlier opening left there. After a press the tests lay
 * the page out again before reading the widgets.
 */
#include "viewfinder/page/ui/viewfinder_settings_sheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "geodata/elevation/elevation_sources.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

class ViewfinderSettingsSheetTest : public testing::ViewfinderPageSheetTest {
 protected:
  // The remembered section is cleared after the base has set up and again before it tears down, so
  // neither the first opening of a test nor the next test starts filtered to an old section.
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    settingsSheetSelectedSection().setValue(std::nullopt);
  }
  void TearDown() override {
    settingsSheetSelectedSection().setValue(std::nullopt);
    ViewfinderPageSheetTest::TearDown();
  }
  // Returns the sheet found after the layout pass. Callers assert that it is not null before using
  // it, because a sheet that failed to open shows up only here.
  ViewfinderSettingsSheet* openSheet(std::optional<std::string> section = std::nullopt,
                                     std::optional<std::string> target = std::nullopt) {
    // The lambda captures nothing and takes its values as parameters. Parameters are kept in the
    // coroutine's frame, while captures would live in this temporary closure, which is gone by the
    // time the coroutine resumes.
    platform::runDetached([](ViewfinderPage* on, std::optional<std::string> s, std::optional<std::string> t,
                             bool* done) -> QCoro::Task<> {
      // Resumes once the sheet has closed, so the flag set afterwards tells a finished close from
      // a sheet that is merely hidden.
      co_await openViewfinderSettingsSheet(on, std::move(s), std::move(t));
      *done = true;
    }(page, std::move(section), std::move(target), &closed));
    relayout();
    return shown<ViewfinderSettingsSheet>();
  }
  // Dereferences the lookup directly, so the row must exist and contain a label named "status".
  static QString statusOf(QWidget* row) { return row->findChild<QLabel*>(QStringLiteral("status"))->text(); }
  // Takes a plain QWidget because rows are pressed through their "tapArea" as well as through real
  // buttons.
  static void press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
  bool closed = false;
};

TEST_F(ViewfinderSettingsSheetTest, OpensAtItsRememberedSizeWithinItsLimitsAndStoresTheSizeItClosesAt) {
  openPage(std::nullopt);
  // A stored 0.1 is raised to the lower limit 0.3, 0.99 is lowered to the upper limit 0.92, and
  // 0.62 lies between them and is used as it is.
  const struct {
    double stored;
    double opened;
  } cases[] = {{0.1, 0.3}, {0.99, 0.92}, {0.62, 0.62}};
  for (const auto& c : cases) {
    // As the preference loader reads it on the sheet's first opening of a run.
    platform::Preferences::instance().setDouble("vf_settingsSheetExtent", c.stored);
    // Makes the next opening read the preference again. Without it the second round would start
    // from the 0.5 that the first round left in the setting values, not from the stored 0.99.
    forgetViewfinderSettingsLoadForTesting();
    // The previous round left this true, and the check after closing would then pass without a
    // close.
    closed = false;
    ASSERT_NE(openSheet(), nullptr) << c.stored;
    auto* sheet = shown<common::DraggableSheet>("viewfinderSettingsDraggable");
    ASSERT_NE(sheet, nullptr);
    EXPECT_NEAR(sheet->fraction(), c.opened, 1e-9) << c.stored;
    // 0.5 is within the limits and equals none of the stored or opening sizes, so finding it after
    // the close proves that the new size was written.
    sheet->jumpTo(0.5);
    relayout();
    common::closeSheetOrPop(sheet);
    relayout();
    EXPECT_TRUE(closed);
    // A missing preference counts as 0 and fails the comparison. The preference and the value in
    // memory are checked separately because both must follow the close.
    EXPECT_NEAR(platform::Preferences::instance().getDouble("vf_settingsSheetExtent").value_or(0), 0.5, 1e-9);
    EXPECT_NEAR(viewfinderSettingValues().settingsSheetExtent.value(), 0.5, 1e-9);
  }
}

TEST_F(ViewfinderSettingsSheetTest, ListsTheHeaderAndSectionsWithNestedRowsOnlyUnderTheirLayers) {
  openPage(common::GeoPoint{46.5, 8.45});
  ViewfinderSettingsSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // An empty category means that no section filter is active, which the row lookups below rely on.
  EXPECT_EQ(sheet->sections()->shownCategory(), std::nullopt);
  // "Background" heads the sheet; "composition" follows "Controls".
  const std::vector<std::string> ids = [&] {
    std::vector<std::string> all;
    for (const auto* chip : sheet->sections()->chipRow()->chips()) all.push_back(chip->text().toStdString());
    return all;
  }();
  // Compares the whole list, so the order of the chips and their number matter as well as their
  // labels.
  EXPECT_EQ(ids, (std::vector<std::string>{"All", "Controls", "Composition", "Terrain", "Map objects",
                                           "Celestial objects", "Conditions"}))
      << "man-made objects have no rows of the sheet";
  for (const char* id :
       {"background", "terrainMode", "elevationSource", "peaks", "sunMoonTrack", "sunMoonSweep", "sunImage",
        "hideDaylight", "poleGuide", "meteorSim", "skyColors", "rotationMode", "sceneDot"}) {
    EXPECT_NE(sheet->row(id), nullptr) << id;
  }
  EXPECT_EQ(sheet->row("capture"), nullptr) << "capture never has a row";
  // The nested rows follow their layer's heading: the sweep under Sun & Moon.
  QWidget* heading = sheet->findChild<QWidget*>(QStringLiteral("vr.layer.sunMoon"));
  ASSERT_NE(heading, nullptr);
  // Both positions are mapped into the sheet's coordinates, since a widget's own y counts from its
  // parent. The larger y is the lower one.
  EXPECT_GT(sheet->row("sunMoonSweep")->mapTo(sheet, QPoint()).y(), heading->mapTo(sheet, QPoint()).y());
  // A nested setting gets a row but no layer heading of its own, and the count below would be 2 if
  // the sweep were listed both under its layer and as a separate entry.
  EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("vr.layer.sunMoonSweep")), nullptr);
  EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("vr.layer.poleGuide")), nullptr);
  EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("vr.setting.sunMoonSweep")).size(), 1);
  snapshot("viewfinder_settings_sheet_all");

  // Only the peaks row has a refresh.
  EXPECT_NE(sheet->row("peaks")->findChild<QWidget*>(QStringLiteral("refreshPeaks")), nullptr);
  EXPECT_EQ(sheet->row("farTerrain")->findChild<QWidget*>(QStringLiteral("refreshPeaks")), nullptr);
}

TEST_F(ViewfinderSettingsSheetTest, ASectionChosenByTheOpenerIsShownAloneAndSurvivesReopening) {
  openPage(common::GeoPoint{46.5, 8.45});
  // The section is passed by its id, "celestial", while its chip reads "Celestial objects".
  ViewfinderSettingsSheet* sheet = openSheet("celestial");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->sections()->shownCategory(), "celestial");
  EXPECT_TRUE(sheet->row("sunMoonSweep")->isVisible());
  snapshot("viewfinder_settings_sheet_celestial_nested");
  common::closeSheetOrPop(sheet);
  relayout();
  // No section is passed here, so "celestial" can only come from the remembered choice.
  sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->sections()->shownCategory(), "celestial");
  common::closeSheetOrPop(sheet);
  relayout();
  // A highlight target alone shows every section.
  sheet = openSheet(std::nullopt, "sunMoon");
  ASSERT_NE(sheet, nullptr);
  // The remembered "celestial" gives way when only a target is passed. With no filter active, the
  // target's row is listed whichever section it belongs to.
  EXPECT_EQ(sheet->sections()->shownCategory(), std::nullopt);
}

TEST_F(ViewfinderSettingsSheetTest, APinTapChangesTheIconAndTheStatusAtOnce) {
  openPage(common::GeoPoint{46.5, 8.45});
  ViewfinderSettingsSheet* sheet = openSheet("Controls");
  ASSERT_NE(sheet, nullptr);
  // The second round starts from the pin set by the first, so one button is tested in both
  // directions: Hidden to Pinned to VR, then back.
  for (const bool pinnedBefore : {false, true}) {
    QWidget* row = sheet->row("fullscreen");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(statusOf(row), pinnedBefore ? "Pinned to VR" : "Hidden");
    press(row->findChild<QAbstractButton*>(QStringLiteral("pin")));
    relayout();
    // The row is looked up again rather than reused, so the check also holds if the press replaced
    // its widget.
    row = sheet->row("fullscreen");
    EXPECT_EQ(statusOf(row), pinnedBefore ? "Hidden" : "Pinned to VR");
    // The label alone could change without the pin being stored, so the page's control state is
    // compared too.
    EXPECT_EQ(isControlPinned(controlStateOf(*page), "fullscreen"), !pinnedBefore);
    if (!pinnedBefore) snapshot("viewfinder_settings_sheet_pinned_row");
  }
}

TEST_F(ViewfinderSettingsSheetTest, ATapOnARowAppliesItsControlAndTheStatusFollows) {
  openPage(common::GeoPoint{46.5, 8.45});
  ViewfinderSettingsSheet* sheet = openSheet("celestial");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(statusOf(sheet->row("hideDaylight")), "Off");
  // The row's tap area switches the setting on and the separate toggle button switches it off
  // again, so both are shown to act on the same value.
  press(sheet->row("hideDaylight")->findChild<QWidget*>(QStringLiteral("tapArea")));
  relayout();
  EXPECT_TRUE(viewfinderSettingValues().hideDaylight.value());
  EXPECT_EQ(statusOf(sheet->row("hideDaylight")), "On");
  press(sheet->row("hideDaylight")->findChild<QAbstractButton*>(QStringLiteral("toggle")));
  relayout();
  EXPECT_FALSE(viewfinderSettingValues().hideDaylight.value());
  EXPECT_EQ(statusOf(sheet->row("hideDaylight")), "Off");
}

TEST_F(ViewfinderSettingsSheetTest, TheTerrainRowsOpenTheirPickersAndTheSheetShowsTheChoice) {
  openPage(common::GeoPoint{46.5, 8.45});
  ViewfinderSettingsSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  const struct {
    const char* row;
    const char* title;
    // Index into the picker's options, so reordering the options changes which status is expected.
    std::size_t choice;
    const char* status;
  } rows[] = {
      {"terrainMode", "Terrain", 1, "Flat surface"},
      {"elevationSource", "Elevation source", 2, "TerrariumTile"},
  };
  for (const auto& r : rows) {
    press(sheet->row(r.row)->findChild<QWidget*>(QStringLiteral("tapArea")));
    relayout();
    common::SingleChoiceSheet* picker = shown<common::SingleChoiceSheet>();
    ASSERT_NE(picker, nullptr) << r.row;
    EXPECT_EQ(picker->params().title, r.title);
    // Calls the picker's callback with the option's id instead of clicking the option. The
    // callback must both apply the choice and close the picker, as the next checks require. A list
    // that is too short makes at() throw.
    picker->params().onSelect(picker->params().options.at(r.choice).id);
    relayout();
    EXPECT_EQ(shown<common::SingleChoiceSheet>(), nullptr) << r.row << ": the picker closed";
    sheet = shown<ViewfinderSettingsSheet>();
    ASSERT_NE(sheet, nullptr) << r.row << ": the settings sheet stays";
    EXPECT_EQ(statusOf(sheet->row(r.row)), r.status) << r.row;
  }
  // The terrain source and these two preferences outlive the page. They are put back because other
  // tests here expect the initial state, such as the status "Srtm90" for the elevation source.
  geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::srtm90);
  platform::Preferences::instance().remove("vf_demSource");
  platform::Preferences::instance().remove("vf_flattenTerrain");
}

TEST_F(ViewfinderSettingsSheetTest, TheStatusLinesSayWhatThePageShows) {
  openPage(common::GeoPoint{46.5, 8.45});
  viewfinderSettingValues().sunImageType.setValue("NOLONGER");
  viewfinderSettingValues().pinnedSettings.setValue({"capture"});
  // The status texts are computed from the page and an id, with no sheet open. That is why
  // "capture" can have one without a row, and "cityBuildings" yields an empty text rather than
  // "Off".
  const std::pair<const char*, const char*> statuses[] = {
      {"background", "3D terrain"},  {"terrainMode", "Satellite imagery"},
      {"elevationSource", "Srtm90"}, {"sunImage", "Default (disk / photo)"},  // a code no source offers
      {"rotationMode", "Landscape"}, {"poleGuide", "On"},
      {"exposurePreview", "Off"},    {"capture", "Pinned to VR"},  // though it never has a row
      {"search", "Hidden"},          {"cityBuildings", ""},
  };
  for (const auto& [id, status] : statuses) EXPECT_EQ(settingStatusText(*page, id), status) << id;
  page->update([](ViewfinderPageState& state) { state.flattenTerrain = true; });
  EXPECT_EQ(settingStatusText(*page, "terrainMode"), "Flat surface");
  // The terrain is still flattened at this point, so "Off" shows that hidden terrain takes
  // precedence over the flat surface.
  page->update([](ViewfinderPageState& state) { state.showTerrain = false; });
  EXPECT_EQ(settingStatusText(*page, "terrainMode"), "Off");
}

TEST_F(ViewfinderSettingsSheetTest, SevenRowsHaveAnInfoButtonThatOpensTheirExplanation) {
  openPage(common::GeoPoint{46.5, 8.45});
  ViewfinderSettingsSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  const QString searchNote = QStringLiteral(
      "While a Sky Search is open, the arc follows the search instead: the searched body, at the search box's "
      "elevation.");
  const struct {
    const char* id;
    const char* title;
    const char* opening;  // how the explanation begins
  } explained[] = {
      {"elevationSource", "Elevation source", "DEM"},
      {"sunMoonSweep", "Sun & Moon Sweep", "Draws where on the horizon the Sun and the Moon rise and set"},
      {"sunImage", "Sun image", "Draws the Sun with the latest image from a solar observatory"},
      {"meteorSim", "Meteor simulation", "Shows simulated meteors of the selected meteor shower"},
      {"hideDaylight", "Hide Daylight",
       "Show a night sky so stars and the Milky Way remain visible during the day. Their positions still follow the "
       "selected date and time. Enable the Stars and Milky Way layers to see them."},
      {"skyColors", "Realistic sky and cloud colors", "Colors the forecast clouds as they would look"},
      {"poleGuide", "Celestial Pole Guide", "At telephoto"},
  };
  for (const auto& e : explained) {
    const std::optional<SettingInfoTexts> info = settingInfoTexts(sheet, e.id);
    ASSERT_TRUE(info) << e.id;
    EXPECT_EQ(info->title, e.title) << e.id;
    // Only the beginning is compared, except for "hideDaylight", whose expected text runs to
    // several sentences.
    EXPECT_TRUE(info->text.startsWith(QString::fromUtf8(e.opening))) << e.id << ": " << info->text.toStdString();
    QWidget* row = sheet->row(e.id);
    ASSERT_NE(row, nullptr) << e.id;
    auto* button = row->findChild<QAbstractButton*>(QStringLiteral("info"));
    ASSERT_NE(button, nullptr) << e.id;
    press(button);
    relayout();
    // The row's label reads like the title: the info sheet's own labels tell.
    QLabel* body = shown<QLabel>("infoText");
    ASSERT_NE(body, nullptr) << e.id;
    QLabel* title = nullptr;  // the nearest title above the body: the info sheet's
    // findChild searches all descendants, so the first ancestor that yields a title is the closest
    // one holding both labels. A search from the window could meet the title of a settings row
    // first.
    for (QWidget* up = body->parentWidget(); up != nullptr && title == nullptr; up = up->parentWidget()) {
      title = up->findChild<QLabel*>(QStringLiteral("title"));
    }
    ASSERT_NE(title, nullptr) << e.id;
    EXPECT_EQ(title->text(), info->title) << e.id;
    // The label holds HTML, so the expected text is escaped the same way: an "&" would stand there
    // as "&amp;".
    EXPECT_TRUE(body->text().contains(QString::fromUtf8(e.opening).toHtmlEscaped())) << e.id;
    if (std::string_view(e.id) == "sunMoonSweep") snapshot("viewfinder_settings_sheet_info_sweep");
    common::closeSheetOrPop(body);
    relayout();
    // The explanation must be gone before the next round, or the lookup of "infoText" could find
    // the old text again.
    EXPECT_EQ(shown<QLabel>("infoText"), nullptr) << e.id << ": the explanation closed";
  }
  // The sweep's explanation ends with what a running sky search changes,
  // after an empty line; the elevation source joins its seven parts.
  EXPECT_TRUE(settingInfoTexts(sheet, "sunMoonSweep")->text.endsWith("\n\n" + searchNote));
  EXPECT_TRUE(settingInfoTexts(sheet, "elevationSource")->text.contains("Copernicus30"));
  for (const char* id : {"peaks", "farTerrain", "sunMoonTrack", "sceneDot", "rotationMode"}) {
    // A setting without an explanation returns no texts and its row has no info button. The two go
    // together, so a button never opens an empty sheet for these ids.
    EXPECT_FALSE(settingInfoTexts(sheet, id)) << id;
    EXPECT_EQ(sheet->row(id)->findChild<QWidget*>(QStringLiteral("info")), nullptr) << id;
  }
}

TEST_F(ViewfinderSettingsSheetTest, ThePeakRefreshSaysSoThoughThisBuildKeepsNoPeakAreas) {
  openPage(common::GeoPoint{46.5, 8.45});
  ViewfinderSettingsSheet* sheet = openSheet("Map objects");
  ASSERT_NE(sheet, nullptr);
  press(sheet->row("peaks")->findChild<QAbstractButton*>(QStringLiteral("refreshPeaks")));
  relayout();
  EXPECT_TRUE(textShown(QStringLiteral("Peak cache cleared. Refreshing peak names.")));
  // Asks the sheet pointer obtained before the press, so the same sheet must still be able to find
  // its row after the refresh.
  EXPECT_NE(sheet->row("peaks"), nullptr) << "the sheet was refreshed in place";
}

}  // namespace
}  // namespace orvane::viewfinder
