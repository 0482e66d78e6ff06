/*
 * Follows links from the system into the running application until they show as the home map's two
 * pins. The fixture clears the shared deep-link and pin state, gives the handler its arguments and
 * only then starts the host, so the link among them acts as the start link. Later links are sent
 * as file-open events to the application object, and the test turns the event loop until the pins
 * stand where the link says.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QUrl>
#include <optional>

#include "common/geo/geo_point.h"
#include "host/deep_link_handler.h"
#include "host/host_app_fixture.h"
#include "map/overlays/controller/deep_link_apply.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using common::GeoPoint;

// The running application with the host's deep-link channel behind it, as
// the system hands links to the program.
class AppLinkDeliveryTest : public testing::HostAppTest {
 protected:
  void SetUp() override {
    // Earlier tests of this process may have listened without a host.
    map::stopListeningDeepLinksForTesting();
    // Links and pins are state of the whole process; pins left by an earlier test could satisfy
    // the check for the start link.
    map::resetDeepLinksForTesting();
    map::placeHomeMapPin(map::HomeMapPinKind::camera, std::nullopt);
    map::placeHomeMapPin(map::HomeMapPinKind::scene, std::nullopt);
    // The link stands after ordinary options, which have to be passed over. It is taken before the
    // host starts, so it has to be kept until the map listens.
    links.takeArguments({"-platform", "offscreen", "orvane://open?ca=46.5,7.9,2100&sc=46.6,8.01&nm=Eiger"});
    HostAppTest::SetUp();
  }
  void TearDown() override {
    HostAppTest::TearDown();
    map::stopListeningDeepLinksForTesting();
  }
  // Compares coordinates exactly: the number parsed from the link must be the same double as the
  // literal in the test.
  static bool pinsAt(const GeoPoint& camera, const GeoPoint& scene) {
    return map::cameraPinLocation().value() == camera && map::scenePinLocation().value() == scene;
  }

  DeepLinkHandler links;
};

TEST_F(AppLinkDeliveryTest, TheStartLinkAndLinksOfEachDialectSentWhileRunningReachTheHomeMap) {
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return pinsAt({46.5, 7.9}, {46.6, 8.01}); }))
      << "the start link places both pins";
  // The third number of `ca` is the camera's height.
  EXPECT_EQ(map::homeMapPinSettings().cameraHeightM().value(), 2100);

  struct Case {
    const char* link;
    GeoPoint camera;
    GeoPoint scene;
  };
  // Each row has its own coordinates, so pins left by the previous link cannot pass for this one.
  const Case cases[] = {
      {"https://www.orvane.app/o/?ca=45.1,6.2&sc=45.2,6.3", {45.1, 6.2}, {45.2, 6.3}},
      {"orvanepro://view?cl=44.1,5.2&sl=44.2,5.3&mp=11,30", {44.1, 5.2}, {44.2, 5.3}},
      {"orvane://view?pc=43.1,4.2&ps=43.2,4.3&mz=9", {43.1, 4.2}, {43.2, 4.3}},
  };
  for (const Case& c : cases) {
    QFileOpenEvent event(QUrl(QString::fromLatin1(c.link)));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return pinsAt(c.camera, c.scene); })) << c.link;
  }

  // A link of another kind changes nothing.
  QFileOpenEvent other(QUrl(QStringLiteral("https://example.com/o?ca=1,2")));
  QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
  // There is no change to wait for, so the loop runs a fixed while to give a wrong delivery time
  // to show; the last row's pins must remain.
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(pinsAt({43.1, 4.2}, {43.2, 4.3}));
}

}  // namespace
}  // namespace orvane::host
