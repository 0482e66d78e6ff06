/*
 * Checks how a notice about failing map tiles reaches the user: as a home banner, as a card in its
 * scope, or as a card of its own. A RasterTilesUnavailableNotice finds the MapSourceNoticeScope it
 * sits under and registers there; the scope's banner mode decides between the shell port's banner
 * calls and a card. The fixture fills that port with recording callbacks, so tests can follow a
 * notice through creation, mode change, reparenting and deletion. The last test builds the home
 * banner itself and runs its retry action.
 */
#include <gtest/gtest.h>

#include "support/task_runner.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "home/banners/home_banner_center.h"
#include "home/banners/map_source_banners.h"
#include "layers_fixture.h"
#include "map/surface/raster_tile_failure_notice.h"
#include "map/surface/map_source_notice_scope.h"
#include "map/surface/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

// Records what the scope asks of the banner centre.
class MapSourceNoticeTest : public testing::LayersWindowTest {
 protected:
  void SetUp() override {
    LayersWindowTest::SetUp();
    mapHost = new QWidget;
  }
  // A scope takes the map host in; one that none took, or that its scope
  // gave back on going away, is deleted here.
  void TearDown() override {
    if (mapHost && !mapHost->parent()) delete mapHost;
    LayersWindowTest::TearDown();
  }
  MapSourceNoticeScope* makeScope(bool bannerMode) {
    scope = new MapSourceNoticeScope(mapHost, bannerMode, host);
    scope->resize(host->size());
    scope->show();
    return scope;
  }
  MapSourceNoticeContent content(QString message = QStringLiteral("Tiles are not loading")) {
    return {.message = std::move(message), .onRetry = [this] { ++retries; }, .onDismiss = [] {}};
  }

  std::vector<QString> posted;
  int removed = 0;
  int retries = 0;
  // Turns null by itself when the widget is deleted along with a parent, so TearDown does not
  // delete it twice.
  QPointer<QWidget> mapHost;
  MapSourceNoticeScope* scope = nullptr;
  // Declared after the members its callbacks write to, so those are built before it and destroyed
  // after it.
  orvane::testing::ScopedPortFill<MapLayersShellPort> shell{mapLayersShellPort, [this](MapLayersShellPort& port) {
                                                              port.postMapSourceBanner = [this](MapSourceBannerRequest r) {
                                                                posted.push_back(r.message);
                                                                // Calls the retry at once, so each posting that
                                                                // carries one also adds to retries.
                                                                if (r.onRetry) r.onRetry();
                                                              };
                                                              port.removeMapSourceBanner = [this] { ++removed; };
                                                            }};
};

TEST_F(MapSourceNoticeTest, InBannerModeANoticeIsPostedAtOnceAndRemovedWhenItGoes) {
  makeScope(true);
  // The constructor already registers with the scope around mapHost; no event loop runs before the
  // banner is counted.
  auto* notice = new RasterTilesUnavailableNotice(content(), mapHost);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted.front(), "Tiles are not loading");
  EXPECT_EQ(retries, 1) << "the banner's retry is the notice's";
  EXPECT_EQ(scope->activeNotice(), notice);
  EXPECT_EQ(scope->card(), nullptr);
  delete notice;
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(scope->activeNotice(), nullptr);
}

TEST_F(MapSourceNoticeTest, OutOfBannerModeTheNoticeShowsAsACardAfterTheFrameAndTurnsIntoTheBanner) {
  makeScope(false);
  auto* notice = new RasterTilesUnavailableNotice(content(), mapHost);
  EXPECT_EQ(scope->card(), nullptr) << "the card waits for the frame";
  // Showing the card is put off by one frame, while the switch to banner mode below posts at once.
  pumpFrame();
  ASSERT_NE(scope->card(), nullptr);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(scope->card()->pos(), QPoint(12, 12));
  snapshot(window.get(), "map_source_notice_card");

  scope->setBannerMode(true);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_FALSE(scope->pendingNotice().has_value());
  EXPECT_EQ(scope->card(), nullptr);
  scope->setBannerMode(false);
  EXPECT_EQ(removed, 1);
  delete notice;
}

TEST_F(MapSourceNoticeTest, ANoticeThatGoesAwayTakesItsCardAlong) {
  makeScope(false);
  auto* notice = new RasterTilesUnavailableNotice(content(), mapHost);
  pumpFrame();
  ASSERT_NE(scope->card(), nullptr);
  delete notice;
  pumpFrame();
  EXPECT_EQ(scope->card(), nullptr);
  EXPECT_FALSE(scope->pendingNotice().has_value());
}

TEST_F(MapSourceNoticeTest, AScopeGoingAwayInBannerModeRemovesTheBanner) {
  makeScope(true);
  new RasterTilesUnavailableNotice(content(), mapHost);
  // The notice is still alive here, so the removal comes from the scope's own end and not from the
  // notice's.
  delete scope;
  EXPECT_EQ(removed, 1);
}

TEST_F(MapSourceNoticeTest, WithoutAScopeTheNoticeDrawsItsOwnCard) {
  // Parented to host and not to mapHost, with no scope made, so the notice has nowhere to
  // register.
  auto* notice = new RasterTilesUnavailableNotice(content(), host);
  notice->resize(360, 140);
  notice->show();
  settle();
  auto* card = notice->findChild<RasterTileFailureNotice*>();
  ASSERT_NE(card, nullptr);
  auto* retry = card->findChild<QPushButton*>("map_source_notice_retry");
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->text(), "Retry Map");
  QTest::mouseClick(retry, Qt::LeftButton);
  EXPECT_EQ(retries, 1);
  EXPECT_TRUE(posted.empty());
}

TEST_F(MapSourceNoticeTest, ANoticeMovedUnderAnotherScopeIsReleasedBeforeItClaimsTheNewOne) {
  makeScope(true);
  auto* otherHost = new QWidget;
  auto* other = new MapSourceNoticeScope(otherHost, true, host);
  auto* notice = new RasterTilesUnavailableNotice(content(), mapHost);
  ASSERT_EQ(posted.size(), 1u);
  ASSERT_EQ(scope->activeNotice(), notice);

  // Qt tells a widget about its new parent inside setParent, so the counts can be checked right
  // after. The old scope has to let go first: both drive the same banner, and a late removal would
  // take down the one just posted.
  notice->setParent(otherHost);
  EXPECT_EQ(removed, 1) << "the first scope dropped the banner it owned";
  EXPECT_EQ(posted.size(), 2u) << "then the new scope posted it again";
  EXPECT_EQ(scope->activeNotice(), nullptr);
  EXPECT_EQ(other->activeNotice(), notice);
  EXPECT_EQ(notice->scope(), other);

  // Claiming again under the same scope replaces the banner's content.
  notice->setContent(content(QStringLiteral("Still not loading")));
  // Still 1: new content is posted over the old banner with no removal in between.
  EXPECT_EQ(removed, 1);
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted.back(), "Still not loading");

  // Out of every scope it registers nowhere and posts nothing.
  notice->setParent(host);
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(posted.size(), 3u);
  EXPECT_EQ(notice->scope(), nullptr);
  // With no scope left the notice goes back to drawing its own card.
  EXPECT_NE(notice->findChild<RasterTileFailureNotice*>(), nullptr);
  delete notice;
  delete other;
}

TEST(MapSourceBannerTest, TheBannerRetriesThroughTheNoticeAndOpensTheSources) {
  int retries = 0;
  const home::HomeBanner banner =
      home::buildMapSourceBanner({.message = QStringLiteral("down"), .onRetry = [&retries] { ++retries; }});
  EXPECT_EQ(banner.id, "map_source");
  EXPECT_EQ(banner.priority, 1);
  EXPECT_FALSE(banner.rememberDismissal);
  EXPECT_FALSE(banner.transient);
  ASSERT_EQ(banner.actions.size(), 2u);
  EXPECT_FALSE(banner.actions[0].dismissesBanner);
  EXPECT_TRUE(banner.actions[1].dismissesBanner);
  EXPECT_EQ(banner.actions[1].icon, "layers_outlined");
  // The action returns a task, which has to be run for the retry to be counted.
  orvane::testing::runTask(banner.actions[0].run(nullptr));
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(banner.message(nullptr), "down");
}

}  // namespace
}  // namespace orvane::map
