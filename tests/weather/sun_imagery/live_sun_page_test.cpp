/*
 * Checks the live sun page as a widget: what choosing a channel does to the frames on show, and
 * when the button for the pinned moment is there and can be pressed. The page is built inside a
 * plain window with services that answer at once, so no network is needed. Tests act through the
 * page and its state, let pending events run with settle(), and then look for child widgets by
 * object name. Each single-frame fetch leaves its channel's label in a list, which shows what was
 * asked for and how often.
 */
#include "weather/sun_imagery/ui/live_sun_page.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "platform/core/async.h"
#include "sun_image_folder_fixture.h"
#include "weather/sun_imagery/sun_page_notifiers.h"
#include "weather/sun_imagery/ui/sun_timeline_strip.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kNow = DateTime::utc(2024, 5, 10, 12);

SunImageryChannel channel(std::string label, std::optional<std::string> code, bool gong = false) {
  SunImageryChannel c;
  c.label = std::move(label);
  c.sdoCode = std::move(code);
  c.isGongHalpha = gong;
  return c;
}

class LiveSunPageTest : public testing::SunImageFolderTest {
 protected:
  void SetUp() override {
    SunImageFolderTest::SetUp();
    sunTimeWindow().setValue(Duration::days(1));
    sunJumpRequest().setValue(std::nullopt);
    // The window gets the texts before open() builds a page inside it, so they are in place when
    // the page first needs them.
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 900);
  }
  void TearDown() override {
    // The page goes first, so it cannot react to the notifiers being reset below.
    page_.reset();
    sunTimeWindow().setValue(Duration::days(1));
    shownSunFrameTime().setValue(std::nullopt);
    SunImageFolderTest::TearDown();
  }

  LiveSunPageServices services() {
    LiveSunPageServices s;
    s.channels = {channel("AIA 193", "0193"), channel("H-alpha", std::nullopt, true), channel("AIA 171", "0171")};
    s.planningContextExists = [] { return true; };
    s.now = [] { return kNow; };
    s.latitude = [] { return 47.0; };
    s.longitude = [] { return 8.0; };
    s.height = [] { return 0.0; };
    // Read at each call, so a test sets pinned_ and the next question from the page sees it.
    s.pinnedPlanningTime = [this] { return pinned_; };
    // The frame returned carries the moment asked for as its time, so a test can tell which moment
    // was fetched.
    s.fetchFrameAt = [this](SunImageryChannel c, DateTime moment) -> QCoro::Task<SunFrameResult> {
      frameRequests_.push_back(c.label);
      co_return common::Fetched<SunFrame>{.value = SunFrame{moment, "frame"}, .fetchedAt = kNow};
    };
    s.fetchFrameList = [](SunImageryChannel, Duration) -> QCoro::Task<SunFrameListResult> {
      co_return common::Fetched<std::vector<SunFrame>>{
          .value = std::vector<SunFrame>{{kNow - Duration::hours(2), "a"}, {kNow, "b"}}, .fetchedAt = kNow};
    };
    s.fetchXrayFlux = [](Duration) -> QCoro::Task<std::vector<XrayFluxSample>> { co_return {}; };
    s.fetchRecentFlares = [](Duration) -> QCoro::Task<std::vector<SolarFlare>> { co_return {}; };
    s.preloadFrame = [](const SunFrame&, bool, std::int64_t) -> QCoro::Task<void> { co_return; };
    s.messages = [](std::string_view key) { return std::string(key); };
    s.showShortMessage = [](const std::string&) {};
    s.setPlanningTime = [](DateTime) {};
    return s;
  }
  // Replaces the page of an earlier call; a state reference from that call is dangling afterwards.
  LiveSunPageState& open() {
    page_ = std::make_unique<LiveSunPage>(services(), &window_);
    page_->resize(420, 900);
    window_.show();
    page_->show();
    EXPECT_TRUE(page_->state());
    return *page_->state();
  }
  // Widgets given to deleteLater() are not removed by processEvents() alone, so their deletion is
  // sent by hand. Several rounds are made because a rebuild may post further events.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Null when the page has no such button at the moment.
  QToolButton* restore() const { return page_->findChild<QToolButton*>(QStringLiteral("sunRestoreButton")); }

  QWidget window_;
  std::unique_ptr<LiveSunPage> page_;
  std::optional<DateTime> pinned_;
  std::vector<std::string> frameRequests_;
};

TEST_F(LiveSunPageTest, ChannelChoiceClearsATimelapseOrFetchesTheMomentAgain) {
  LiveSunPageState& state = open();
  state.pressPlayButton();
  QTRY_VERIFY(!state.frames.empty() && !state.loadingFrames);
  settle();
  EXPECT_TRUE(page_->findChild<QWidget*>(QStringLiteral("sunTimelineStrip"))) << "the strip under a loaded time-lapse";

  page_->selectSunChannel(0);  // the one selected: nothing
  EXPECT_FALSE(state.frames.empty());
  page_->selectSunChannel(1);
  EXPECT_TRUE(state.frames.empty()) << "the time-lapse is cleared";
  EXPECT_EQ(frameRequests_, (std::vector<std::string>{"H-alpha"})) << "the newest H-alpha frame, once";
  QTRY_VERIFY(state.liveFrame.has_value());
  settle();
  EXPECT_FALSE(page_->findChild<QWidget*>(QStringLiteral("sunTimelineStrip")));

  // With a moment frame shown the moment is fetched again on the new channel.
  platform::runDetached(state.loadSunMomentFrame(kNow - Duration::days(9)));
  QTRY_VERIFY(state.momentFrame.has_value());
  // Forgets the H-alpha requests made so far, so that the list below holds just what the next
  // choice causes.
  frameRequests_.clear();
  page_->selectSunChannel(2);
  // The old moment frame could satisfy the first condition by itself; the loading flag must be
  // down as well.
  QTRY_VERIFY(state.momentFrame.has_value() && !state.momentLoading);
  EXPECT_EQ(frameRequests_, (std::vector<std::string>{"AIA 171"}));
  EXPECT_TRUE(state.frames.empty());
}

TEST_F(LiveSunPageTest, RestoreButtonOnlyForAPinnedTimeNotAfterNow) {
  struct Case {
    std::optional<DateTime> pinned;
    bool shown;
  };
  // A pinned time equal to now still gets the button; one a day ahead does not.
  const Case cases[] = {{std::nullopt, false}, {kNow + Duration::days(1), false}, {kNow, true},
                        {kNow - Duration::days(1), true}};
  for (const Case& c : cases) {
    // Set before open(), because the new page reads the pinned time while it is built.
    pinned_ = c.pinned;
    open();
    settle();
    EXPECT_EQ(restore() != nullptr, c.shown) << (c.pinned ? c.pinned->toUtc().millisecondsSinceEpoch() : 0);
  }
  // Pressed: the moment frame of the pinned time; disabled while it loads.
  pinned_ = kNow - Duration::days(1);
  LiveSunPageState& state = open();
  settle();
  // The flag is changed inside change(), which tells the page to rebuild; set directly, it would
  // leave the button as it was.
  state.change([&] { state.momentLoading = true; });
  settle();
  ASSERT_TRUE(restore());
  EXPECT_FALSE(restore()->isEnabled());
  state.change([&] { state.momentLoading = false; });
  settle();
  frameRequests_.clear();
  restore()->click();
  QTRY_VERIFY(state.momentFrame.has_value());
  EXPECT_EQ(state.momentFrame->time, kNow - Duration::days(1));
  EXPECT_EQ(frameRequests_, (std::vector<std::string>{"AIA 193"}));
}

}  // namespace
}  // namespace orvane::weather
