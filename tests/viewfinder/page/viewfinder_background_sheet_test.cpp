/*
 * Drives the choice of the viewfinder's background in two ways, through the sheet that offers it
 * and through direct requests on the page. The fixture's openSheet starts the sheet as a detached
 * coroutine and returns the shown widget, so a test can read its rows and call onSelect itself.
 * What a choice did is then read from the page state, the log and the stored preference
 * vf_background. A request that lacks a key ends on a credentials page which the fixture registers
 * and whose arguments it keeps. Picks of a photo go to file panels that answer as if the user had
 * cancelled.
 */
#include "viewfinder/page/ui/viewfinder_background_sheet.h"

#include <gtest/gtest.h>

#include "common/widgets/dialogs/file_panels.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

// File panels where the user cancels every pick, counting the photo picks.
class CancellingPanels : public common::FilePanels {
 public:
  // Keeps a reference to the caller's counter, so the counter must outlive these panels.
  explicit CancellingPanels(int& picks) : picks_(picks) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::vector<std::string>> chooseFiles(const QWidget*, std::vector<std::string> extensions,
                                                    bool multiple) override {
    // Counts a request only when it asks for one file and accepts jpg; choosing several files, or
    // other types, leaves the counter alone.
    if (!multiple && std::find(extensions.begin(), extensions.end(), "jpg") != extensions.end()) ++picks_;
    // An empty list is how a cancelled pick is reported here, while the two single-file methods
    // report it with nullopt.
    co_return std::vector<std::string>{};
  }

 private:
  int& picks_;
};

class ViewfinderBackgroundSheetTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    // The navigator used below is inherited, so the base set-up has to run before a route is added
    // to it.
    ViewfinderPageSheetTest::SetUp();
    // The service credentials page, as the map registers it.
    navigator->routeRegistry().add("map.providerCredentials", [this](const nlohmann::json& arguments) {
      // Copied into the fixture so that a test can still read the arguments after the route has
      // been built.
      keyPageArguments = arguments;
      return std::make_unique<platform::ui::PageRoute>(new common::testing::SizedPage,
                                                       platform::ui::RouteSettings{.name = "map.providerCredentials"});
    });
  }
  // Opens the sheet on the page and returns it once laid out. The optional refresh is handed on to
  // the sheet, and closed turns true when the awaited call has returned.
  common::SingleChoiceSheet* openSheet(std::function<void()> refresh = {}) {
    // The lambda captures nothing and takes its values as parameters on purpose: parameters are
    // copied into the coroutine's frame, while captures would live in the temporary lambda, which
    // is gone before the sheet closes.
    platform::runDetached([](ViewfinderPage* on, std::function<void()> after, bool* done) -> QCoro::Task<> {
      co_await openViewfinderBackgroundSheet(on, std::move(after));
      *done = true;
    }(page, std::move(refresh), &closed));
    relayout();
    return shown<common::SingleChoiceSheet>();
  }
  std::string front() const { return navigator->currentRoute()->name(); }

  nlohmann::json keyPageArguments;
  // Never set back to false, which is enough because gtest builds a new fixture object for each
  // test.
  bool closed = false;
};

TEST_F(ViewfinderBackgroundSheetTest, WithoutACameraPositionOnlyTheTerrainAndTheCameraAreOffered) {
  openPage(std::nullopt);
  common::SingleChoiceSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->params().title, "Background");
  // Each row reads as title, bar, note. The camera stays listed while none is connected, and its
  // note says why it can't be used yet.
  EXPECT_EQ(choiceRows(*sheet), (std::vector<std::string>{"3D terrain", "Camera Diru View | Connect a camera first"}));
  EXPECT_EQ(sheet->params().selectedId, 0);
  snapshot("viewfinder_background_sheet_no_position");
}

TEST_F(ViewfinderBackgroundSheetTest, AtACameraPositionAllFiveAreOfferedWithTheirKeyStates) {
  openPage(common::GeoPoint{46.5, 8.45});
  common::SingleChoiceSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(choiceRows(*sheet), (std::vector<std::string>{
                                    "3D terrain",
                                    "Picture VR",
                                    "Camera Diru View | Connect a camera first",
                                    "Google 3D Tiles | No key yet — tap to add one",
                                    "Google Streetview | No key yet — tap to add one",
                                }));
  std::vector<std::int64_t> values;
  for (const common::ChoiceOption& option : sheet->params().options) values.push_back(option.id);
  // The ids don't follow the order of the rows: Picture VR is 2, the camera 4, 3D Tiles 3 and
  // Streetview 1. A choice must therefore be passed on by id, not by its row index.
  EXPECT_EQ(values, (std::vector<std::int64_t>{0, 2, 4, 3, 1}));
  snapshot("viewfinder_background_sheet_at_position");
}

TEST_F(ViewfinderBackgroundSheetTest, AChoiceClosesTheSheetThenRequestsTheBackgroundThenRefreshes) {
  openPage(common::GeoPoint{46.5, 8.45});
  std::vector<std::string> order;
  // Reads closed at the moment it runs, so the recorded text tells whether the sheet's coroutine
  // had already ended.
  common::SingleChoiceSheet* sheet = openSheet([&] { order.push_back(closed ? "refresh after close" : "refresh"); });
  ASSERT_NE(sheet, nullptr);
  // Calls the sheet's callback directly instead of clicking a row; 0 is the id of the 3D terrain.
  sheet->params().onSelect(0);
  relayout();
  EXPECT_TRUE(closed);
  EXPECT_EQ(order, (std::vector<std::string>{"refresh after close"}));
  EXPECT_TRUE(page->state().backgroundRequested);
  EXPECT_TRUE(logged("ridizu[vr]: background requested = synthetic"));
  EXPECT_TRUE(logged("ridizu[vr]: background already synthetic")) << "the same background changes nothing";
}

TEST_F(ViewfinderBackgroundSheetTest, ABackgroundWithoutAKeyOpensTheKeyPageAndKeepsTheTerrain) {
  // Storing is allowed here, so an empty preference later on can only come from the missing key
  // and not from the configuration.
  openPage(common::GeoPoint{46.5, 8.45}, {.key = "vr", .persistBackground = true});
  const std::pair<ViewfinderBackground, const char*> cases[] = {
      {ViewfinderBackground::streetView, "google_streetview"},
      {ViewfinderBackground::google3dTiles, "google_3d_tiles"},
  };
  for (const auto& [background, provider] : cases) {
    page->requestBackground(background);
    relayout();
    EXPECT_EQ(front(), "map.providerCredentials") << provider;
    // If the argument is absent, value gives the empty default and the comparison fails with the
    // provider's name in view.
    EXPECT_EQ(keyPageArguments.value("providerId", ""), provider);
    EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
    EXPECT_FALSE(platform::Preferences::instance().getString("vf_background")) << "nothing stored";
    // Takes the key page off again, so the next provider starts from the viewfinder and front
    // can't report the page of the previous one.
    navigator->pop();
    relayout();
  }
  EXPECT_TRUE(logged("ridizu[vr]: background requested = streetView"));
}

TEST_F(ViewfinderBackgroundSheetTest, TheChoiceIsStoredOnlyWhereTheCreatorAllowsIt) {
  // Two conditions must hold for a choice to be stored: persistBackground is set and the page
  // isn't sky-only. The third case keeps the flag set to show that the scene mode alone prevents
  // storing.
  const struct {
    const char* name;
    ViewfinderConfiguration params;
    bool stored;
  } cases[] = {
      {"creator allows it", {.key = "vr", .persistBackground = true}, true},
      {"creator does not", {.key = "vr", .persistBackground = false}, false},
      {"sky-only page", {.sceneMode = ViewfinderSceneMode::skyOnly, .key = "vr", .persistBackground = true}, false},
  };
  for (const auto& c : cases) {
    // Clears what the previous case stored; otherwise the first case's value would still be found
    // in the second.
    platform::Preferences::instance().remove("vf_background");
    openPage(common::GeoPoint{46.5, 8.45}, c.params);
    page->requestBackground(ViewfinderBackground::synthetic);
    EXPECT_EQ(platform::Preferences::instance().getString("vf_background").has_value(), c.stored) << c.name;
    navigator->pop();
    relayout();
  }
}

TEST_F(ViewfinderBackgroundSheetTest, ThePictureAndTheCameraAreNeverStoredAndFallBackToTheTerrain) {
  int picks = 0;
  common::setFilePanels(std::make_unique<CancellingPanels>(picks));
  openPage(common::GeoPoint{46.5, 8.45}, {.key = "vr", .persistBackground = true});
  // The picture asks for a photo first; a cancelled pick keeps the terrain.
  for (const ViewfinderBackground background : {ViewfinderBackground::picture, ViewfinderBackground::camera}) {
    page->requestBackground(background);
    relayout();
    EXPECT_FALSE(platform::Preferences::instance().getString("vf_background"));
    EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  }
  // Two backgrounds were requested but one pick was made: the picture asks for a photo, and the
  // camera is turned down without asking for a file.
  EXPECT_EQ(picks, 1);
  EXPECT_TRUE(logged("ridizu[vr]: background not available = camera"));
  // The panels refer to the local counter, so they are taken out before it goes out of scope.
  common::setFilePanels(nullptr);
}

}  // namespace
}  // namespace orvane::viewfinder
