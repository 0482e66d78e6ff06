/*
 * Drives the strip and its card from a real banner centre: posts, removals and clicks are read
 * back as the strip's open value, its texts and the state of its toggle. Animations move only when
 * a test advances or settles the manual clock, while attention timers and coroutine actions need
 * the Qt event loop. The shared centre keeps its attention for an hour, so its cards close only by
 * an explicit step; the test of the timer makes its own 30 ms centre. Snapshots must be saved
 * successfully but are not compared with anything.
 */
#include "home/banners/ui/home_banner_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/ui/banner_toggle_button.h"
#include "home/banners/ui/home_banner_card.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/solid_widget.h"

namespace orvane::home {
namespace {

// The lookup waits until a widget asks for the text, so the same banner reads in the language of
// the window that shows it. The key is moved into the closure, which may outlive the caller's
// string.
std::function<QString(const QWidget*)> viviz(std::string key) {
  return [key = std::move(key)](const QWidget* context) {
    return QString::fromStdString(common::appMessagesOf(context)->message(key));
  };
}

// Sets neither rememberDismissal nor transient, and the toggle test relies on that: closing the
// card must leave the banner posted.
HomeBanner plain(std::string id, int priority, QString title) {
  HomeBanner made;
  made.id = std::move(id);
  made.icon = "sync_problem";
  made.title = [title](const QWidget*) { return title; };
  made.message = [](const QWidget*) { return QStringLiteral("Your latest changes are kept on this computer."); };
  made.priority = priority;
  return made;
}

// The offline banner's content as the network watch posts it.
HomeBanner offline(bool retryFailed, std::function<QCoro::Task<>(QWidget*)> retry) {
  HomeBanner made;
  made.id = "offline";
  made.icon = "wifi_off";
  made.title = viviz("main_status_no_network");
  made.message = viviz(retryFailed ? "net_offline_retry_failed" : "net_offline_reason");
  made.actions = {{.label = [](const QWidget* c) {
                     return QString::fromStdString(common::appLocalizationsOf(c)->message("action_retry"));
                   },
                   .icon = "refresh",
                   .run = std::move(retry)}};
  // Above the 1 that the plain banners in these tests are given, so this banner would take the top
  // from them.
  made.priority = 2;
  return made;
}

// A strip on a map-coloured backdrop in an English window, on the manual
// animation clock; the centre's attention lasts an hour unless ended.
class HomeBannerStripTest : public ::testing::Test {
 protected:
  HomeBannerStripTest() : center([] { return base::DateTime::utc(2026, 6, 1, 12); }, std::chrono::hours(1)) {
    window.resize(440, 240);
    // The strip and its card look up their texts from a widget inside this window, so the
    // languages are provided before a strip exists.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new orvane::testing::SolidWidget(QColor(0x5b, 0x7a, 0x5e), &window);
    // The backdrop is the only child widget at this point, so findChild is sure to return it. A
    // widget added earlier could be resized in its place.
    window.findChild<QWidget*>()->setGeometry(0, 0, 440, 240);
  }
  ~HomeBannerStripTest() override {
    // The strip refers to the centre and animates on the clock, so it goes while both members
    // still exist. A test that has already deleted it sets the pointer to null, which makes this a
    // no-op.
    delete strip;
    // Runs deletions still queued with deleteLater while the fixture's members are alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Posting before or after this call makes a difference: a banner posted afterwards slides open,
  // one already open is shown at full height at once.
  HomeBannerStrip* makeStrip() {
    strip = new HomeBannerStrip(center, &window);
    strip->setGeometry(20, 0, 400, 240);
    window.show();
    return strip;
  }

  QString shownTitle() const {
    return strip->card() ? strip->card()->findChild<QLabel*>("homeBannerTitle")->text() : QString();
  }

  void snapshot(const char* name) {
    // The strip asks for height 0 when it has no banner, so the height is held at 1 pixel or more.
    strip->resize(strip->width(), std::max(1, strip->heightForWidth(strip->width())));
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Declared first, so the clock is in place before any strip is made and outlives the window with
  // everything in it.
  platform::ui::ManualAnimationClock clock;
  HomeBannerCenter center;
  QWidget window;
  HomeBannerStrip* strip = nullptr;
};

TEST_F(HomeBannerStripTest, ANewTopBannerSlidesOpenAndTheLastOneClosesStillShowingItsText) {
  makeStrip();
  EXPECT_EQ(strip->heightForWidth(400), 0) << "no banner, an empty box";
  center.post(plain("sync_failed", 1, "Sync failed"));
  // The post only starts the run. Nothing moves until the clock is advanced: 110 ms is half time,
  // and 110 + 120 = 230 ms is past the end.
  EXPECT_EQ(strip->openValue(), 0);
  clock.advance(std::chrono::milliseconds(110));
  EXPECT_GT(strip->openValue(), 0.5) << "eases out: more than half open at half time";
  EXPECT_LT(strip->openValue(), 1);
  clock.advance(std::chrono::milliseconds(120));
  EXPECT_EQ(strip->openValue(), 1);
  snapshot("home_banner_strip_open");

  center.remove("sync_failed");
  // After 140 ms the card is still closing. After 140 + 150 = 290 ms it is gone, and only then do
  // the shown id and the height go back to empty.
  clock.advance(std::chrono::milliseconds(140));
  EXPECT_GT(strip->openValue(), 0);
  EXPECT_LT(strip->openValue(), 0.25) << "the ease-in played from the open end falls fast at first";
  EXPECT_EQ(shownTitle(), "Sync failed") << "the closing card keeps the removed banner's text";
  EXPECT_FALSE(strip->toggle()->isVisible()) << "no banner left: no toggle";
  clock.advance(std::chrono::milliseconds(150));
  EXPECT_EQ(strip->shownId(), "");
  EXPECT_EQ(strip->heightForWidth(400), 0);
}

// Both banners have priority 1, so the later post takes the top. The first card is settled open
// beforehand, so an open value of 1 right after the second post means that no new run was started.
TEST_F(HomeBannerStripTest, ANewTopBannerReplacesTheOpenCardAtOnce) {
  makeStrip();
  center.post(plain("sync_failed", 1, "Sync failed"));
  clock.settle();
  center.post(plain("map_source", 1, "Map source unavailable"));
  EXPECT_EQ(strip->shownId(), "map_source");
  EXPECT_EQ(shownTitle(), "Map source unavailable");
  EXPECT_EQ(strip->openValue(), 1) << "without closing first";
  snapshot("home_banner_strip_several");
}

// The post comes before the strip, so the attention is already on when the strip is built. No
// ticker on the clock means that no animation was begun.
TEST_F(HomeBannerStripTest, AStripMadeWhileTheCardIsOpenShowsItWithoutTheOpeningRun) {
  center.post(plain("sync_failed", 1, "Sync failed"));
  makeStrip();
  EXPECT_EQ(strip->openValue(), 1);
  EXPECT_FALSE(clock.hasTickers());
}

TEST_F(HomeBannerStripTest, TheToggleStaysWhileBannersRemainAndReopensTheCardWithoutATimer) {
  makeStrip();
  center.post(plain("sync_failed", 1, "Sync failed"));
  clock.settle();
  strip->card()->closeButton()->click();
  // The click changes the centre at once, but the open value follows the clock and reaches 0 only
  // after settling.
  clock.settle();
  EXPECT_TRUE(center.has("sync_failed"));
  EXPECT_EQ(strip->openValue(), 0);
  ASSERT_TRUE(strip->toggle()->isVisible());
  EXPECT_FALSE(strip->toggle()->isOpen());
  EXPECT_EQ(strip->toggle()->toolTip(), "Why is this orange?");
  snapshot("home_banner_strip_folded");
  strip->toggle()->click();
  clock.settle();
  EXPECT_TRUE(center.isBannerAttentionShown());
  EXPECT_EQ(strip->openValue(), 1);
  EXPECT_EQ(strip->toggle()->turn(), 1) << "the chevrons point up while open";
}

TEST_F(HomeBannerStripTest, TheOfflineBannersRetryRunsOnceAtATimeAndLeavesTheBanner) {
  makeStrip();
  int retries = 0;
  // Holds the retry suspended until it is completed, which lets the test look at the button while
  // the action is running.
  platform::Completer<void> pending;
  center.post(offline(false, [&](QWidget*) -> QCoro::Task<> {
    ++retries;
    co_await pending;
  }));
  clock.settle();
  snapshot("home_banner_strip_offline");
  // value(0) gives a null pointer for an empty list, which the assertion below reports; indexing
  // would be undefined there.
  BannerActionButton* retry = strip->card()->actionButtons().value(0);
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->text(), "Retry");
  retry->click();
  EXPECT_TRUE(retry->isRunning());
  EXPECT_FALSE(retry->isEnabled());
  // The button is disabled while it runs, and Qt's click() does nothing on a disabled button, so
  // the count stays at 1.
  retry->click();
  EXPECT_EQ(retries, 1) << "a second press while it runs is ignored";
  pending.complete();
  // The button may leave its running state only on a later turn of the event loop, so the test
  // waits for that instead of checking right after complete().
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !retry->isRunning(); }));
  EXPECT_TRUE(retry->isEnabled());
  EXPECT_TRUE(center.hasOfflineBanner());
  EXPECT_TRUE(center.isBannerAttentionShown()) << "the retry does not dismiss the banner";

  // Still offline: the banner is posted again with the failed-retry message.
  center.post(offline(true, [](QWidget*) -> QCoro::Task<> { co_return; }));
  // The repost has the same id as the open card, so the new message is there without any step of
  // the clock.
  EXPECT_EQ(strip->card()->findChild<QLabel*>("homeBannerMessage")->text().contains("Still no connection"), true);
  snapshot("home_banner_strip_offline_retry_failed");
}

TEST_F(HomeBannerStripTest, AnActionThatDismissesClosesTheCardBeforeItRuns) {
  makeStrip();
  HomeBanner banner = plain("map_source", 1, "Map source unavailable");
  // Starts true, so the test passes only if the action really ran and found the card already
  // closed.
  bool openWhenRun = true;
  banner.actions = {{.label = [](const QWidget*) { return QStringLiteral("Layers"); },
                     .icon = "layers",
                     .run = bannerActionStep([&](QWidget*) { openWhenRun = center.isBannerAttentionShown(); }),
                     .dismissesBanner = true}};
  center.post(banner);
  clock.settle();
  strip->card()->actionButtons()[0]->click();
  EXPECT_FALSE(openWhenRun);
  EXPECT_TRUE(center.has("map_source")) << "a banner that does not remember dismissals stays";
}

TEST_F(HomeBannerStripTest, APressOnTheOpenCardKeepsItOpen) {
  HomeBannerCenter quick([] { return base::DateTime::utc(2026, 6, 1, 12); }, std::chrono::milliseconds(30));
  strip = new HomeBannerStrip(quick, &window);
  strip->setGeometry(20, 0, 400, 240);
  window.show();
  quick.post(plain("sync_failed", 1, "Sync failed"));
  clock.settle();
  common::testing::press(strip->card(), {60, 40});
  common::testing::release(strip->card(), {60, 40});
  // Twice the centre's 30 ms, so without the press the attention would have ended by now.
  orvane::testing::runLoopFor(std::chrono::milliseconds(60));
  EXPECT_TRUE(quick.isBannerAttentionShown());
  // The strip refers to quick, which is destroyed at the end of this test and before the fixture's
  // destructor runs, so it has to go here. Clearing the pointer keeps the destructor from deleting
  // it a second time.
  delete strip;
  strip = nullptr;
}

// The map-source banner's two buttons, in the languages with the longest
// labels: each keeps its whole label, the two never overlap, and both stay
// inside the card, side by side when they fit and one under the other when not.
TEST(HomeBannerCardTest, ItsButtonsKeepTheirWholeLabelsInEveryLanguageAndWidth) {
  for (const char* locale : {"en", "de", "ru", "ar"}) {
    for (const int width : {380, 300}) {
      SCOPED_TRACE(std::string(locale) + " at " + std::to_string(width));
      QWidget window;
      common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages(locale),
                                         l10n::viviz::makeLocaleMessages(locale));
      HomeBanner banner = plain("google_fallback", 1, "Google Maps");
      for (const char* key : {"raster_map_retry_google", "raster_map_sources"}) {
        banner.actions.push_back({.label = viviz(key), .icon = "refresh"});
      }
      auto* card = new HomeBannerCard(banner, {}, &window);
      // The height is asked for at the width under test, because text and buttons need more lines
      // on a narrow card.
      card->resize(width, card->heightForWidth(width));
      window.resize(width, card->height());
      window.show();
      // Button positions are reliable only after the window is shown and its pending layout events
      // are handled.
      QCoreApplication::processEvents();
      const QList<BannerActionButton*> buttons = card->actionButtons();
      ASSERT_EQ(buttons.size(), 2);
      // The widget's rectangle includes the room for its shadow, so the margin is taken off on all
      // four sides to get the visible card.
      const QRect inside = card->rect().adjusted(HomeBannerCard::kShadowMargin, HomeBannerCard::kShadowMargin,
                                                 -HomeBannerCard::kShadowMargin, -HomeBannerCard::kShadowMargin);
      std::vector<QRect> boxes;
      for (BannerActionButton* button : buttons) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        // A button's own position is relative to its direct parent, so it is mapped to the card
        // before it is compared with the card's area.
        const QRect box(button->mapTo(card, QPoint(0, 0)), button->size());
        EXPECT_TRUE(inside.contains(box)) << button->text().toStdString();
        boxes.push_back(box);
      }
      EXPECT_FALSE(boxes[0].intersects(boxes[1]));
      if (std::string(locale) == "de" && width == 380) {
        EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/home_banner_card_de.png"));
      }
    }
  }
}

}  // namespace
}  // namespace orvane::home
