/*
 * Runs the aurora card as a widget on a navigator page in a shown window and checks its labels,
 * buttons, slider and full-screen viewer, finding most of them by object name. The data comes from
 * a local server, animation time from a manual clock, and place and planning time from the
 * process-wide PlanningContext. A test calls showCard(), then waitLoaded(), and then reads the
 * widgets. After a click or a change of state it must call settle() or wait again, because the
 * widgets follow through queued events, microtasks and animation steps.
 */
#include "weather/aurora/ui/aurora_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "common/context/animation_span.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_card_catalogue.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/aurora/aurora_history_animation.h"
#include "weather/aurora/aurora_test_server.h"
#include "weather/aurora/ui/aurora_frame_viewer.h"
#include "weather/aurora/ui/aurora_image_panel.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using platform::ui::Theme;

// Now to the whole second, so that times survive every text form unchanged.
base::DateTime nowUtc() {
  return base::DateTime::fromMillisecondsSinceEpoch(base::DateTime::now().millisecondsSinceEpoch() / 1000 * 1000, true);
}
base::DateTime minutesAgo(int minutes, const base::DateTime& now = nowUtc()) {
  return now.subtract(base::Duration::minutes(minutes));
}

// The card on a page of a navigator in a window, over the local NOAA and
// archive server.
class AuroraCardTest : public ::testing::Test {
 protected:
  // The planning context and the animation span are process-wide, so they are set before the card
  // exists and can read them.
  void SetUp() override {
    common::PlanningContext::instance().clearPlanningTime();
    common::animationSpan().setValue(base::Duration::days(1));
    common::PlanningContext::instance().place().setValue(common::GeoPoint{69.6, 18.9});
    server.serveGrid(minutesAgo(20), 19, 70, 42, 62);
    server.serveKp(5.33);
    std::vector<AuroraFrame> frames;
    const base::DateTime now = nowUtc();
    // Gives frames 55, 45, 35, 25, 15 and 5 minutes old at indexes 0 to 5. The tests rely on these
    // ages: a time pinned 34 minutes ago belongs to index 2.
    for (int i = 5; i >= 0; --i) frames.push_back({.time = minutesAgo(5 + 10 * i, now), .imageUrl = server.pictureUrl(i)});
    server.serveFrames(true, frames);
    server.serveArchive(json::array());

    window = std::make_unique<QWidget>();
    window->resize(420, 900);
    const common::LocaleParts locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    // The window owns the navigator as its Qt parent. The raw pointers in this fixture are for
    // access only and dangle once the window is destroyed.
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, Theme::of(home).colors().background);
    home->setPalette(palette);
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  // The window goes first and takes the navigator, the page and the card with it. Work they had
  // queued then runs while the server and the animation clock still exist, and the shared planning
  // context is cleared last, when no card is listening.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    common::PlanningContext::instance().clearPlanningTime();
    common::PlanningContext::instance().place().setValue(std::nullopt);
  }
  // Four rounds add up to 200 ms of animation time. One round is not enough, because a step can
  // queue work for the next: a clock tick may post a microtask, which may in turn post an event or
  // a deletion.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(50));
      platform::drainMicrotasks();
      // Deferred deletes are sent explicitly because processEvents() on its own leaves them
      // pending here.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // A given page must be an AuroraCard, as the cast is unchecked; the caller tests that with
  // dynamic_cast. Adding the card to the layout hands it to the window's widget tree, which then
  // owns it.
  AuroraCard* showCard(QWidget* page = nullptr) {
    card = page ? static_cast<AuroraCard*>(page) : new AuroraCard();
    homeLayout->addWidget(card);
    settle();
    return card;
  }
  // Polls the state's loading flag and moves the animation clock 16 ms per poll, about one frame.
  // The ASSERT ends just this helper when it times out; the test that called it goes on.
  void waitLoaded() {
    ASSERT_TRUE(runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      return !card->state()->loading;
    }));
    settle();
  }
  // Ends on a shown picture as well as on a failed one, so a test that needs the picture must
  // still check hasShownPicture().
  void waitPicture() {
    ASSERT_TRUE(runLoopUntil([&] {
      QApplication::processEvents();
      return card->imagePanel()->hasShownPicture() || card->imagePanel()->shownPictureFailed();
    }));
    settle();
  }
  // Writes a PNG beside the test binary for people to look at. It is not compared with anything;
  // the check fails just when the file can't be saved.
  void snapshot(const QString& name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(card->grab().save(dir + "/" + name + ".png"));
  }
  // A missing label and a hidden one both give an empty string, so comparing with QString() means
  // that nothing is shown. isVisibleTo() judges visibility within the card, whatever the state of
  // the window around it.
  QString labelText(const char* name) const {
    auto* label = card->findChild<QLabel*>(name);
    return label && label->isVisibleTo(card) ? label->text() : QString();
  }

  testing::AuroraTestServer server;
  // Declared before the window, so that the widgets are destroyed before the clock.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
  // Set by showCard(). The wait helpers, snapshot() and labelText() use it unchecked, so
  // showCard() has to come first.
  AuroraCard* card = nullptr;
};

TEST_F(AuroraCardTest, FrontPageEntryOpensTheCard) {
  weather::registerWeatherModule();
  const home::ToolCardEntry* entry = home::findToolCard("aurora");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->icon, "ac_unit");
  const auto& messages = *common::appLocalizationsOf(window.get());
  EXPECT_EQ(entry->title(messages), "Aurora Tonight");
  ASSERT_TRUE(entry->subtitle);
  EXPECT_EQ(entry->subtitle(messages), "Local aurora-viewing probability and the live OVATION oval.");
  EXPECT_EQ(entry->releaseStatus, home::ReleaseStage::ready);
  EXPECT_EQ(entry->audienceLevel, home::SkillLevel::basic);
  EXPECT_TRUE(entry->isAvailable());
  // The page arrives without a place in the window; showCard() below puts it into the layout.
  QWidget* page = entry->page();
  ASSERT_NE(dynamic_cast<AuroraCard*>(page), nullptr);
  showCard(page);
  waitLoaded();
  EXPECT_EQ(labelText("auroraChance"), "42%");
  // The factory table outlives the test, so the entry is emptied for the tests that follow.
  home::featureCardPageFactory("aurora") = nullptr;
}

TEST_F(AuroraCardTest, LiveCardShowsChanceVerdictKpOvalAndPicture) {
  showCard();
  waitLoaded();
  waitPicture();
  EXPECT_EQ(labelText("auroraTitle"), "Aurora Tonight");
  EXPECT_EQ(labelText("auroraChance"), "42%");
  EXPECT_EQ(labelText("auroraVerdict"), "Likely");
  EXPECT_EQ(labelText("auroraChanceSubtitle"), "chance of visible aurora overhead");
  EXPECT_EQ(labelText("auroraViewline"), "Oval reaches ~62° N");
  EXPECT_TRUE(labelText("auroraTimes").startsWith("Observed ")) << labelText("auroraTimes").toStdString();
  EXPECT_EQ(labelText("auroraMode"), "Diru");
  EXPECT_NE(card->findChild<QWidget*>("auroraKpChip"), nullptr);
  EXPECT_TRUE(card->imagePanel()->hasShownPicture());
  // The close and archive buttons don't exist at all in this state, while the slider exists and is
  // hidden, hence the two kinds of check.
  EXPECT_EQ(card->findChild<QWidget*>("auroraClose"), nullptr) << "no close button on the live picture";
  EXPECT_FALSE(card->frameSlider()->isVisibleTo(card));
  EXPECT_EQ(card->findChild<QWidget*>("auroraArchive"), nullptr) << "no archive button while following now";
  snapshot("aurora_card_live");
}

TEST_F(AuroraCardTest, AnimationShowsTheSliderAndTheSliderMovesThePlanningTime) {
  // Pinned before the card is built, so the card starts out at a past time.
  common::PlanningContext::instance().applyPlanningTime(minutesAgo(34));
  showCard();
  waitLoaded();
  EXPECT_NE(card->findChild<QWidget*>("auroraArchive"), nullptr) << "a past pinned time offers the archive";
  toggleAuroraPlayback(card->state());
  // Both conditions are needed: before the history has begun to load the first may hold already,
  // and the second shows that frames have arrived.
  ASSERT_TRUE(runLoopUntil([&] {
    QApplication::processEvents();
    return !card->state()->historyLoading && !card->state()->historyFrames.empty();
  }));
  settle();
  EXPECT_TRUE(card->frameSlider()->isVisibleTo(card));
  // Six frames give slider positions 0 to 5.
  EXPECT_EQ(card->frameSlider()->maximum(), 5);
  EXPECT_EQ(card->frameSlider()->value(), 2) << "the frame of the pinned time";
  EXPECT_EQ(labelText("auroraMode"), "Historical data");
  EXPECT_NE(card->findChild<QWidget*>("auroraClose"), nullptr);
  waitPicture();
  snapshot("aurora_card_history");

  // These calls produce the signals of a real drag, with sliderPressed, sliderMoved and
  // sliderReleased, which setValue() alone would not.
  card->frameSlider()->setSliderDown(true);
  card->frameSlider()->setSliderPosition(4);
  card->frameSlider()->setSliderDown(false);
  settle();
  EXPECT_EQ(card->state()->frameIndex, 4u);
  // This name hides the fixture's animation clock for the rest of the test; it is the planning
  // clock that the cards share.
  const common::PlanningClock& clock = common::PlanningContext::instance().clock();
  ASSERT_TRUE(clock.pinnedTime());
  // Frame 4 is the one 15 minutes old. The drag moves the shared planning time, and that change
  // comes back to the card as well, so the index has to be the same after the round trip.
  EXPECT_TRUE(clock.pinnedTime()->isAtSameMomentAs(card->state()->historyFrames[4].time)) << "the other cards follow the frame";
  EXPECT_EQ(card->state()->frameIndex, 4u) << "the clock's change finds the same frame";

  auto* close = card->findChild<QAbstractButton*>("auroraClose");
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  settle();
  EXPECT_TRUE(card->state()->isLive());
  EXPECT_EQ(labelText("auroraMode"), "Diru");
}

TEST_F(AuroraCardTest, FullScreenButtonOpensTheViewerAndItsFrameComesBack) {
  showCard();
  waitLoaded();
  // Uses EXPECT and returns null on failure, because ASSERT can't be used in a lambda that returns
  // a value. Callers must check the pointer before using it.
  const auto openViewer = [&] {
    auto* full = card->findChild<QAbstractButton*>("auroraFullScreen");
    EXPECT_NE(full, nullptr);
    if (full) QTest::mouseClick(full, Qt::LeftButton);
    AuroraFrameViewer* viewer = nullptr;
    EXPECT_TRUE(runLoopUntil([&] {
      settle();
      viewer = window->findChild<AuroraFrameViewer*>();
      return viewer != nullptr;
    }));
    return viewer;
  };
  AuroraFrameViewer* live = openViewer();
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->frames().size(), 1u) << "the live picture alone";
  live->closeViewer();
  // Waits until the first viewer is destroyed, not just closed. Otherwise the second openViewer()
  // could find the old widget and return it.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return window->findChild<AuroraFrameViewer*>() == nullptr;
  }));
  EXPECT_TRUE(card->state()->isLive());

  common::PlanningContext::instance().applyPlanningTime(minutesAgo(34));
  toggleAuroraPlayback(card->state());
  ASSERT_TRUE(runLoopUntil([&] {
    QApplication::processEvents();
    return !card->state()->historyLoading && !card->state()->historyFrames.empty();
  }));
  settle();
  AuroraFrameViewer* history = openViewer();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->frames().size(), 6u);
  EXPECT_EQ(history->frameIndex(), 2) << "starts at the card's frame";
  // Moves the viewer from index 2 to the last of the six frames. The card is checked after the
  // close, when the viewer hands its frame back.
  history->scrubTo(5);
  history->closeViewer();
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return card->state()->frameIndex == 5u;
  })) << "the card shows the frame the viewer closed on";
}

TEST_F(AuroraCardTest, NoFramesShowsTheEmptyPanel) {
  // Replaces the six frames with an empty list. The reading is a separate request, so the chance
  // still appears.
  server.serveFrames(true, {});
  showCard();
  waitLoaded();
  EXPECT_EQ(labelText("auroraChance"), "42%");
  EXPECT_FALSE(card->imagePanel()->content().image) << "the cloud-off icon";
  EXPECT_EQ(labelText("auroraFrameTime"), QString());
  snapshot("aurora_card_empty");
}

TEST_F(AuroraCardTest, NoReadingShowsTheFailureText) {
  // This server has delivered no grid, so no cached reading can stand in for the 500. The card
  // then hides the picture panel altogether, unlike the case without frames, where the panel stays
  // with an icon.
  server.route(kAuroraLatestGridPath, {.status = 500});
  showCard();
  waitLoaded();
  EXPECT_EQ(labelText("auroraUnavailable"), "Aurora data couldn't be loaded.");
  EXPECT_FALSE(card->imagePanel()->isVisibleTo(card));
  EXPECT_EQ(card->state()->issues.issueLogWorstLevel(), common::CardSeverity::error);
  snapshot("aurora_card_error");
}

}  // namespace
}  // namespace orvane::weather
