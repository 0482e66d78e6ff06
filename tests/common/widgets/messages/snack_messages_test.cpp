/*
 * Follows a text from showSnackMessage to where it lands, which depends on the widget it is shown
 * from: the page's snack bar, a toast above everything when that widget is in a dialog, or the
 * panel of the floating area around it. In each place a text that is already up is kept and a
 * different one replaces it. Failure messages with a details dialog and the saved-marker message
 * build on the same snack bar. The fixture's clock drives the timeouts, and settle() lets route
 * changes and deletions finish before results are read.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>

#include "common/markers/local_marker_visibility.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/messages/anchored_message.h"
#include "common/widgets/panes/floating_panel_anchor.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/overlay_host.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::SizedPage;

class SnackTest : public testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({900, 700}, new SizedPage); }

  // Gives an empty string when no snack bar is up, so a missing message fails a comparison instead
  // of crashing.
  QString snackText() const { return messenger->current() ? messenger->current()->text() : QString(); }
};

TEST_F(SnackTest, ATextShowingAlreadyIsNotShownTwice) {
  showSnackMessage(home, "Saved");
  ToastCard* first = messenger->current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "Saved");
  // A snack bar sits in the page, 16 px above its bottom.
  EXPECT_EQ(first->geometry().bottom() + 1 - ToastCard::kRise, home->height() - 16);
  EXPECT_EQ(first->width(), home->width() - 32);

  clock.advance(1s);
  showSnackMessage(home, "Saved");
  // The same pointer shows that the card was neither rebuilt nor stacked.
  EXPECT_EQ(messenger->current(), first);

  clock.advance(3s);  // 4 s after it opened, it closes
  EXPECT_EQ(messenger->current(), nullptr);
  showSnackMessage(home, "Saved");
  ASSERT_NE(messenger->current(), nullptr);

  // Only the text showing now counts as a repeat, so a replaced one is free to come back straight
  // away.
  showSnackMessage(home, "Exported");
  EXPECT_EQ(snackText(), "Exported");
  // The replaced text may show again.
  showSnackMessage(home, "Saved");
  EXPECT_EQ(snackText(), "Saved");
}

// A short confirmation keeps the time its caller gives; a longer text stays
// until it can be read, whatever shorter time was asked for.
TEST_F(SnackTest, ALongTextStaysUntilItCanBeRead) {
  const QString failure =
      "Could not measure the terrain around this target — check the connection and try again";
  struct Case {
    QString text;
    std::chrono::milliseconds asked;
    std::chrono::milliseconds shown;
  };
  // The time needed is 1500 ms plus 60 ms a character, or 180 ms for a Chinese one, capped at 15
  // s; the longer of that and the time asked for wins. The 85 characters of the failure need 6.6
  // s, which beats 1.5 s but not 10 s. The Chinese text has 22 characters and a comma, giving 5.52
  // s. The 400 letters would need 25.5 s and stop at 15 s.
  for (const Case& c : {
           Case{"Copied", 2s, 2s},
           Case{"Saved", 4s, 4s},
           Case{failure, 1500ms, 1500ms + 60ms * failure.size()},
           Case{failure, 10s, 10s},
           Case{QString::fromUtf8("无法测量此目标周围的地形，请检查网络连接后重试"), 1s, 1500ms + 180ms * 22 + 60ms},
           Case{QString(400, 'x'), 4s, 15s},
       }) {
    // Starts each case with no snack bar, so a message left from a failed case cannot be mistaken
    // for this one.
    messenger->hideCurrent();
    showSnackMessage(home, c.text, std::nullopt, c.asked);
    ASSERT_NE(messenger->current(), nullptr) << c.text.toStdString();
    // Looks 10 ms before the end and again at the end, which pins the duration from both sides.
    clock.advance(c.shown - 10ms);
    EXPECT_EQ(snackText(), c.text) << "still shown just before " << c.shown.count() << " ms";
    clock.advance(10ms);
    EXPECT_EQ(messenger->current(), nullptr) << c.text.toStdString() << " gone after " << c.shown.count() << " ms";
  }
}

TEST_F(SnackTest, ASpecShowsFromTheMessengersPageAndNotOnceThePageHasGone) {
  auto* content = new QLabel("Synced 3 plans");
  showSnackBarSpec(messenger.get(), {content, SnackAction{"Undo", {}, [] {}}, 2s});
  ASSERT_NE(messenger->current(), nullptr);
  // The card takes the content in as a descendant, so the content is owned by the card from here
  // on.
  EXPECT_TRUE(messenger->current()->isAncestorOf(content));
  clock.advance(2s);
  EXPECT_EQ(messenger->current(), nullptr) << "the snack bar's own duration, not the default";

  auto page = std::make_unique<QWidget>();
  SnackBarMessenger gone(page.get());
  // The page goes before the messenger, which must notice this rather than use the dead page.
  page.reset();
  QPointer<QLabel> orphan(new QLabel("Lost"));
  showSnackBarSpec(&gone, {orphan.data()});
  // No settle() comes before this check, so the content has to be deleted within the call itself.
  EXPECT_TRUE(orphan.isNull()) << "the content is released";
  EXPECT_EQ(gone.current(), nullptr);
}

TEST_F(SnackTest, FromInsideADialogATextFloatsAboveItAndHidesThePageSnack) {
  showSnackMessage(home, "Below");
  auto* dialogPage = new SizedPage;
  auto dialog = navigator->push(std::make_unique<platform::ui::DialogRoute>(dialogPage));
  settle();

  showSnackMessage(dialogPage, "Copied");
  // The page's snack bar would lie beneath the dialog, so it is hidden when the toast opens.
  EXPECT_EQ(messenger->current(), nullptr);
  ToastCard* toast = currentWindowToast();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "Copied");
  EXPECT_EQ(toast->parentWidget(), overlay);
  // Full width less 16 on each side, above every route.
  EXPECT_EQ(toast->width(), overlay->width() - 32);
  // The last overlay entry is the topmost one, so the toast lies above the dialog too.
  EXPECT_EQ(overlay->entries().back().widget(), toast);

  showSnackMessage(dialogPage, "Copied");
  EXPECT_EQ(currentWindowToast(), toast);
  showSnackMessage(dialogPage, "Other");
  settle();
  ASSERT_NE(currentWindowToast(), nullptr);
  EXPECT_EQ(currentWindowToast()->text(), "Other");
  clock.advance(4s);
  EXPECT_EQ(currentWindowToast(), nullptr);
  navigator->pop();
}

TEST_F(SnackTest, MessagesInsideAFloatingPanelAnchorStayInItsArea) {
  auto* pane = new QWidget(home);
  pane->setGeometry(500, 100, 300, 400);
  pane->show();
  FloatingPanelController controller;
  // Declared after the controller, so it is destroyed before the controller it refers to.
  FloatingPanelAnchor anchor(pane, controller, {.open = true, .minimumBottomInset = 40});
  platform::FrameScheduler::instance().pumpFrame();  // the anchor reports where it is
  // The message is shown from a child of the pane, so the area has to be found from a widget
  // inside it.
  auto* inside = new QWidget(pane);

  showSnackMessage(inside, "Pane saved");
  ToastCard* toast = anchoredMessagePanel(controller);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(messenger->current(), nullptr);
  const QRect region(pane->mapTo(overlay, QPoint()), pane->size());
  const QRect shown(toast->mapTo(overlay, QPoint()), toast->size());
  EXPECT_EQ(shown.left(), region.left() + 16);
  EXPECT_EQ(shown.width(), 300 - 32);
  // Measured from the pane's top, the card ends at 400 - 40 - 16 = 344.
  EXPECT_EQ(shown.bottom() + 1 - ToastCard::kRise, region.bottom() + 1 - 40 - 16);

  showSnackMessage(inside, "Pane saved");
  EXPECT_EQ(anchoredMessagePanel(controller), toast);
  showSnackMessage(inside, "Pane moved");
  settle();
  ASSERT_NE(anchoredMessagePanel(controller), nullptr);
  EXPECT_EQ(anchoredMessagePanel(controller)->text(), "Pane moved");

  anchor.setOpen(false);
  settle();
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr);
  showSnackMessage(inside, "Ignored");
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr);
  EXPECT_EQ(messenger->current(), nullptr) << "a closed area shows no snack bar either";
}

TEST_F(SnackTest, ErrorSnackOpensTheDetailsWithACopyButton) {
  // The padding around both texts is deliberate: the details are expected trimmed, with a blank
  // line between the error and the trace.
  showErrorSnackBar(home, "Upload failed", std::make_exception_ptr(std::runtime_error("  HTTP 500 \n")),
                    "  at upload()\n");
  ToastCard* snack = messenger->current();
  ASSERT_NE(snack, nullptr);
  ASSERT_NE(snack->actionButton(), nullptr);
  // Well past the 4 s of an ordinary message, so the longer time for failures is what keeps it up.
  clock.advance(7s);
  EXPECT_NE(messenger->current(), nullptr);  // 8 s for failures

  click(snack->actionButton());
  settle();
  EXPECT_EQ(messenger->current(), nullptr);  // the action takes the snack bar away first
  auto* dialog = dynamic_cast<platform::ui::DialogRoute*>(navigator->currentRoute());
  ASSERT_NE(dialog, nullptr);
  auto* details = dialog->page()->findChild<QLabel*>("errorDetails");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->text(), "HTTP 500\n\nat upload()");

  click(dialog->page()->findChild<QPushButton*>("copy"));
  EXPECT_EQ(QApplication::clipboard()->text(), "HTTP 500\n\nat upload()");
  // Copying leaves the dialog open; it takes the close button to remove it.
  EXPECT_EQ(navigator->currentRoute(), dialog);
  click(dialog->page()->findChild<QPushButton*>("close"));
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(SnackTest, MarkerSavedSaysWhenTheMarkerLayerIsHidden) {
  // A text given by the caller is shown even though the marker layer is visible. Without one, as
  // in the next call, a visible layer needs no message.
  showMarkerSavedSnack(home, "Peak", QString("Saved"));
  EXPECT_EQ(snackText(), "Saved");
  messenger->hideCurrent();
  showMarkerSavedSnack(home, "Peak");
  EXPECT_EQ(messenger->current(), nullptr);

  setLocalMarkersVisible(false);
  // A name of blanks counts as no name, so the message falls back to "marker".
  showMarkerSavedSnack(home, "  ");
  EXPECT_EQ(snackText(), "hmsel_marker_saved_layer_off name=marker");
  click(messenger->current()->actionButton());
  // The layer shows again at once, and the choice is kept.
  EXPECT_TRUE(localMarkersVisible().value());
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_HOME_MAP_LOCAL_MARKERS"), true);
}

}  // namespace
}  // namespace orvane::common
