// The street-level and photo-sphere pages in the browser engine behind their
// panes. The street-level page runs against a local stand-in of the map
// service's script, put on the page before it loads, so nothing here reaches
// the internet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "platform/core/async.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"
#include "viewfinder/panorama/core/panorama_page_message.h"
#include "viewfinder/panorama/photo_sphere_pane.h"
#include "viewfinder/panorama/street_view_pane.h"

// The engine frees some of its objects with a sized delete of another size
// inside libQt6WebEngineCore (not our code) and keeps some of them, and
// fontconfig's, to the end of the process.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// LeakSanitizer calls this by name for its suppression list. A leak is dropped when a frame of its
// stack matches one of the two libraries, so leaks elsewhere are still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace orvane::viewfinder {
namespace {

using orvane::testing::runLoopUntil;
using namespace std::chrono_literals;

// The part of the map service's script the street-level page uses (a place
// at latitude 0 has no imagery), and a count of the photo-sphere page's
// psInit calls.
constexpr const char* kStandIn = R"(
Object.defineProperty(window, 'psInit', {
  set: function (f) { window.psInitBody = f; },
  get: function () {
    return function () { window.psInitCalls = (window.psInitCalls || 0) + 1; return window.psInitBody.apply(window, arguments); };
  }
});
window.standIn = { created: 0 };
window.google = { maps: {
  StreetViewStatus: { OK: 'OK', ZERO_RESULTS: 'ZERO_RESULTS' },
  event: { trigger: function () {} },
  StreetViewPanorama: function (element, options) {
    var self = this, listeners = {};
    var position = options.position, pov = options.pov, zoom = options.zoom, status = 'OK';
    function fire(name) { (listeners[name] || []).forEach(function (f) { f(); }); }
    window.standIn.created += 1;
    window.standIn.options = { lat: position.lat, lng: position.lng, hideControls: options.disableDefaultUI };
    self.addListener = function (name, f) { (listeners[name] = listeners[name] || []).push(f); };
    self.getPov = function () { return pov; };
    self.setPov = function (p) { pov = p; window.standIn.pov = p; fire('pov_changed'); };
    self.getZoom = function () { return zoom; };
    self.setZoom = function (z) { zoom = z; window.standIn.zoom = z; fire('zoom_changed'); };
    self.getStatus = function () { return status; };
    self.getPosition = function () {
      return { lat: function () { return position.lat; }, lng: function () { return position.lng; } };
    };
    self.setPosition = function (p) {
      position = p;
      status = p.lat === 0 ? 'ZERO_RESULTS' : 'OK';
      fire('status_changed');
      fire('position_changed');
    };
    setTimeout(function () { fire('status_changed'); fire('position_changed'); }, 0);
  }
} };
)";

// Runs the real browser engine, so results arrive through the event loop and the tests wait for
// conditions instead of settling. The fields collect what the panes report through their
// callbacks.
struct PanoramaPagesTest : ::testing::Test {
  // Set before the first page is made, because the engine reads the variable when it starts.
  static void SetUpTestSuite() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }
  void SetUp() override {
    // The script has to be on the page before it loads: it defines psInit as a property whose
    // setter must exist when the page assigns its own function, and it supplies the google object.
    platform::web::setWebPageHostFactory([](QWidget* parent) {
      auto page = std::make_unique<platform::web::QtWebPageHost>(parent);
      page->addUserScript(QString::fromLatin1(kStandIn));
      return page;
    });
    window.resize(320, 240);
    window.show();
  }
  // Removes the factory after each test. The panes are locals of the test body, so they are gone
  // by then.
  void TearDown() override { platform::web::setWebPageHostFactory({}); }

  // Turns the asynchronous script call into a blocking one by running the event loop until the
  // value arrives.
  QVariant run(PanoramaPageHandle& handle, const QString& script) {
    std::optional<QVariant> value;
    // The lambda captures nothing and takes its values as parameters. Those live in the
    // coroutine's frame, whereas captures would vanish with the temporary lambda at the first
    // suspension.
    platform::runDetached([](PanoramaPageHandle* h, QString s, std::optional<QVariant>* out) -> QCoro::Task<> {
      *out = co_await h->runScript(std::move(s));
    }(&handle, script, &value));
    EXPECT_TRUE(runLoopUntil([&] { return value.has_value(); }, 20s)) << script.toStdString();
    // A timeout fails the test and gives an invalid value, which reads as 0 or false in the
    // callers' checks.
    return value.value_or(QVariant());
  }

  QWidget window;
  std::vector<std::shared_ptr<PanoramaPageHandle>> handles;
  std::vector<PanoramaPov> povs;
  std::vector<PanoramaPosition> positions;
  std::vector<std::string> errors;
  int noPanos = 0;
  int uses = 0;
};

TEST_F(PanoramaPagesTest, TheStreetLevelPageFollowsThePane) {
  auto pane = std::make_unique<StreetViewPane>(
      StreetViewPane::Setup{
          .latitude = 47.5,
          .longitude = 8.25,
          .key = "AIzaTest",
          .heading = 90,
          .pitch = -10,
          .zoom = 1,
          .rotation = 1,
          .onReady = [this](std::shared_ptr<PanoramaPageHandle> handle) { handles.push_back(handle); },
          .onPov = [this](double h, double p, double z) { povs.push_back({h, p, z}); },
          .onPosition = [this](double lat, double lng) { positions.push_back({lat, lng}); },
          .onNoPano = [this] { ++noPanos; },
          .onError = [this](const std::string& text) { errors.push_back(text); },
          .usage = {.recordProviderUsage = [this](std::string_view, std::int64_t count) { uses += count; }}},
      &window);
  pane->resize(320, 240);
  pane->show();
  // The ready message, the counted use and the first position arrive separately, so the test waits
  // for all three. The long limit leaves time for the engine to start.
  ASSERT_TRUE(runLoopUntil([&] { return !handles.empty() && uses == 1 && !positions.empty(); }, 30s));
  EXPECT_EQ(positions.front(), (PanoramaPosition{47.5, 8.25})) << "svInit placed the panorama";
  EXPECT_EQ(run(*handles.front(), QStringLiteral("window.standIn.created")).toInt(), 1);
  EXPECT_TRUE(run(*handles.front(), QStringLiteral("window.standIn.options.hideControls")).toBool());
  ASSERT_TRUE(runLoopUntil([&] {
    return run(*handles.front(), QStringLiteral("window.standIn.zoom === 1 && window.standIn.pov.heading === 90"))
        .toBool();
  }));
  // Rotation 1 is one quarter turn, which the page applies to its frame as 90 degrees.
  EXPECT_TRUE(run(*handles.front(), QStringLiteral("document.getElementById('frame').style.transform"))
                  .toString()
                  .contains(QStringLiteral("rotate(90deg)")));
  EXPECT_TRUE(errors.empty());

  pane->setPosition(48, 9);
  ASSERT_TRUE(runLoopUntil([&] { return positions.back() == PanoramaPosition{48, 9}; }));
  pane->setPosition(0, 9);
  ASSERT_TRUE(runLoopUntil([&] { return noPanos == 1; }));

  // The map service's script calls this global function when it refuses a key; the test calls it
  // directly. The trailing true gives the script a value to return.
  run(*handles.front(), QStringLiteral("window.gm_authFailure(); true"));
  ASSERT_TRUE(runLoopUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(errors.front(), "The Street View key was refused.");
}

TEST_F(PanoramaPagesTest, ThePhotoSpherePageReportsItsViewAsTheUserZooms) {
  // Declared before the pane, so the picture stays on disk until the pane is gone.
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("sphere.png"));
  QImage picture(64, 32, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  ASSERT_TRUE(picture.save(file));
  auto pane = std::make_unique<PhotoSpherePane>(
      PhotoSpherePane::Setup{.pictureFile = file.toStdString(),
                             .heading = 20,
                             .pitch = 5,
                             .fieldOfView = 75,
                             .onReady = [this](std::shared_ptr<PanoramaPageHandle> handle) { handles.push_back(handle); },
                             .onPov = [this](double h, double p, double z) { povs.push_back({h, p, z}); },
                             .onError = [this](const std::string& text) { errors.push_back(text); }},
      &window);
  pane->resize(320, 240);
  pane->show();
  ASSERT_TRUE(runLoopUntil([&] { return !handles.empty(); }, 30s));
  ASSERT_TRUE(runLoopUntil([&] { return run(*handles.front(), QStringLiteral("window.psInitCalls === 1")).toBool(); }));
  // Starting the page is not a change by the user, so no view has been reported yet.
  EXPECT_TRUE(povs.empty());
  // The wheel event is made inside the page, where a delta of 100 widens the field of view by a
  // factor of exp(0.1), from 75 to about 82.9 degrees. Heading and pitch must not move.
  run(*handles.front(), QStringLiteral("document.getElementById('view').dispatchEvent(new WheelEvent('wheel', "
                                       "{deltaY: 100, cancelable: true})); true"));
  ASSERT_TRUE(runLoopUntil([&] { return !povs.empty(); }));
  // Read only after a view has arrived, since the optional is dereferenced without a check.
  const PhotoSpherePov kept = *pane->lastPov();
  EXPECT_NEAR(kept.heading, 20, 1e-9);
  EXPECT_NEAR(kept.pitch, 5, 1e-9);
  // The callback carries a zoom and the pane keeps a field of view; both must describe the same
  // view.
  EXPECT_NEAR(povs.back().zoom, zoomOfFieldOfView(kept.fieldOfView), 1e-9);
  EXPECT_NEAR(kept.fieldOfView, 75 * std::exp(0.1), 1e-9) << "the wheel widened the view psInit gave";
}

}  // namespace
}  // namespace orvane::viewfinder
