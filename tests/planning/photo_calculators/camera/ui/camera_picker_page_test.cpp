/*
 * Runs the camera picker page against a source whose loads stay open until the test answers them,
 * so the states before, during and after a load can be checked one by one. A page shows the bodies
 * in hand, starts an unforced load and replaces its bodies with the answer; filters then narrow
 * the rows, and a tapped row closes the page with its camera as the route result. Filters are
 * remembered outside the page, so the fixture clears them around each test. One test uses the
 * application's own database offline, and the last checks the conversion of the result without a
 * page.
 */
#include "planning/photo_calculators/camera/ui/camera_picker_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "camera/remote/sensor_database_sources.h"
#include "camera_page_fixture.h"
#include "common/backend/backend_settings.h"
#include "planning/photo_calculators/camera/camera_sensor_database.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "platform/core/completer.h"
#include "planning/photo_calculators/camera/ui/camera_picker_list.h"

namespace orvane::planning {
namespace {

using common::SensorSpec;
using common::SensorType;

SensorSpec body(const char* maker, const char* model, double width, double height, double mp) {
  return {.name = model, .maker = std::string(maker), .widthMm = width, .heightMm = height, .megapixels = mp};
}

// A database the test drives: the bodies in hand, and loads that wait until
// the test answers them.
struct FakeDatabase {
  // Four bodies of three makers, two of them by the same maker. Row counts in the tests build on
  // these numbers.
  std::vector<SensorSpec> current{body("Sony", "A7 IV", 35.9, 23.9, 33), body("Sony", "FX30", 23.3, 15.5, 26),
                                  body("Leica", "Q3", 36, 24, 60.3), body("Canon", "EOS R5", 36, 24, 45)};
  // Each load with its force flag and the completer its coroutine waits on. Entries stay after
  // they are answered, so a test can still check the flag.
  std::vector<std::pair<bool, platform::Completer<std::vector<SensorSpec>>>> loads;
  // Index of the first load not yet answered. Loads are answered in the order they started, and
  // at() throws when answer() is called with none waiting.
  std::size_t answered = 0;

  // Answers the next load that waits.
  void answer(std::vector<SensorSpec> specs) { loads.at(answered++).second.complete(std::move(specs)); }
  // Ends every load still waiting, so no coroutine outlives the test.
  void answerAll() {
    while (answered < loads.size()) answer({});
  }

  // The callbacks hold a pointer to this object, so it has to outlive the pages that use them and
  // must stay where it is.
  CameraPickerSource source() {
    // Reads `current` at the time of the call, so a test can change the bodies before it opens a
    // page.
    return {.currentSpecs = [this] { return current; },
            .load = [this](bool force) -> QCoro::Task<std::vector<SensorSpec>> {
              platform::Completer<std::vector<SensorSpec>> answer;
              // The list gets a copy of the completer, and completing that copy resumes the wait
              // on the local one below. After the wait begins the coroutine uses nothing captured,
              // so it can finish even when the page that started it has closed.
              loads.emplace_back(force, answer);
              co_return co_await answer;
            },
            .isRemoteSupported = [](const std::string& maker,
                                    const std::string& model) { return maker == "Sony" && model == "A7 IV"; },
            .remoteSupportedMakers = {"Sony", "Canon"}};
  }
};

class CameraPickerPageTest : public testing::CameraPageTest {
 protected:
  void SetUp() override {
    CameraPageTest::SetUp();
    rememberedCameraPickerFilters() = {};
  }
  void TearDown() override {
    rememberedCameraPickerFilters() = {};
    CameraPageTest::TearDown();
    // Loads may still wait here, for instance those of pages opened without an answer. They get an
    // empty list, and the pump then lets the resumed coroutines run out while `database` still
    // exists.
    database.answerAll();
    pump();
  }

  CameraPickerPage* openPicker() {
    // Each page gets its own source, but they share one database, so the loads of several pages
    // queue up in the same list.
    auto* page = open(new CameraPickerPage(database.source()), "CameraPickerPage");
    return page;
  }
  static std::vector<std::string> rowNames(const CameraPickerPage& page) {
    std::vector<std::string> names;
    // The "# " prefix keeps a header distinct from a camera row in the flat list of names.
    for (const CameraPickerRow& row : page.rows()) names.push_back(row.header ? "# " + row.title : row.camera.name);
    return names;
  }
  static QWidget* chip(CameraPickerPage& page, const QString& name) {
    return page.findChild<QWidget*>(name);
  }
  static QWidget* makerChip(CameraPickerPage& page, const QString& maker) {
    for (QWidget* chip : page.findChildren<QWidget*>(QStringLiteral("makerChip"))) {
      if (chip->property("maker").toString() == maker && !chip->property("gone").toBool()) return chip;
    }
    return nullptr;
  }

  FakeDatabase database;
};

TEST_F(CameraPickerPageTest, OpensAtOnceWithTheBodiesInHandThenTakesTheLoadedList) {
  CameraPickerPage* page = openPicker();
  ASSERT_EQ(database.loads.size(), 1u);
  // The load a page starts by itself is not forced; compare the refresh test below.
  EXPECT_FALSE(database.loads[0].first);
  EXPECT_TRUE(page->loading());
  EXPECT_EQ(rowNames(*page).front(), "# Common sensor sizes");
  EXPECT_EQ(rowNames(*page).size(), 1u + 8u + 3u + 4u);  // 8 common sizes, 3 makers, 4 bodies
  snapshot(*window, "camera_picker");

  database.answer({body("Nikon", "Z8", 35.9, 23.9, 45.7)});
  settle();
  EXPECT_FALSE(page->loading());
  const std::vector<std::string> names = rowNames(*page);
  // The first bodies included a maker that sorts after this one. That the list now ends here shows
  // the answer replaced the old bodies and was not merged with them.
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"# Nikon", "Z8"}));
}

TEST_F(CameraPickerPageTest, TheListSaysLoadingUntilTheFirstLoadThenNoMatches) {
  // With no bodies in hand, and a search that hides the common sizes, the page has no rows and
  // shows its message label instead.
  database.current.clear();
  // Set before the page opens, because a new page takes over the remembered filters.
  rememberedCameraPickerFilters().query = "zzz";
  CameraPickerPage* page = openPicker();
  auto* empty = page->findChild<QLabel*>(QStringLiteral("cameraPickerEmpty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), QStringLiteral("Downloading camera list…"));
  snapshot(*window, "camera_picker_loading");
  // An empty answer still ends the loading state, and the same label changes its text.
  database.answer({});
  settle();
  EXPECT_EQ(empty->text(), QStringLiteral("No matching cameras"));
  snapshot(*window, "camera_picker_empty");
}

TEST_F(CameraPickerPageTest, TypingFiltersTrimmedAndHidesTheCommonSizes) {
  CameraPickerPage* page = openPicker();
  QLineEdit* search = page->searchField();
  QWidget* clear = page->findChild<QWidget*>(QStringLiteral("cameraPickerClear"));
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(clear->isVisible());
  // The blanks at both ends are there to be trimmed, and the capitals to be lowered.
  QTest::keyClicks(search, QStringLiteral("  Sony A7 "));
  settle();
  EXPECT_EQ(page->filters().query, "sony a7");
  EXPECT_EQ(rowNames(*page), (std::vector<std::string>{"# Sony", "A7 IV"}));
  EXPECT_TRUE(clear->isVisible());
  // The filter uses the trimmed, lower-cased text, while the remembered text is what was typed,
  // blanks included, so that the next page can show it again in its search field.
  EXPECT_EQ(rememberedCameraPickerFilters().query, "  Sony A7 ");
  snapshot(*window, "camera_picker_search");

  // Clearing empties the field and the filter together, which also brings the common sizes back.
  tap(clear);
  settle();
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_EQ(page->filters().query, "");
  EXPECT_EQ(rowNames(*page).front(), "# Common sensor sizes");
}

TEST_F(CameraPickerPageTest, TheFullFrameChipKeepsTheFullFrameSizeAndBodies) {
  CameraPickerPage* page = openPicker();
  tap(chip(*page, QStringLiteral("sizeClassChip_ff")));
  settle();
  EXPECT_EQ(page->filters().typeFilter, SensorType::fullFrame);
  EXPECT_EQ(rememberedCameraPickerFilters().typeFilter, SensorType::fullFrame);
  // The body of 23.3×15.5 mm drops out, while 35.9×23.9 mm still counts as full frame. A size
  // class, unlike a search, leaves the matching common size in the list.
  EXPECT_EQ(rowNames(*page), (std::vector<std::string>{"# Common sensor sizes", "Full frame (36×24)", "# Canon", "EOS R5",
                                                       "# Leica", "Q3", "# Sony", "A7 IV"}));
  auto* ff = dynamic_cast<QAbstractButton*>(chip(*page, QStringLiteral("sizeClassChip_ff")));
  ASSERT_NE(ff, nullptr);
  EXPECT_TRUE(ff->isChecked());
}

// Two rules of the source work here. The list of remote makers decides whether the chosen maker
// survives the toggle, and the rule for single models decides which makers keep a chip. The source
// names two remote makers, but the one body of the second fails the model rule, so that maker gets
// no chip.
TEST_F(CameraPickerPageTest, TheRemoteFilterClearsAMakerTheRemoteDoesNotKnow) {
  struct Case {
    const char* maker;
    bool kept;
  };
  for (const Case c : {Case{"Leica", false}, Case{"Sony", true}}) {
    // The filters of the previous round were remembered and would otherwise carry over into the
    // new page.
    rememberedCameraPickerFilters() = {};
    CameraPickerPage* page = openPicker();
    page->setMakerFilter(c.maker);
    page->toggleRemoteOnly();
    settle();
    EXPECT_TRUE(page->filters().remoteOnly);
    EXPECT_TRUE(rememberedCameraPickerFilters().remoteOnly);
    EXPECT_EQ(page->filters().makerFilter.has_value(), c.kept) << c.maker;
    EXPECT_EQ(rememberedCameraPickerFilters().maker.has_value(), c.kept) << c.maker;
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("Only show camera models this app can connect to and control")));
    // Only makers with a body the remote controls stay as chips.
    EXPECT_EQ(page->makerChips(), (std::vector<std::optional<std::string>>{std::nullopt, "Sony"}));
    // The toggle back has its own message, so both directions are announced.
    page->toggleRemoteOnly();
    settle();
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("Showing every camera in the database")));
    navigator->pop();
    settle();
  }
}

TEST_F(CameraPickerPageTest, ARefreshForcesALoadAndCountsTheBodies) {
  CameraPickerPage* page = openPicker();
  // Answers the load from opening the page, so that the refresh becomes load 1.
  database.answer(database.current);
  settle();
  tap(page->findChild<QWidget*>(QStringLiteral("cameraPickerRefresh")));
  pump();
  ASSERT_EQ(database.loads.size(), 2u);
  EXPECT_TRUE(database.loads[1].first);
  // Load 1 is not answered yet, so the page stays in this state until the test answers it further
  // down.
  EXPECT_TRUE(page->refreshing());
  EXPECT_TRUE(shownMessages().contains(QStringLiteral("Downloading the latest camera list…")));
  // A second tap while the refresh runs starts nothing.
  page->refresh();
  EXPECT_EQ(database.loads.size(), 2u);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/camera_snapshots");
  // QPixmap::save() does not create folders, so the folder has to exist first.
  QDir().mkpath(dir);
  EXPECT_TRUE(window->grab().save(dir + "/camera_picker_refreshing.png"));

  database.answer({body("Sony", "A1", 35.9, 24, 50.1), body("Nikon", "Z8", 35.9, 23.9, 45.7)});
  settle();
  EXPECT_FALSE(page->refreshing());
  // The answer replaces the four earlier bodies, and the count in the message is that of the new
  // list.
  EXPECT_EQ(page->specs().size(), 2u);
  EXPECT_TRUE(shownMessages().contains(QStringLiteral("Camera list updated — 2 cameras")));
}

TEST_F(CameraPickerPageTest, APageClosedDuringItsLoadIgnoresTheAnswer) {
  openPicker();
  // The page closes while its load is still waiting, so the answer below resumes work whose page
  // is gone. It must end without touching that page or the one now shown.
  navigator->pop();
  settle();
  ASSERT_EQ(database.loads.size(), 1u);
  database.answer({body("Nikon", "Z8", 35.9, 23.9, 45.7)});
  settle();
  EXPECT_EQ(currentPage(), home);
}

TEST_F(CameraPickerPageTest, TheFiltersAreRememberedForTheNextPage) {
  CameraPickerPage* first = openPicker();
  // Search, size class and maker are set together, so the second page has to restore all three.
  QTest::keyClicks(first->searchField(), QStringLiteral("eos"));
  first->setTypeFilter(SensorType::fullFrame);
  first->setMakerFilter("Canon");
  settle();
  navigator->pop();
  settle();
  CameraPickerPage* second = openPicker();
  EXPECT_EQ(second->searchField()->text(), QStringLiteral("eos"));
  EXPECT_EQ(second->filters().query, "eos");
  EXPECT_EQ(second->filters().typeFilter, SensorType::fullFrame);
  EXPECT_EQ(second->filters().makerFilter, "Canon");
  // The chosen maker hides the common sizes, so just its header and the one matching body remain.
  EXPECT_EQ(rowNames(*second), (std::vector<std::string>{"# Canon", "EOS R5"}));
}

TEST_F(CameraPickerPageTest, TappingARowClosesThePageWithThatCamera) {
  std::optional<nlohmann::json> result;
  // The lambda captures by reference and is itself a named local, so `result` and the captures
  // stay valid while the coroutine waits for the page to close.
  auto picked = [&]() -> QCoro::Task<> {
    result = co_await navigator->push(std::make_unique<platform::ui::PageRoute>(
        new CameraPickerPage(database.source()), platform::ui::RouteSettings{.name = "CameraPickerPage"}));
  };
  // push() yields its result when the page closes. Running the wait detached leaves the test free
  // to tap in the meantime.
  platform::runDetached(picked());
  settle();
  auto* page = dynamic_cast<CameraPickerPage*>(currentPage());
  ASSERT_NE(page, nullptr);
  auto* list = dynamic_cast<CameraPickerList*>(page->findChild<QWidget*>(QStringLiteral("cameraPickerList")));
  ASSERT_NE(list, nullptr);
  // The first common size row, under its header.
  tap(list, {40, list->rowTop(1) + CameraPickerList::kCameraHeight / 2});
  settle();
  ASSERT_TRUE(result);
  const std::optional<common::CameraSensor> camera = cameraFromPickerResult(*result);
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->name, "Full frame (36×24)");
  // A common size belongs to no maker, and that absence has to come through the route result as
  // well.
  EXPECT_FALSE(camera->maker);
  EXPECT_DOUBLE_EQ(camera->widthMm, 36);
  EXPECT_EQ(camera->megapixels, 45.0);
}

// The application's database with the backend and the sensor-size list
// both unreachable: the built-in bodies.
TEST_F(CameraPickerPageTest, OfflineTheBuiltInBodiesFollowTheCommonSizesUnderTheirMakers) {
  platform::Preferences& prefs = platform::Preferences::instance();
  // Nothing listens on an unused port, so requests to this address fail and the database has to
  // fall back.
  prefs.setString(common::kBackendEndpointKey,
                  "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
  prefs.setString(camera::kSensorCsvUrlKey,
                  "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()) + "/sensors.csv");
  // Reset after the addresses are set, so that the database does not go on with what an earlier
  // test loaded.
  CameraSensorDatabase::instance().resetForTesting();
  auto* page = open(new CameraPickerPage, "CameraPickerPage");
  // Real network calls have to fail first, so the loop runs until the page reports the end of
  // loading.
  ASSERT_TRUE(orvane::testing::runLoopUntil([page] { return !page->loading(); }));
  int headers = 0;
  int bodies = 0;
  for (const CameraPickerRow& row : page->rows()) {
    // The header of the common sizes is no maker header and the sizes have no maker, so neither
    // adds to these counts.
    if (row.header && row.makerHeader) ++headers;
    if (!row.header && row.camera.maker) ++bodies;
  }
  EXPECT_EQ(page->rows().front().title, "Common sensor sizes");
  EXPECT_EQ(bodies, 220);
  EXPECT_EQ(headers, 17);
  // With the remote filter on, only the makers the remote knows keep chips.
  page->toggleRemoteOnly();
  // The empty value comes first and stands for no maker filter. The makers follow in plain
  // character order, where a capital M sorts before a small l.
  EXPECT_EQ(page->makerChips(), (std::vector<std::optional<std::string>>{std::nullopt, "Canon", "Fujifilm", "Nikon",
                                                                         "OM System", "Olympus", "Panasonic", "Sony"}));
  // Drops the offline result, so that later tests do not start from it.
  CameraSensorDatabase::instance().resetForTesting();
}

TEST(CameraPickerResult, ACameraSurvivesTheRouteResultAndAnythingElseIsNone) {
  const common::CameraSensor camera{.name = "A7 IV", .maker = "Sony", .widthMm = 35.9, .heightMm = 23.9, .megapixels = 33};
  EXPECT_EQ(cameraFromPickerResult(cameraPickerResult(camera)), camera);
  // Maker and megapixels may both be missing, and missing values must come back as missing, not as
  // an empty text or zero.
  const common::CameraSensor bare{.name = "Custom", .maker = std::nullopt, .widthMm = 36, .heightMm = 24, .megapixels = {}};
  EXPECT_EQ(cameraFromPickerResult(cameraPickerResult(bare)), bare);
  EXPECT_FALSE(cameraFromPickerResult(nullptr));
  // The width is a text here, not a number. It is refused rather than converted, although it reads
  // as 36.
  EXPECT_FALSE(cameraFromPickerResult(nlohmann::json{{"name", "x"}, {"w", "36"}, {"h", 24}}));
  EXPECT_FALSE(cameraFromPickerResult(nlohmann::json::array()));
}

}  // namespace
}  // namespace orvane::planning
