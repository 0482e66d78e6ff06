/*
 * Clicks through the marker editor page in the started application and checks what each action
 * leaves behind. The fixture starts the app on a view, and the helpers save a marker, open the
 * editor on it, press buttons and read results. Results come from the page and its dialogs, from
 * the marker's JSON in the local store and, after a successful publish, from the row on the peer.
 * The helpers share the view, the app root and the clock, so they work only after SetUp.
 * Publishing and deleting finish asynchronously, so the tests loop until a condition holds before
 * they check the outcome.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/backend/ports.h"
#include "common/widgets/messages/toast_card.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/platform_view.h"
#include "root/app_root.h"
#include "support/app_start.h"
#include "support/backend_peer.h"
#include "support/peer_accounts.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/marker_editor/ui/marker_editor_header_bar.h"
#include "user_data/marker_editor/ui/marker_editor_page_view.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The editor's page actions in the started application, against its own
// user-data store (SQLite) and the backend peer.
class MarkerEditorActionsPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  // A fatal failure here makes gtest skip the test body but still run TearDown, so TearDown must
  // not rely on root being set.
  void SetUp() override {
    BackendPeerTest::SetUp();
    view = std::make_unique<QWidget>();
    view->resize(480, 900);
    ASSERT_TRUE(orvane::testing::startAppOn(*view));
    view->show();
    root = view->findChild<root::AppRoot*>();
    ASSERT_NE(root, nullptr);
    // A child widget does not follow its parent's size by itself, so root is given the full 480 by
    // 900 here. The clicks aim at widget centres and need a laid-out page.
    root->resize(view->size());
  }
  // The order matters. The default view is cleared while the widget still exists, so that it
  // cannot point at a destroyed one. The loop then runs for 200 ms to let work already under way
  // finish, and the store closes last because that work may still use it.
  void TearDown() override {
    platform::ui::setDefaultView(nullptr);
    view.reset();
    orvane::testing::runLoopFor(std::chrono::milliseconds(200));
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    userDataSyncService().closeStoreForTesting();
  }
  // One round is not enough, because the end of an animation can resume a coroutine, which can
  // post events or deletions in turn. Three rounds carry such chains through. DeferredDelete is
  // sent by name because processEvents does not deliver it when called outside an event loop.
  // Network replies are not waited for; those need runLoopUntil.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // A dialog is a route too, so while a question is open this returns the question and not the
  // editor below it. Null when the navigator has no route.
  QWidget* currentPage() const {
    platform::ui::Route* route = root->navigator().currentRoute();
    return route != nullptr ? route->page() : nullptr;
  }
  // The assertion returns from this helper only: a null target fails the test, but the caller's
  // next line still runs. Settling afterwards lets a dialog opened by the click become the current
  // page before the caller asks for it.
  void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }
  // Searches the whole widget tree and takes the first visible card. An empty string means no
  // toast is showing, or one without text.
  QString toastText() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      auto* card = dynamic_cast<common::ToastCard*>(child);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }
  // Parse skips its access rules for the master key, so a test can read a row whatever its
  // permissions are.
  platform::HttpHeaders master() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }
  // Gives a null JSON value when the store has no marker under this sid, so is_null() tests for
  // deletion and is_object() for presence.
  json storedMarker(const std::string& sid) {
    const std::optional<std::string> text = runTask(loadStoredMarkerJson(userDataSyncService(), sid));
    return text ? json::parse(*text) : json();
  }
  // A stored marker that passes the submission checklist (a terrain icon and a name).
  MarkerRecord storedRidge() {
    MarkerRecord record = newMarkerRecord({46.55, 7.98}, {.title = "Ridge lookout", .icon = 104});
    runTask(saveMarker(userDataSyncService(), record));
    return record;
  }
  // The page edits a copy shared with the test through `edited`, while the caller's record keeps
  // its saved values. Each call replaces `edited` and `opened`, so copy what is still needed
  // first. Returns null if the editor did not become the current page.
  MarkerEditorPageView* open(const MarkerRecord& record, std::optional<json> serverMarker = std::nullopt) {
    auto shared = std::make_shared<MarkerRecord>(record);
    edited = shared;
    opened = openMarkerEditorPage(&root->navigator(),
                                  MarkerEditorPage{.record = shared, .serverMarker = std::move(serverMarker)});
    settle();
    return dynamic_cast<MarkerEditorPageView*>(currentPage());
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> view;
  // Borrowed from the view's widget tree and dangling once TearDown resets the view.
  root::AppRoot* root = nullptr;
  std::shared_ptr<MarkerRecord> edited;
  QCoro::Task<json> opened;
  // The port's lambda reads this through `this` at each call, so a change made during a test takes
  // effect at the next lookup.
  std::optional<common::SignedInUser> user;
};

TEST_F(MarkerEditorActionsPeerTest, PublishingUploadsTheMarkerAndStoresTheServerIds) {
  const CloudUser cloud = orvane::testing::signUpOnPeer(accountService(), "walker");
  // Apart from the account, the third value is what differs from the staff test: with 21 the
  // marker is stored inactive, with 31 active.
  user = common::SignedInUser{cloud.objectId, cloud.sessionToken, 21};
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; }};
  const MarkerRecord record = storedRidge();
  ASSERT_TRUE(record.sid);
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  // Not saved separately: the checks below expect publishing itself to carry this edit into both
  // the store and the server row.
  page->nameEdit()->setText("Ridge lookout north");
  click(page->publishButton());
  QWidget* question = currentPage();
  ASSERT_NE(question, page) << "the publish question is shown";
  click(question->findChild<QPushButton*>("action_1"));
  // settle() runs a fixed number of rounds and cannot wait for the upload, so the loop watches the
  // page's busy flag. The settle() after it gives the result dialog time to open.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().busy; }, std::chrono::seconds(30)));
  settle();

  const json stored = storedMarker(*record.sid);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored.value("title", ""), "Ridge lookout north");
  ASSERT_TRUE(stored.contains("uploadedServer")) << stored.dump();
  EXPECT_TRUE(stored.at("uploadedAt").is_number_integer());
  EXPECT_TRUE(stored.at("publishedModel").is_null()) << "no model was uploaded";
  EXPECT_EQ(stored.at("publishedActive"), false) << "a user's marker waits for review";
  ASSERT_EQ(currentPage()->objectName(), "MarkerPublishResultDialog");
  EXPECT_EQ(currentPage()->findChild<QLabel*>("dialogTitle")->text(), "Marker submitted");
  const std::string objectId = stored.at("uploadedServer");
  // Asks the peer directly, so the upload is proved without relying on the app's own state. The
  // title is called "name" in the server row.
  const platform::HttpResponse row =
      runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/Marker/" + objectId, master()));
  ASSERT_TRUE(row.ok()) << row.status << " " << row.body;
  EXPECT_EQ(json::parse(row.body).value("name", ""), "Ridge lookout north");
}

TEST_F(MarkerEditorActionsPeerTest, APublishWithoutASignedInUserFailsAndTheStoreKeepsNoServerIds) {
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [](auto& port) { port.signedInUser = [] { return std::nullopt; }; }};
  const MarkerRecord record = storedRidge();
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  click(page->publishButton());
  QWidget* question = currentPage();
  ASSERT_NE(question, page);
  click(question->findChild<QPushButton*>("action_1"));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().busy; }, std::chrono::seconds(30)));
  settle();
  // The question has closed and no result dialog took its place, so the editor is on top again.
  EXPECT_EQ(currentPage(), page) << "the page stays open with its edits";
  EXPECT_FALSE(page->state().uploading);
  EXPECT_FALSE(toastText().isEmpty());
  const json stored = storedMarker(*record.sid);
  EXPECT_FALSE(stored.contains("uploadedServer")) << stored.dump();
}

TEST_F(MarkerEditorActionsPeerTest, StaffPublishAtOnceAndDeactivatingKeepsTheServerRow) {
  const CloudUser cloud = orvane::testing::signUpOnPeer(accountService(), "keeper");
  user = common::SignedInUser{cloud.objectId, cloud.sessionToken, 31};
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; }};
  const MarkerRecord record = storedRidge();
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  click(page->publishButton());
  click(currentPage()->findChild<QPushButton*>("action_1"));  // Publish
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().busy; }, std::chrono::seconds(30)));
  // Read as soon as busy clears, so the server ids must already be in the store by then.
  const json stored = storedMarker(*record.sid);
  ASSERT_TRUE(stored.contains("uploadedServer")) << stored.dump();
  EXPECT_EQ(stored.at("publishedActive"), true) << "staff markers are active at once";
  const std::string objectId = stored.at("uploadedServer");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return currentPage()->objectName() == "MarkerPublishResultDialog"; }));
  EXPECT_EQ(currentPage()->findChild<QLabel*>("dialogTitle")->text(), "Marker published");
  click(currentPage()->findChild<QPushButton*>("action_0"));  // Close

  // Deleting a published marker offers to deactivate it instead.
  root->navigator().pop();
  settle();
  // Taken before open(), which points `edited` at a new record.
  MarkerRecord published = *edited;
  page = open(published, json{{"objectId", objectId}});
  ASSERT_NE(page, nullptr);
  click(page->deleteButton());
  QWidget* question = currentPage();
  ASSERT_NE(question, page);
  ASSERT_NE(question->findChild<QPushButton*>("action_2"), nullptr) << "Cancel, Deactivate and Delete";
  // The meaning of action_1 depends on the question: here it deactivates, while for an unpublished
  // marker, in the next test, it deletes.
  click(question->findChild<QPushButton*>("action_1"));  // Deactivate
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    const platform::HttpResponse row =
        runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/Marker/" + objectId, master()));
    // The default is true, so a row without the field does not pass as deactivated.
    return row.ok() && json::parse(row.body).value("active", true) == false;
  }, std::chrono::seconds(30)));
  const platform::HttpResponse row =
      runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/Marker/" + objectId, master()));
  EXPECT_EQ(json::parse(row.body).value("delete", false), true) << "marked for deletion, the row kept";
}

// No account port is filled and the marker was never published, so both halves concern only the
// shared record and the local store.
TEST_F(MarkerEditorActionsPeerTest, DeletingRemovesTheStoredMarkerAndDiscardingRestoresIt) {
  const MarkerRecord record = storedRidge();
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  // Discard: the edits go, the stored marker stays as it was.
  page->nameEdit()->setText("Renamed");
  click(page->backButton());
  QWidget* question = currentPage();
  ASSERT_NE(question, page) << "unsaved edits ask first";
  click(question->findChild<QPushButton*>("action_1"));  // Discard
  // Discarding has to reset the shared record as well, since others holding it would otherwise
  // still see "Renamed".
  EXPECT_EQ(edited->title, "Ridge lookout");
  EXPECT_EQ(storedMarker(*record.sid).value("title", ""), "Ridge lookout");

  page = open(record);
  ASSERT_NE(page, nullptr);
  click(page->deleteButton());
  question = currentPage();
  ASSERT_NE(question, page);
  click(question->findChild<QPushButton*>("action_1"));  // Delete
  // The row disappears asynchronously; storedMarker turns null once it is gone.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return storedMarker(*record.sid).is_null(); }));
}

}  // namespace
}  // namespace orvane::user_data
