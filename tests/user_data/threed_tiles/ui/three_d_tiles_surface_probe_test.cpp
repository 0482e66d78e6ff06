// The hidden ground probe against recording pages: which reports end a probe,
// the cache and cool-down of probed points, and the deck height offer.
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/geo/geodesy.h"
#include "common/terrain/ground_prompt_places.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/preferences.h"
#include "platform/ui/overlay_host.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"
#include "user_data/threed_tiles/ui/deck_camera_height_prompt.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using common::ThreeDTilesSurfaceReport;
using testing::runLoopUntil;

// A task left running while the test plays the page's side.
template <typename T>
class Started {
 public:
  // Begins to capture the task's end in outcome_ without waiting for it, so the test can send the
  // page's messages before it asks for the result.
  explicit Started(QCoro::Task<T> task) : outcome_(std::make_shared<testing::detail::TaskOutcome<T>>()) {
    testing::detail::captureOutcome(std::move(task), outcome_);
  }
  // The value once the task has ended within `limit`, else none.
  std::optional<T> result(std::chrono::milliseconds limit) {
    // A task that threw gives none, the same as one that ran out of time. A probe's own value is
    // optional too: a probe that ended without a report gives a result that holds nullopt, and the
    // tests check the two levels separately.
    if (!runLoopUntil([&] { return outcome_->done; }, limit) || outcome_->error) return std::nullopt;
    return outcome_->value;
  }

 private:
  std::shared_ptr<testing::detail::TaskOutcome<T>> outcome_;
};

template <typename T>
Started<T> startTask(QCoro::Task<T> task) {
  return Started<T>(std::move(task));
}

// The probe, its cache and its clock are shared by the whole process, so SetUp and TearDown both
// reset them; otherwise a point probed in one test would be answered from the cache in the next.
struct ProbeTest : ::testing::Test {
  void SetUp() override {
    auto& store = map::ProviderCredentialsStore::instance();
    store.resetForTesting();
    // A probe needs the key stored and the provider enabled; the last test of this fixture turns
    // off only the second.
    testing::runTask(store.setProviderCredential("google_3d_tiles", "AIzaProbeKey"));
    store.setProviderEnabled("google_3d_tiles", true);
    ThreeDTilesSurfaceProbe::instance().resetForTesting();
    ThreeDTilesSurfaceProbe::instance().setTimingForTesting(limit, 60s);
    clearGroundProbeCacheForTesting();
    // The clock reads a member, so a test passes the cool-down by adding to now instead of
    // waiting. It captures the fixture, which is why TearDown replaces it.
    setGroundProbeClockForTesting([this] { return now; });
    window.setContent(new QWidget);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(500, 400);
    window.show();
  }
  void TearDown() override {
    ThreeDTilesSurfaceProbe::instance().resetForTesting();
    ThreeDTilesSurfaceProbe::instance().setTimingForTesting(25s, 30s);
    setGroundProbeClockForTesting([] { return std::chrono::steady_clock::now(); });
    clearGroundProbeCacheForTesting();
    map::ProviderCredentialsStore::instance().resetForTesting();
  }

  // The page of the hidden view once it has loaded and asked for the point.
  testing::RecordingWebPage* loadedPage() {
    // A wait that runs out gives null, so the tests check the page before they send messages
    // through it.
    if (!runLoopUntil([&] { return pages.last() != nullptr && pages.record->loads > 0; })) return nullptr;
    pages.last()->finishLoad(true);
    if (!runLoopUntil([&] { return !pages.record->scriptsStartingWith("g3dInit(").isEmpty(); })) return nullptr;
    pages.last()->callHandler(QStringLiteral("Orvane"), {QStringLiteral(R"({"type":"ready"})")});
    return pages.last();
  }
  // The coordinates are written with 12 significant digits. The default of six would turn
  // 47.1234564 into 47.1235 and lose the tiny offsets that the tests depend on.
  static QString surface(double latitude, double longitude, const char* pins) {
    return QStringLiteral(R"({"type":"surface","data":{"requestedEyeM":530,"eyeM":530,"pinSurfacesM":%1,)"
                          R"("lat":%2,"lng":%3,"groundM":500}})")
        .arg(QString::fromLatin1(pins))
        .arg(latitude, 0, 'g', 12)
        .arg(longitude, 0, 'g', 12);
  }

  std::chrono::milliseconds limit = 3s;
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  testing::ScopedInMemorySecureStore keyring;
  testing::RecordingWebPages pages;
  platform::ui::OverlayHost window;
};

TEST_F(ProbeTest, AReportForThePointEndsTheProbeAndIsKept) {
  auto probing = startTask(probeThreeDTilesSurface(window.content(), 500, 47.1234564, 8.5));
  testing::RecordingWebPage* page = loadedPage();
  ASSERT_NE(page, nullptr);
  const QString init = pages.record->scriptsStartingWith("g3dInit(").front();
  EXPECT_TRUE(init.contains(R"("apiKey":"AIzaProbeKey")")) << init.toStdString();
  EXPECT_TRUE(init.contains(R"("pitchDeg":-60.0,"fovYDeg":60.0,"skylineEnabled":false)")) << init.toStdString();
  ASSERT_TRUE(ThreeDTilesSurfaceProbe::instance().entry().isMounted());

  // The tolerance lies between 5e-8 and 2e-7 degrees. The first report is passed over although it
  // has a surface, and the second ends the probe with 512.5.
  page->callHandler(QStringLiteral("Orvane"), {surface(47.1234564 + 2e-7, 8.5, "[520]")});
  page->callHandler(QStringLiteral("Orvane"), {surface(47.1234564 + 5e-8, 8.5, "[512.5]")});
  const auto report = probing.result(5s);
  ASSERT_TRUE(report.has_value());
  ASSERT_TRUE(*report);
  EXPECT_EQ((*report)->pinSurfaces, std::vector<double>{512.5}) << "a report 2e-7 degrees away is another point's";

  // The cache key has six decimals: 47.1234564 rounds to 47.123456, while 47.1234566 rounds to
  // 47.123457 and finds nothing.
  EXPECT_EQ(cachedGroundProbe(47.1234564, 8.5), *report);
  EXPECT_FALSE(cachedGroundProbe(47.1234566, 8.5)) << "47.123457 is another key";
  const int loads = pages.record->loads;
  EXPECT_EQ(testing::runTask(probeThreeDTilesSurface(window.content(), 500, 47.1234564, 8.5)), *report);
  EXPECT_EQ(pages.record->loads, loads) << "a cached point does not touch the page";
}

TEST_F(ProbeTest, ReportsWithoutSurfacesWaitForTheLimitAndCoolDown) {
  auto probing = startTask(probeThreeDTilesSurface(window.content(), 500, 46.5, 7.25));
  testing::RecordingWebPage* page = loadedPage();
  ASSERT_NE(page, nullptr);
  // A report for the right point but without surfaces does not end the probe, since a better one
  // may follow. It is kept as the answer in case none does, but it never enters the cache.
  page->callHandler(QStringLiteral("Orvane"), {surface(46.5, 7.25, "[]")});
  // Waits longer than the probe's own limit, so it is the probe that gives up first and not this
  // wait.
  const auto report = probing.result(limit + 5s);
  ASSERT_TRUE(report.has_value());
  ASSERT_TRUE(*report) << "the best report is the answer at the limit";
  EXPECT_TRUE((*report)->pinSurfaces.empty());
  EXPECT_FALSE(cachedGroundProbe(46.5, 7.25));

  const QStringList before = pages.record->scripts;
  // The cool-down answers with none, not with the earlier report that had no surfaces.
  EXPECT_EQ(testing::runTask(probeThreeDTilesSurface(window.content(), 500, 46.5, 7.25, false)), std::nullopt);
  EXPECT_EQ(pages.record->scripts, before) << "a failed point waits 15 minutes without a probe";

  // Only the test's clock moves, one minute past the 15.
  now += 16min;
  auto again = startTask(probeThreeDTilesSurface(window.content(), 500, 46.5, 7.25, false));
  // The second page is awaited by its count, because the load and the init of the first page are
  // still on record and loadedPage() would accept them.
  ASSERT_TRUE(runLoopUntil([&] { return pages.record->pagesMade == 2; }))
      << "after the cool-down a fresh page looks at the point again";
  ASSERT_NE(loadedPage(), nullptr);
  pages.last()->callHandler(QStringLiteral("Orvane"), {surface(46.5, 7.25, "[530]")});
  ASSERT_TRUE(again.result(5s).has_value());
}

TEST_F(ProbeTest, CallersOfOnePointShareAProbeAndAPageErrorEndsIt) {
  auto first = startTask(probeThreeDTilesSurface(window.content(), 500, 45.0, 6.0));
  // The second call comes while the first probe is still running and joins it, so the one error
  // message below ends both.
  auto second = startTask(probeThreeDTilesSurface(window.content(), 500, 45.0, 6.0));
  testing::RecordingWebPage* page = loadedPage();
  ASSERT_NE(page, nullptr);
  page->callHandler(QStringLiteral("Orvane"), {QStringLiteral(R"({"type":"error","data":{"message":"quota"}})")});
  ASSERT_TRUE(first.result(5s).has_value());
  ASSERT_TRUE(second.result(5s).has_value());
  // The task has already ended, so no time is needed. The outer value is there and the inner one
  // is empty: the probe finished without a report.
  EXPECT_EQ(*first.result(0s), std::nullopt);
  EXPECT_EQ(*second.result(0s), std::nullopt);
  EXPECT_EQ(pages.record->pagesMade, 1) << "one hidden view for both";
  EXPECT_TRUE(runLoopUntil([] { return !ThreeDTilesSurfaceProbe::instance().entry().isMounted(); }))
      << "the error takes the hidden view away";
}

TEST_F(ProbeTest, NothingIsProbedWithoutAProvider) {
  // The key stays stored; switching the provider off is enough to keep any page from being made.
  map::ProviderCredentialsStore::instance().setProviderEnabled("google_3d_tiles", false);
  EXPECT_EQ(testing::runTask(probeThreeDTilesSurface(window.content(), 500, 44.0, 5.0)), std::nullopt);
  EXPECT_EQ(pages.record->pagesMade, 0);
}

// The offer depends on state outside the fixture: the camera pins, the stored preference and the
// list of places already asked about. SetUp puts each into a known state.
struct DeckOfferTest : ::testing::Test {
  void SetUp() override {
    // Removed before the list is replaced below, so that the new list finds nothing stored when it
    // reads its places.
    platform::Preferences::instance().remove("g3d_auto_ground_asked");
    // The places are read once and kept: an earlier test's stay otherwise.
    common::GroundPromptPlaces::instance() = common::GroundPromptPlaces();
    home.resize(500, 400);
    common::LocalizationScope::provide(&home, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    home.show();
    map::cameraPinLocation().setValue(kPoint);
    map::cameraMarkerLink().setValue(std::nullopt);
    map::setCameraHeight(1.5, 0);
  }
  void TearDown() override { map::cameraPinLocation().setValue(std::nullopt); }

  // An empty text stands for no offer, whether no message is shown at all or the one shown is not
  // the deck offer.
  QString offerText() {
    if (!messenger.current()) return {};
    auto* offer = messenger.current()->findChild<QWidget*>(QStringLiteral("g3d_deck_offer"));
    if (!offer) return {};
    auto* label = offer->findChild<QLabel*>();
    return label ? label->text() : QString();
  }

  const common::GeoPoint kPoint{47.37, 8.54};
  QWidget home;
  // Declared after home, which it points to, so it is destroyed first.
  common::SnackBarMessenger messenger{&home};
};

TEST_F(DeckOfferTest, TheOfferNamesTheStructureAndIsMadeOncePerPlace) {
  // The suggestion is the deck's height plus 1.5 m for the eye: 12 + 1.5 = 13.5.
  EXPECT_DOUBLE_EQ(suggestedDeckCameraHeight(12), 13.5);
  // The deck at 512 less the ground at 500 gives the 12.00 m in the text.
  testing::runTask(suggestDeckCameraHeight(&home, kPoint, {common::Google3DGroundKind::roof, 500, 512}, 500));
  EXPECT_EQ(offerText(), QStringLiteral("Camera on the roof? It's 12.00 m above the ground."));
  EXPECT_TRUE(common::wasGroundPromptedNear(kPoint));

  // The first offer is taken away, so that an empty text further down can only mean that no second
  // one was made.
  messenger.hideCurrent();
  QCoreApplication::processEvents();
  // The point lies 4 m to the east, inside the 5 m radius, and another kind of structure there
  // does not bring the question back.
  testing::runTask(suggestDeckCameraHeight(&home, common::destinationPoint(kPoint, 4, 90),
                                           {common::Google3DGroundKind::bridge, 500, 520}, 500));
  EXPECT_TRUE(offerText().isEmpty()) << "not again within 5 m";
}

TEST_F(DeckOfferTest, NoOfferWhenTheCameraIsAlreadyThereAndYesClampsTo1000) {
  map::setCameraHeight(13, 0);
  testing::runTask(suggestDeckCameraHeight(&home, kPoint, {common::Google3DGroundKind::roof, 500, 512}, 500));
  EXPECT_TRUE(offerText().isEmpty()) << "13 m is within 1 m of 13.5 m";

  // The same point gets an offer next, so the offer skipped above must not have marked the place
  // as asked.
  map::setCameraHeight(1.5, 0);
  // The deck is 1698.5 - 500 = 1198.5 m up and the suggestion would be 1200 m. The camera height
  // is cut to 1000, while the surface height below keeps the full 1198.5.
  testing::runTask(suggestDeckCameraHeight(&home, kPoint, {common::Google3DGroundKind::gap, 500, 1698.5}, 500));
  EXPECT_TRUE(offerText().startsWith("Camera on the upper level? It's 1198.50 m")) << offerText().toStdString();
  ASSERT_NE(messenger.current(), nullptr);
  QWidget* yes = messenger.current()->actionButton();
  ASSERT_NE(yes, nullptr);
  QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
  EXPECT_DOUBLE_EQ(map::cameraHeight().value(), 1000);
  EXPECT_DOUBLE_EQ(map::cameraSurfaceHeight().value(), 1198.5);
}

}  // namespace
}  // namespace orvane::user_data
