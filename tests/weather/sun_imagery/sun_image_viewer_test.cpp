/*
 * Builds the Sun image viewer from a real page state and checks what it shows for the live
 * picture, a time-lapse and a single past moment. A change in the state calls back into the
 * fixture, which replaces the whole viewer, so widgets have to be looked up again after a change.
 * Pictures come from local servers and arrive through the event loop, which is why their status is
 * waited for, while veils, labels and buttons can be checked at once. The last test replaces the
 * fetches by answers completed by hand, to fix the order in which they arrive.
 */
#include "weather/sun_imagery/ui/sun_image_viewer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>

#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "root/locales/message_classes.h"
#include "sun_data_test_server.h"
#include "sun_image_folder_fixture.h"
#include "support/log_capture.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/ui/sun_image_error_panel.h"
#include "weather/sun_imagery/ui/sun_region_overlay.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::FetchOutcome;
using Response = orvane::testing::LocalHttpServer::Response;

// The page state's fixed current time. At noon, the offsets of up to two hours used below stay on
// the same date.
const DateTime kMoment = DateTime::utc(2024, 5, 10, 12);

std::string pngBody(Qt::GlobalColor colour) {
  QImage picture(256, 256, QImage::Format_RGB32);
  picture.fill(colour);
  return testing::pngOf(picture).toStdString();
}

// The time as it stands in SDO file names: 11:57:00 on 10 May 2024 gives "20240510_115700".
std::string sdoStamp(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", static_cast<int>(t.year()), t.month(), t.day(),
                t.hour(), t.minute(), t.second());
  return text;
}

// Holds one state and the viewer last built from it. The live pictures are served by the base
// fixture's server_.
class SunImageViewerTest : public testing::SunImageFolderTest {
 protected:
  void SetUp() override {
    // The base must run first: it moves the temporary folder and clears the picture cache before a
    // viewer can load anything.
    SunImageFolderTest::SetUp();
    const auto locale = common::parseLocaleName("en");
    // The texts are attached to the window before a viewer is built under it, as the viewer's
    // labels depend on them.
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(400, 520);
    window_.show();
  }

  // The SDO code is what brings the region overlay and its switches; the LASCO channel below has
  // none and gets neither.
  SunImageryChannel sdoChannel() const {
    SunImageryChannel channel;
    channel.label = "AIA 193";
    channel.sdoCode = "0193";
    channel.latestUrl = server_.url("/sdo/latest_0193.jpg");
    return channel;
  }
  SunImageryChannel lascoChannel() const {
    SunImageryChannel channel;
    channel.label = "LASCO C2";
    channel.latestUrl = server_.url("/lasco/latest.jpg");
    return channel;
  }

  // Starts from the default services and replaces those that depend on the clock, the place or the
  // planning context, so a run gives the same result anywhere. The fetches of frames stay real.
  std::unique_ptr<LiveSunPageState> makeState(std::vector<SunImageryChannel> channels) {
    LiveSunPageServices services = defaultLiveSunPageServices(std::move(channels), nullptr);
    services.planningContextExists = [] { return false; };
    services.now = [] { return kMoment; };
    services.latitude = [] { return 47.0; };
    services.longitude = [] { return 8.0; };
    services.height = [] { return 0.0; };
    services.pinnedPlanningTime = [] { return std::optional<DateTime>(); };
    services.listenToPlanningClock = nullptr;
    services.fetchSummary = nullptr;
    // The key comes back in angle brackets, so a test can tell which message was asked for without
    // knowing its wording.
    services.messages = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    services.showShortMessage = [this](const std::string& text) { shortMessages_.push_back(text); };
    return std::make_unique<LiveSunPageState>([] { return true; }, [this] { rebuild(); }, std::move(services));
  }

  // The page rebuilds its viewer on every state change.
  void rebuild() {
    // The state is built before the member holds it, so a callback in that span finds nothing to
    // build from.
    if (!state_) return;
    if (viewer_) viewer_->deleteLater();  // a click on it may be what changed the state
    // The replaced viewer lives on until the event loop deletes it. Lookups go through viewer_ and
    // so do not find its widgets.
    viewer_ = buildSunImageViewer(*state_, state_->channel(), &window_);
    viewer_->setGeometry(0, 0, 400, 520);
    viewer_->show();
  }
  // The views have no meta-object of their own: found by their C++ type.
  template <typename T>
  std::vector<T*> all() const {
    std::vector<T*> found;
    if (!viewer_) return found;
    for (QWidget* child : viewer_->findChildren<QWidget*>()) {
      if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    }
    return found;
  }
  template <typename T>
  T* first() const {
    const auto found = all<T>();
    return found.empty() ? nullptr : found.front();
  }
  // Looks up by object name in the current viewer and gives null if there is no viewer or no such
  // widget, which the tests use to check absence.
  template <typename T>
  T* find(const char* name) const {
    return viewer_ ? viewer_->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }
  SunFrameImageView* picture() const { return first<SunFrameImageView>(); }
  QString labelText(const char* name) const {
    const QLabel* label = find<QLabel>(name);
    // A missing label gives a text of its own, so a comparison fails with a readable message and
    // no null pointer is followed.
    return label ? label->text() : QStringLiteral("<none>");
  }
  // The click is handled before this returns and may rebuild the viewer, so pointers taken earlier
  // can belong to the replaced one afterwards.
  void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // Saves a picture of the viewer for looking at by eye. It does nothing unless ORVANE_SHOTS_DIR
  // is set, so no check depends on it.
  void shoot(const char* name) {
    const char* folder = std::getenv("ORVANE_SHOTS_DIR");
    if (!folder || !viewer_) return;
    std::filesystem::create_directories(folder);
    viewer_->grab().save(QString::fromStdString(std::string(folder) + "/" + name));
  }

  // Members are destroyed in reverse order, so the window outlives state_, whose callback builds
  // viewers into it.
  QWidget window_;
  std::unique_ptr<LiveSunPageState> state_;
  QWidget* viewer_ = nullptr;
  std::vector<std::string> shortMessages_;
};

TEST_F(SunImageViewerTest, LiveImageWithRegionsSunspotNumberAndSwitches) {
  server_.route("GET", "/sdo/latest_0193.jpg", Response{.body = pngBody(Qt::darkYellow)});
  state_ = makeState({sdoChannel()});
  // Written straight into the state, which does not call back, so the viewer has to be built by
  // hand afterwards.
  state_->regions = {{.regionNumber = 1, .hasSpots = true, .spotCount = 5},
                     {.regionNumber = 2, .hasSpots = true, .spotCount = 2},
                     {.regionNumber = 3, .hasSpots = true, .spotCount = 1},
                     {.regionNumber = 4, .latitude = 10, .hasSpots = false}};
  rebuild();
  ASSERT_TRUE(picture());
  EXPECT_TRUE(find<QWidget>("sunImageLoading")) << "the turning indicator stands in until the first decode";
  // picture() is evaluated anew on each try, so the wait also holds if the viewer is replaced
  // meanwhile.
  QTRY_COMPARE(picture()->status(), SunFrameImageView::Status::shown);
  EXPECT_FALSE(find<QWidget>("sunImageLoading"));
  EXPECT_EQ(labelText("sunImageTime"), QStringLiteral("Diru"));
  // Ten for each group with spots plus the spots themselves: 3 × 10 + 5 + 2 + 1 = 38. The fourth
  // region has no spots and adds nothing.
  EXPECT_EQ(labelText("sunSunspotNumber"), QStringLiteral("Sunspot No. 38"));
  EXPECT_EQ(labelText("sunImageChannel"), QStringLiteral("AIA 193"));
  EXPECT_TRUE(first<SunRegionOverlay>());
  EXPECT_FALSE(find<QWidget>("sunImageCloseButton")) << "nothing to close in the live view";
  shoot("sun_viewer_live.png");

  // Both switches off: no markers, the switches stay.
  auto switches = all<SunRegionSwitch>();
  ASSERT_EQ(switches.size(), 2u);
  click(switches[0]);
  EXPECT_FALSE(state_->showSunspotRegions);
  // The first click rebuilt the viewer, so the second switch is looked up again; switches[1]
  // belongs to the replaced one.
  click(all<SunRegionSwitch>()[1]);
  EXPECT_FALSE(state_->showHalphaRegions);
  EXPECT_FALSE(first<SunRegionOverlay>());
  ASSERT_TRUE(find<QWidget>("liveSunRegionPillsInImageFrame"));
  for (const SunRegionSwitch* pill : all<SunRegionSwitch>()) EXPECT_FALSE(pill->isOn());
}

TEST_F(SunImageViewerTest, ChannelsWithoutAnSdoCodeShowNeitherOverlayNorSwitches) {
  server_.route("GET", "/lasco/latest.jpg", Response{.body = pngBody(Qt::gray)});
  state_ = makeState({lascoChannel()});
  state_->regions = {{.regionNumber = 1, .hasSpots = true, .spotCount = 5}};
  rebuild();
  QTRY_COMPARE(picture()->status(), SunFrameImageView::Status::shown);
  EXPECT_FALSE(first<SunRegionOverlay>());
  EXPECT_FALSE(find<QWidget>("liveSunRegionPillsInImageFrame"));
  // One group with five spots: 10 + 5 = 15.
  EXPECT_EQ(labelText("sunSunspotNumber"), QStringLiteral("Sunspot No. 15")) << "the readout does not need the overlay";
}

TEST_F(SunImageViewerTest, FailedLiveImageShowsTheErrorPanel) {
  server_.route("GET", "/sdo/latest_0193.jpg", Response{.status = 404, .body = "gone"});
  state_ = makeState({sdoChannel()});
  rebuild();
  QTRY_COMPARE(picture()->status(), SunFrameImageView::Status::failed);
  const auto* panel = first<SunImageErrorPanel>();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->text().isEmpty());
  EXPECT_FALSE(find<QWidget>("sunImageLoading"));
  EXPECT_FALSE(find<QWidget>("sunSunspotPill")) << "no regions: the middle of the bar is empty";
  shoot("sun_viewer_error.png");
}

TEST_F(SunImageViewerTest, TimelapseVeilsFrameTimeAndClose) {
  server_.route("GET", "/sdo/latest_0193.jpg", Response{.body = pngBody(Qt::darkYellow)});
  server_.route("GET", "/sdo/past1.png", Response{.body = pngBody(Qt::darkRed)});
  state_ = makeState({sdoChannel()});
  state_->regions = {{.regionNumber = 1, .hasSpots = true, .spotCount = 5}};
  // change() applies the edit and rebuilds before it returns, so the checks can follow without
  // waiting. No total is known yet, which gives the text without numbers.
  state_->change([&] { state_->loadingFrames = true; });
  EXPECT_EQ(labelText("sunImageVeilText"), QStringLiteral("Finding frames…"));
  EXPECT_FALSE(first<SunRegionOverlay>()) << "no markers while frames load";
  state_->change([&] {
    state_->preloadTotal = 12;
    state_->preloadedCount = 5;
  });
  EXPECT_EQ(labelText("sunImageVeilText"), QStringLiteral("Loading frames 5/12…"));
  EXPECT_FALSE(find<QWidget>("sunImageCloseButton")) << "no close button while loading";
  shoot("sun_viewer_loading.png");

  const DateTime frameTime = kMoment - Duration::hours(1);
  state_->change([&] {
    state_->loadingFrames = false;
    // The first frame's address has no route and will fail to load; the second, an hour before
    // kMoment, is the one shown first.
    state_->frames = {{frameTime - Duration::hours(1), server_.url("/sdo/missing.png")},
                      {frameTime, server_.url("/sdo/past1.png")}};
    state_->frameIndex = 1;
  });
  EXPECT_FALSE(find<QWidget>("sunImageVeil"));
  QTRY_COMPARE(picture()->status(), SunFrameImageView::Status::shown);
  EXPECT_EQ(labelText("sunImageTime").toStdString(), sunFrameTimeLabel(viewer_, frameTime));
  EXPECT_FALSE(find<QWidget>("sunSunspotPill")) << "the sunspot readout is for the live view only";
  EXPECT_TRUE(first<SunRegionOverlay>()) << "markers at the shown frame's time";

  // A past frame that does not load: the broken-image box, never the error panel.
  state_->change([&] { state_->frameIndex = 0; });
  QTRY_COMPARE(picture()->status(), SunFrameImageView::Status::failed);
  EXPECT_FALSE(first<SunImageErrorPanel>());

  auto* close = find<QWidget>("sunImageCloseButton");
  ASSERT_TRUE(close);
  click(close);
  EXPECT_TRUE(state_->frames.empty());
  EXPECT_EQ(labelText("sunImageTime"), QStringLiteral("Diru"));
  // Back on the live view, whose image loads again; the test ends once it is
  // shown, not with its fetch still on its way.
  QTRY_COMPARE(picture()->status(), SunFrameImageView::Status::shown);
}

TEST_F(SunImageViewerTest, MomentFrameFromTheArchiveThenCloseReturnsToLive) {
  // Its constructor points the SDO host at itself, so day folders and past frames come from here,
  // while the live picture still comes from server_.
  testing::SunDataTestServer archive;
  const DateTime frameTime = kMoment - Duration::minutes(3);
  const std::string name = sdoStamp(frameTime) + "_512_0193.jpg";
  archive.route("/sdo" + sdoDayFolderPath(kMoment),
                Response{.body = "<html><body><pre>\n<a href=\"" + name + "\">" + name + "</a>\n</pre></body></html>\n"});
  archive.route("/sdo" + sdoDayFolderPath(kMoment) + name, Response{.body = pngBody(Qt::darkCyan)});
  server_.route("GET", "/sdo/latest_0193.jpg", Response{.body = pngBody(Qt::darkYellow)});
  state_ = makeState({sdoChannel()});
  state_->frames = {{kMoment, "a"}};  // a loaded time-lapse gives way
  // The load runs until it first has to wait for the network, so the time-lapse is already dropped
  // and the veil up when this returns.
  platform::runDetached(state_->loadSunMomentFrame(kMoment));
  EXPECT_TRUE(state_->frames.empty());
  EXPECT_TRUE(state_->momentLoading);
  EXPECT_TRUE(find<QWidget>("sunImageVeil"));
  EXPECT_FALSE(first<SunRegionOverlay>());
  QTRY_VERIFY(state_->momentFrame.has_value());
  EXPECT_FALSE(state_->momentLoading);
  // The frame keeps its own time, 11:57, and not the 12:00 that was asked for.
  EXPECT_EQ(state_->momentFrame->time, frameTime);
  EXPECT_EQ(archive.requestCount("/sdo" + sdoDayFolderPath(kMoment) + name), 1u) << "preloaded before it shows";
  ASSERT_TRUE(picture());
  QTRY_COMPARE(picture()->status(), SunFrameImageView::Status::shown);
  EXPECT_EQ(labelText("sunImageTime").toStdString(), sunFrameTimeLabel(viewer_, frameTime));
  EXPECT_FALSE(find<QWidget>("sunImageVeil"));
  shoot("sun_viewer_moment.png");

  click(find<QWidget>("sunImageCloseButton"));
  EXPECT_FALSE(state_->momentFrame);
  EXPECT_EQ(labelText("sunImageTime"), QStringLiteral("Diru"));
}

TEST_F(SunImageViewerTest, OnlyTheNewestMomentRequestIsShownAndFailuresAreReported) {
  // Built only to borrow its services; two of them are replaced below and a second state takes its
  // place.
  state_ = makeState({sdoChannel()});
  std::deque<platform::Completer<SunFrameResult>> answers;
  LiveSunPageServices services = state_->services();
  services.fetchFrameAt = [&answers](SunImageryChannel, DateTime) -> QCoro::Task<SunFrameResult> {
    answers.emplace_back();
    // The coroutine waits on its own copy, which shares its state with the one in answers, so
    // completing that one resumes it.
    platform::Completer<SunFrameResult> answer = answers.back();
    co_return co_await answer;
  };
  services.preloadFrame = [](const SunFrame& frame, bool, std::int64_t) -> QCoro::Task<void> {
    // Makes the preload fail for this one address; the frame must be shown all the same.
    if (frame.url == "broken") throw std::runtime_error("no such picture");
    co_return;
  };
  state_ = std::make_unique<LiveSunPageState>([] { return true; }, [this] { rebuild(); }, services);
  orvane::testing::LogCapture log;

  platform::runDetached(state_->loadSunMomentFrame(kMoment));
  platform::runDetached(state_->loadSunMomentFrame(kMoment + Duration::hours(1)));
  ASSERT_EQ(answers.size(), 2u);
  // The newer request is answered first and the older one after it. If the late answer were
  // accepted, the address would end as "first".
  answers[1].complete(
      common::Fetched<SunFrame>{.value = SunFrame{kMoment + Duration::hours(1), "broken"}, .fetchedAt = kMoment});
  answers[0].complete(common::Fetched<SunFrame>{.value = SunFrame{kMoment, "first"}, .fetchedAt = kMoment});
  QTRY_VERIFY(state_->momentFrame.has_value());
  // Gives a continuation of the older answer the chance to run, so the check does not pass merely
  // because it came too early.
  QCoreApplication::processEvents();
  EXPECT_EQ(state_->momentFrame->url, "broken") << "the failed preload is only logged";
  EXPECT_TRUE(log.contains("precache sun image failed: no such picture"));

  // Closing while a load is out drops it.
  platform::runDetached(state_->loadSunMomentFrame(kMoment));
  state_->closeSunMoment();
  answers.back().complete(common::Fetched<SunFrame>{.value = SunFrame{kMoment, "late"}, .fetchedAt = kMoment});
  QCoreApplication::processEvents();
  EXPECT_FALSE(state_->momentFrame);
  EXPECT_FALSE(state_->momentLoading);

  platform::runDetached(state_->loadSunMomentFrame(kMoment));
  // The request is still the current one here, so its failure is reported, unlike the answer
  // dropped after closing.
  answers.back().complete(common::sourceErrorOfOutcome("test", FetchOutcome::notFound));
  QCoreApplication::processEvents();
  EXPECT_FALSE(state_->momentLoading);
  EXPECT_FALSE(state_->momentFrame);
  // A count of one also shows that neither the failed preload nor the two dropped answers gave the
  // user a message.
  ASSERT_EQ(shortMessages_.size(), 1u);
  EXPECT_EQ(shortMessages_[0], "<sun_err_not_found>");
  // The same text goes once into the state's issue log, next to the short message.
  const auto entries = state_->issueLog.issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "<sun_err_not_found>");
}

}  // namespace
}  // namespace orvane::weather
