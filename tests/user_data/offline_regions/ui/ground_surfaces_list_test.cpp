// The ground surfaces list: its rows, its notes and its probe, with a look at
// each state.
#include "user_data/offline_regions/ui/ground_surfaces_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/overlay_host.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"
#include "user_data/threed_tiles/ui/ground_surface_views.h"
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

namespace orvane::user_data {
namespace {

using common::ThreeDTilesSurfaceReport;
using testing::runLoopUntil;

// Pictures go beside the test program. The folder is made first, since saving an image does not
// create one.
QString snapshotDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/user_data_view_snapshots");
  QDir().mkpath(dir);
  return dir;
}

// Shows the list in a real overlay window and looks at its widgets. A list either gets its report
// handed over or has to probe for it, and the tests follow both ways up to the rows, the notes and
// the picked row.
struct GroundSurfacesListTest : ::testing::Test {
  void SetUp() override {
    // The cache of probed points and the probe itself outlast a test. An answer left for the same
    // point would let a list skip the loading state, so both are cleared before and after.
    clearGroundProbeCacheForTesting();
    ThreeDTilesSurfaceProbe::instance().resetForTesting();
    window.setContent(new QWidget);
    // Provided on the window before any list is made, so the lists inside it find their English
    // texts.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(360, 320);
    window.show();
  }
  void TearDown() override {
    ThreeDTilesSurfaceProbe::instance().resetForTesting();
    clearGroundProbeCacheForTesting();
  }

  // An empty report makes the list probe by itself. The ground argument is the height from the
  // elevation model, which may differ from the ground in the report. The window's content owns the
  // list, so the caller does not delete it.
  GroundSurfacesList* show(std::optional<ThreeDTilesSurfaceReport> report, double ground = 500) {
    auto* list = new GroundSurfacesList(47.37, 8.54, ground, [this](const GroundSurfaceRow& row) { picked = row; },
                                        std::move(report), window.content());
    list->setGeometry(0, 0, 360, 320);
    list->setAutoFillBackground(true);
    list->show();
    QCoreApplication::processEvents();
    return list;
  }
  // The views have no meta-object of their own: found by type among the widgets.
  template <typename View>
  static std::vector<View*> views(const QWidget* list) {
    std::vector<View*> found;
    // Goes through all descendants, not just direct children, so it also finds rows nested in
    // containers.
    for (QWidget* child : list->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<View*>(child)) found.push_back(view);
    }
    return found;
  }
  static QStringList notes(const QWidget* list) {
    QStringList texts;
    for (const auto* note : views<GroundSurfacesNote>(list)) texts << note->text();
    return texts;
  }
  static std::vector<GroundSurfaceRowView*> rows(const QWidget* list) { return views<GroundSurfaceRowView>(list); }
  // A list without a header counts as not busy.
  static bool busy(const QWidget* list) {
    const auto headers = views<GroundSurfacesHeader>(list);
    return !headers.empty() && headers.front()->busy();
  }

  platform::ui::OverlayHost window;
  std::optional<GroundSurfaceRow> picked;
};

TEST_F(GroundSurfacesListTest, AHandedReportShowsItsRowsAtOnceAndATapPicksOne) {
  // The heights are out of order on purpose: the rows come out from the ground up. 502.6 is 2.6 m
  // above the ground and stays, while 502.5 is exactly 2.5 m above it and is dropped, so a surface
  // must be higher than that limit.
  GroundSurfacesList* list = show(ThreeDTilesSurfaceReport{.pinSurfaces = {530, 502.6, 502.5}, .ground = 500});
  EXPECT_FALSE(list->loading());
  EXPECT_FALSE(busy(list));
  EXPECT_TRUE(notes(list).isEmpty());
  const auto shown = rows(list);
  ASSERT_EQ(shown.size(), 3u) << "2.5 m above the ground is left out";
  EXPECT_EQ(shown[0]->title(), "Ground");
  EXPECT_EQ(shown[0]->heightText(), "500.00 m");
  EXPECT_TRUE(shown[0]->subtitle().isEmpty());
  EXPECT_EQ(shown[1]->title(), "Deck / roof");
  EXPECT_EQ(shown[1]->subtitle(), "2.60 m above the ground");
  EXPECT_EQ(shown[2]->heightText(), "530.00 m");
  EXPECT_TRUE(list->grab().save(snapshotDir() + "/ground_surfaces_list_rows.png"));

  QTest::mouseClick(shown[2], Qt::LeftButton, {}, shown[2]->rect().center());
  ASSERT_TRUE(picked);
  // The row carries its height over the ground, 530 - 500 = 30, not the absolute height it shows.
  EXPECT_EQ(picked->heightAboveGround, 30);
}

TEST_F(GroundSurfacesListTest, FarFromTheElevationModelItWarnsAboveSelectableRows) {
  // The report puts the ground at 520 and the elevation model at 500. The gap of 20 m brings the
  // warning, yet the ground row and the surface at 540 are still listed.
  GroundSurfacesList* list = show(ThreeDTilesSurfaceReport{.pinSurfaces = {540}, .ground = 520}, 500);
  EXPECT_EQ(notes(list), QStringList{"The 3D ground is far from the elevation model here (trees or a mesh error?). "
                                     "Check before using it."});
  const auto shown = rows(list);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(list->grab().save(snapshotDir() + "/ground_surfaces_list_disagree.png"));
  QTest::mouseClick(shown[0], Qt::LeftButton, {}, shown[0]->rect().center());
  ASSERT_TRUE(picked) << "the rows stay selectable";
  EXPECT_TRUE(picked->ground);
}

TEST_F(GroundSurfacesListTest, WithoutAReportItProbesAfterItsFirstFrame) {
  // Stands in for the system's key storage and must be there before the credentials store is reset
  // and written. It is declared first, so it also outlives the last reset at the end of the test.
  testing::ScopedInMemorySecureStore keyring;
  testing::RecordingWebPages pages;
  auto& store = map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  testing::runTask(store.setProviderCredential("google_3d_tiles", "AIzaListKey"));
  store.setProviderEnabled("google_3d_tiles", true);

  GroundSurfacesList* list = show(std::nullopt);
  EXPECT_TRUE(list->loading());
  EXPECT_TRUE(busy(list));
  EXPECT_EQ(notes(list), QStringList{"Reading the 3D surfaces here…"});
  EXPECT_TRUE(list->grab().save(snapshotDir() + "/ground_surfaces_list_loading.png"));

  // The probe waits for the first frame, so the loading state above could be checked before any
  // page was opened.
  platform::FrameScheduler::instance().pumpFrame();
  // The steps follow the probe's own order: the page starts loading, the load finishes, the start
  // script runs, and then the page reports its surfaces. Each wait keeps the test from answering
  // before the probe has got that far.
  ASSERT_TRUE(runLoopUntil([&] { return pages.last() != nullptr && pages.record->loads > 0; }));
  pages.last()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return !pages.record->scriptsStartingWith("g3dInit(").isEmpty(); }));
  pages.last()->callHandler(QStringLiteral("Orvane"),
                            {QStringLiteral(R"({"type":"surface","data":{"requestedEyeM":530,"eyeM":530,)"
                                            R"("pinSurfacesM":[512],"lat":47.37,"lng":8.54,"groundM":500}})")});
  ASSERT_TRUE(runLoopUntil([&] { return !list->loading(); }));
  // The ground at 500 and the one surface at 512.
  EXPECT_EQ(rows(list).size(), 2u);

  // The point is known now: a new list shows it at once, without a spinner.
  GroundSurfacesList* again = show(std::nullopt);
  EXPECT_FALSE(again->loading());
  EXPECT_EQ(rows(again).size(), 2u);
  store.resetForTesting();
}

TEST_F(GroundSurfacesListTest, AProbeThatFindsNothingSaysSo) {
  // No 3D-tiles provider: the probe answers none.
  map::ProviderCredentialsStore::instance().resetForTesting();
  GroundSurfacesList* list = show(std::nullopt);
  platform::FrameScheduler::instance().pumpFrame();
  // Finding nothing must still end the loading state; otherwise the spinner would turn for good.
  ASSERT_TRUE(runLoopUntil([&] { return !list->loading(); }));
  EXPECT_TRUE(rows(list).empty());
  EXPECT_EQ(notes(list), QStringList{"No 3D surfaces found here."});
  EXPECT_FALSE(busy(list));
  EXPECT_TRUE(list->grab().save(snapshotDir() + "/ground_surfaces_list_empty.png"));
}

}  // namespace
}  // namespace orvane::user_data
