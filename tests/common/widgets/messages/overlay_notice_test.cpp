/*
 * Covers the notice a text becomes when its page has no snack bar messenger, and showOverlayNotice
 * called directly. The notice is a ToastCard mounted in the window's overlay, and it ends by its
 * timer, its action, a replacement or the loss of its window. The current notice and its key are
 * read through free functions that take no window, so this state outlives a single window and has
 * to be cleared between tests. Outside any page route the same text becomes a window toast
 * instead.
 */
#include <QLabel>
#include <QPointer>

#include "common/widgets/messages/overlay_notice.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using testing::SizedPage;

// The application's window, with a page route whose page has no snack bars.
class OverlayNoticeTest : public testing::MessengerViewTest {
 protected:
  // The messenger is dropped after the window is opened; with it in place, showSnackMessage would
  // use the page's snack bar and no notice would appear.
  void SetUp() override {
    openMessengerWindow({900, 700}, new SizedPage);
    messenger.reset();
  }
  void TearDown() override {
    // The current notice is not held by the fixture, so it is hidden while the window still exists
    // and cannot carry over into the next test.
    hideOverlayNotice();
    settle();
    MessengerViewTest::TearDown();
  }

  // The notice layers mounted in the window's overlay.
  int noticeLayers() const {
    int count = 0;
    // Other layers share the overlay, so only entries whose widget is a ToastCard add 1.
    for (const auto& entry : overlay->entries()) count += dynamic_cast<ToastCard*>(entry.widget()) != nullptr;
    return count;
  }
};

TEST_F(OverlayNoticeTest, SitsAtTheBottomAndGoesAfterItsDuration) {
  showSnackMessage(home, "Route saved");
  clock.advance(200ms);  // faded in
  ToastCard* card = currentOverlayNotice();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->text(), "Route saved");
  EXPECT_EQ(card->parentWidget(), overlay);
  EXPECT_EQ(card->x(), 16);
  EXPECT_EQ(card->width(), overlay->width() - 32);
  EXPECT_EQ(card->geometry().bottom() + 1 - ToastCard::kRise, overlay->height() - 16);
  // A plain text serves as its own key, which is how a repeat is recognised.
  EXPECT_EQ(overlayNoticeKey(), "Route saved");

  // With the 200 ms above this makes 3.9 s, and the next 100 ms complete the default 4 s.
  clock.advance(3700ms);
  EXPECT_EQ(currentOverlayNotice(), card);
  clock.advance(100ms);
  EXPECT_EQ(currentOverlayNotice(), nullptr);
  EXPECT_EQ(overlayNoticeKey(), std::nullopt);
  settle();
  EXPECT_EQ(noticeLayers(), 0);
}

TEST_F(OverlayNoticeTest, ANewMessageReplacesTheNoticeAndTheSameOneIsNotShownTwice) {
  showSnackMessage(home, "First");
  // Held through a QPointer because the replaced card is deleted during this test; it turns null
  // then instead of dangling.
  QPointer<ToastCard> first = currentOverlayNotice();
  showSnackMessage(home, "Second");
  ToastCard* second = currentOverlayNotice();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first.data());
  EXPECT_EQ(second->text(), "Second");
  // Checked before settle(): the entry leaves the overlay at once, while the card itself need not
  // be deleted until the events have run.
  EXPECT_EQ(noticeLayers(), 1) << "the first notice leaves the overlay at once";
  settle();
  EXPECT_TRUE(first.isNull());

  clock.advance(2s);
  showSnackMessage(home, "Second");
  EXPECT_EQ(currentOverlayNotice(), second) << "still the same notice, its timer not restarted";
  clock.advance(2s);
  EXPECT_EQ(currentOverlayNotice(), nullptr);
  showSnackMessage(home, "Second");
  EXPECT_NE(currentOverlayNotice(), nullptr) << "once gone, the text may show again";
}

TEST_F(OverlayNoticeTest, ATextWhoseWindowWentWhileItShowedShowsAgainInTheNextWindow) {
  showSnackMessage(home, "Second");
  ASSERT_NE(currentOverlayNotice(), nullptr);
  // Destroying the window takes the notice with it before its timer ends. The key has to go too,
  // or the same text would count as already showing and be ignored in the next window.
  window.reset();
  settle();
  EXPECT_EQ(overlayNoticeKey(), std::nullopt);
  openMessengerWindow({900, 700}, new SizedPage);
  messenger.reset();
  showSnackMessage(home, "Second");
  ASSERT_NE(currentOverlayNotice(), nullptr);
  EXPECT_EQ(currentOverlayNotice()->parentWidget(), overlay);
}

TEST_F(OverlayNoticeTest, TheActionHidesTheNoticeBeforeItRunsAndItsTimerIsGone) {
  bool noticeGoneWhenRun = false;
  int runs = 0;
  showOverlayNotice(home, new QLabel("Marker deleted"),
                    SnackAction{"Undo", {}, [&] {
                                  ++runs;
                                  // Read inside the callback, since a check after the click could
                                  // not tell whether the notice went before or after it.
                                  noticeGoneWhenRun = currentOverlayNotice() == nullptr;
                                }},
                    4s, QString("Marker deleted"));
  clock.advance(200ms);
  ToastCard* card = currentOverlayNotice();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->actionButton(), nullptr);
  testing::click(card->actionButton(), QPointF(card->actionButton()->rect().center()));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(noticeGoneWhenRun);

  // The old timer must not take down a later notice.
  showOverlayNotice(home, new QLabel("Later"), std::nullopt, 10s);
  // The first notice had 3.8 s left when its action ran, so 5 s passes that moment while staying
  // inside the 10 s of the later one.
  clock.advance(5s);
  ASSERT_NE(currentOverlayNotice(), nullptr);
  EXPECT_EQ(currentOverlayNotice()->text(), "Later");
}

TEST_F(OverlayNoticeTest, NothingWithoutAnOverlay) {
  // A bare widget with no overlay above it, so there is nowhere to mount a notice.
  QWidget loose;
  QPointer<QLabel> message = new QLabel("Lost");
  showOverlayNotice(&loose, message);
  EXPECT_EQ(currentOverlayNotice(), nullptr);
  settle();
  EXPECT_TRUE(message.isNull()) << "the message view is not leaked";

  showOverlayNotice(home, new QLabel("Shown"));
  hideOverlayNotice();
  EXPECT_EQ(currentOverlayNotice(), nullptr);
  // Hiding again with nothing showing must do no harm.
  hideOverlayNotice();
}

TEST_F(OverlayNoticeTest, OutsideAnyPageATextFloatsAsAToast) {
  auto* outside = new SizedPage;
  outside->setParent(overlay);  // in the window, outside every route
  showSnackMessage(outside, "Copied");
  EXPECT_EQ(currentOverlayNotice(), nullptr);
  ASSERT_NE(currentWindowToast(), nullptr);
  EXPECT_EQ(currentWindowToast()->text(), "Copied");
  clock.advance(4s);
  EXPECT_EQ(currentWindowToast(), nullptr);
}

TEST_F(OverlayNoticeTest, Snapshot) {
  showOverlayNotice(home, new QLabel("The plan was saved to this device."), std::nullopt);
  // Lets the fade finish, so the picture shows the card at full strength.
  clock.advance(200ms);
  EXPECT_TRUE(window->grab().save(testing::snapshotDir() + "/overlay_notice.png"));
  showOverlayNotice(home, new QLabel("Marker deleted"), SnackAction{"Undo", {}, [] {}});
  clock.advance(200ms);
  EXPECT_TRUE(window->grab().save(testing::snapshotDir() + "/overlay_notice_action.png"));
}

}  // namespace
}  // namespace orvane::common
