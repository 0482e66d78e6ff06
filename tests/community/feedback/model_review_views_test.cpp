// The model review client, the staff queue, the review sheet and the user's
// submissions page against a local server standing in for the backend's
// functions, with the English texts; each screen is also saved as a PNG.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QToolButton>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/model_review_client.h"
#include "community/feedback/ui/model_review_queue_page.h"
#include "community/feedback/ui/model_review_sheet.h"
#include "community/feedback/ui/my_submissions_page.h"
#include "community/feedback/ui/submission_review_card.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/page_route.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// The path under which the server sees a call of a backend function. It depends on the "/parse"
// that SetUp() adds to the endpoint.
std::string functionPath(const std::string& name) { return "/parse/functions/" + name; }

// Shows pages in a 600 by 760 window with English texts, while the client under test talks to a
// local server. Who is signed in is decided by the `user` member, which the account port below
// reads, so tests need no real login. Tests register replies first, then push a page, wait for its
// widgets and look at the recorded requests.
class ModelReviewViewsTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    // The window has to exist before the texts are attached to it in the next statement.
    openMessengerWindow({600, 760}, new common::testing::SizedPage({600, 760}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  }
  void TearDown() override {
    // Keeps later tests from addressing this fixture's server, which goes away with it.
    platform::Preferences::instance().remove(common::kBackendEndpointKey);
    MessengerViewTest::TearDown();
  }
  // Sets the answer for one function. It stays in force for further calls until the same name is
  // set again, which the tests use to change the server's mind between two steps.
  void reply(const std::string& name, int status, json body) {
    server.route("POST", functionPath(name), LocalHttpServer::Response{.status = status, .body = body.dump()});
  }
  // Searches the recorded requests from the newest back and parses the first match. Gives a null
  // JSON value when the function was not called.
  json lastBody(const std::string& name) {
    for (auto it = server.requests().rbegin(); it != server.requests().rend(); ++it) {
      if (it->path == functionPath(name)) return json::parse(it->body);
    }
    return nullptr;
  }
  // The text of the message now on screen, or an empty string when there is none.
  QString shownMessage() const { return messenger->current() ? messenger->current()->text() : QString(); }
  // Runs the loop until `done` holds (or 5 s pass).
  template <typename F>
  bool waitFor(F done) {
    const QDeadlineTimer deadline(5000);
    // The condition is checked before the deadline, so one that already holds costs no waiting.
    // The loop keeps events running, since the server's answers reach the page through them.
    while (!done() && !deadline.hasExpired()) {
      QTest::qWait(5);
      settle();
    }
    // Asked once more, so a condition that became true in the last round still counts.
    return done();
  }
  // Hands the page to the navigator and returns without waiting for the push to finish, because
  // the test goes on while the page is open. The returned pointer is for looking at the page; the
  // route takes it over.
  template <typename T>
  T* pushPage(T* page) {
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return page;
  }
  void snapshot(QWidget* view, const char* name) {
    settle();
    // Grabs the whole window, whatever view is passed, so the picture includes messages and sheets
    // on top. A picture that cannot be written fails the test.
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png")) << name;
    (void)view;
  }
  // Searches all descendants by object name and type and gives null when nothing fits. Calls are
  // nested to look inside one card, as several cards use the same names for their parts, so the
  // outer lookup must succeed first.
  template <typename T = QWidget>
  T* find(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
  }
  static QStringList labelTexts(QWidget* root) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) {
      // Visibility is taken relative to `root`, so labels hidden inside it are left out even
      // though they exist as widgets.
      if (label->isVisibleTo(root)) texts << label->text();
    }
    return texts;
  }

  LocalHttpServer server;
  // Level 30 is enough to review models; the queue test below uses level 10 as an account that may
  // not.
  std::optional<common::SignedInUser> user = common::SignedInUser{.objectId = "staff1", .sessionToken = "tok", .level = 30};
  // The port reads `user` on every call, so assigning to that member switches the account at once,
  // even in the middle of a request.
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; }};
};

// --- the client ---

TEST_F(ModelReviewViewsTest, TheClientNeedsTheSameSignedInAccount) {
  user.reset();
  try {
    runTask(modelReviewClient().fetchSubmittedModelReview("m1"));
    FAIL() << "signed out must fail";
  } catch (const FeedbackRequestError& error) {
    // The client raises this status and code itself: the check below shows that nothing was sent.
    EXPECT_EQ(error.statusCode(), 403);
    EXPECT_EQ(error.code(), 119);
  }
  EXPECT_EQ(server.requests().size(), 0u) << "no request without an account";

  user = common::SignedInUser{.objectId = "u1", .sessionToken = "tok1"};
  // The requested user id differs from the signed-in "u1", which is refused before any request is
  // made.
  EXPECT_THROW(runTask(modelReviewClient().fetchMySubmissionsPage("someone-else", 0, 100)), FeedbackRequestError);
  EXPECT_EQ(server.requests().size(), 0u);

  // The account changes while the call is on its way.
  server.route("POST", functionPath("orvaneSubmittedModelReview"), [this](const auto&) {
    // Runs once the request has arrived, so it went out for "u1" while its answer comes back under
    // "u2". The reply itself is well formed; only the change of account can make the call fail.
    user = common::SignedInUser{.objectId = "u2", .sessionToken = "tok2"};
    return LocalHttpServer::Response{.status = 200, .body = R"({"result": {"current": {}}})"};
  });
  try {
    runTask(modelReviewClient().fetchSubmittedModelReview("m1"));
    FAIL() << "an answer for the previous account must not be used";
  } catch (const FeedbackRequestError& error) {
    EXPECT_EQ(error.statusCode(), 403);
    EXPECT_EQ(error.code(), 119);
  }
  const auto& request = server.requests().back();
  // The request still carries the first account's token, which proves that the switch came after
  // sending.
  EXPECT_EQ(request.header("X-Parse-Session-Token"), "tok1");
  EXPECT_EQ(json::parse(request.body), (json{{"markerId", "m1"}, {"admin", true}}));
}

TEST_F(ModelReviewViewsTest, TheClientTellsBadRepliesApart) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    int expectedStatus;
    std::optional<int> code;
  };
  const std::vector<Case> cases{
      {"a result that is not an object", 200, R"({"result": [1]})", 200, std::nullopt},
      {"no result", 200, R"({})", 200, std::nullopt},
      {"an error with a fractional code", 400, R"({"code": 141.9, "error": "boom"})", 400, 141},
      {"a body that is not JSON", 502, "<html>", 502, std::nullopt},
      {"a JSON list", 200, "[]", 200, std::nullopt},
  };
  for (const Case& c : cases) {
    server.route("POST", functionPath("orvaneMyModelSubmissions"),
                 LocalHttpServer::Response{.status = c.status, .body = c.body});
    try {
      // Asks for "staff1", the fixture's default account, so the account check passes and the
      // reply itself is what gets tested.
      runTask(modelReviewClient().fetchMySubmissionsPage("staff1", 0, 100));
      // Records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << c.what;
    } catch (const FeedbackRequestError& error) {
      // An unusable body keeps the HTTP status it came with, so an error with status 200 is
      // possible. The fractional code 141.9 is cut to 141, not rounded to 142.
      EXPECT_EQ(error.statusCode(), c.expectedStatus) << c.what;
      EXPECT_EQ(error.code(), c.code) << c.what;
      EXPECT_NE(std::string(error.what()).find("orvaneMyModelSubmissions"), std::string::npos) << c.what;
    }
  }
}

TEST_F(ModelReviewViewsTest, AnApprovalSendsNoReasonKeys) {
  reply("orvaneReviewSubmittedModel", 200, {{"result", json::object()}});
  runTask(modelReviewClient().reviewSubmittedModel("m1", "s1", "approved", "", std::nullopt, std::nullopt));
  // Compared as text on purpose: comparing parsed objects would ignore the order of the keys.
  EXPECT_EQ(server.requests().back().body, R"({"markerId":"m1","submissionId":"s1","result":"approved","reason":""})")
      << "the keys in their documented order, and no reasonCode or reasonNote";
}

// --- the review sheet ---

class ReviewSheetTest : public ModelReviewViewsTest {
 protected:
  void open() {
    platform::runDetached([this]() -> QCoro::Task<> {
      answer = co_await showModelReviewSheet(home, "m1", "s1");
      closed = true;
    }());
    settle();
    // showModelReviewSheet() creates the sheet itself, so the test gets hold of it by looking for
    // its type among the window's widgets.
    for (QWidget* view : window->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<ModelReviewSheet*>(view)) sheet = found;
    }
    ASSERT_NE(sheet, nullptr);
  }
  void choose(const char* box, int index) {
    auto* combo = find<QComboBox>(sheet, box);
    combo->setCurrentIndex(index);
    // Qt sends activated() for a user's choice but not for setCurrentIndex(), so it is sent by
    // hand to make the sheet react as to a real selection.
    emit combo->activated(index);
    settle();
  }
  void save() {
    find<QPushButton>(sheet, "modelReviewSave")->click();
    // Ends when the sheet has closed or is no longer submitting. `closed` is tested first, so the
    // sheet is not touched once it has gone. When the sheet refuses the input itself, the wait is
    // over at once.
    waitFor([this] { return closed || !sheet->submitting(); });
  }
  ModelReviewSheet* sheet = nullptr;
  // True after an approval and false after a rejection. It says nothing about whether the sheet is
  // still open; `closed` does.
  std::optional<bool> answer;
  bool closed = false;
};

TEST_F(ReviewSheetTest, ApprovingSavesAndAnswersTrue) {
  reply("orvaneReviewSubmittedModel", 200, {{"result", json::object()}});
  open();
  snapshot(sheet, "review_sheet_approve");
  // Nothing was chosen before saving, so the sheet starts out on approval.
  save();
  EXPECT_TRUE(closed);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(lastBody("orvaneReviewSubmittedModel"),
            (json{{"markerId", "m1"}, {"submissionId", "s1"}, {"result", "approved"}, {"reason", ""}}));
}

TEST_F(ReviewSheetTest, RejectingSendsTheLabelTheCodeAndTheNote) {
  reply("orvaneReviewSubmittedModel", 200, {{"result", json::object()}});
  open();
  // Entries are chosen by position: 0 approves and 1 rejects. The reason indexes in these tests
  // depend on the order of the list in the same way.
  choose("modelReviewResult", 1);
  choose("modelReviewReason", 4);  // rights
  find<QPlainTextEdit>(sheet, "modelReviewNote")->setPlainText("  Taken from a shop  ");
  snapshot(sheet, "review_sheet_reject");
  save();
  // False stands for a saved rejection here, not for a cancelled sheet.
  EXPECT_EQ(answer, false);
  // The reason for the user is the English label, a line break and the trimmed note; the code and
  // the note also travel on their own.
  EXPECT_EQ(lastBody("orvaneReviewSubmittedModel"),
            (json{{"markerId", "m1"}, {"submissionId", "s1"}, {"result", "rejected"},
                  {"reason", "Copyright or ownership concerns\nTaken from a shop"}, {"reasonCode", "rights"},
                  {"reasonNote", "Taken from a shop"}}));
}

TEST_F(ReviewSheetTest, OtherNeedsANoteAndAFailureKeepsTheSheetOpen) {
  reply("orvaneReviewSubmittedModel", 500, {{"code", 141}, {"error", "changed"}});
  open();
  choose("modelReviewResult", 1);
  choose("modelReviewReason", 6);  // other
  // Three blanks count as no note, because the note is trimmed before it is checked.
  find<QPlainTextEdit>(sheet, "modelReviewNote")->setPlainText("   ");
  save();
  EXPECT_TRUE(sheet->showsNoteError());
  EXPECT_TRUE(find<QLabel>(sheet, "modelReviewNoteError")->isVisibleTo(sheet));
  snapshot(sheet, "review_sheet_note_error");
  EXPECT_EQ(server.requestCount(functionPath("orvaneReviewSubmittedModel")), 0u) << "nothing is sent";
  // Index 5 is "unusable", which needs no note, so the error has lost its ground.
  choose("modelReviewReason", 5);
  EXPECT_FALSE(sheet->showsNoteError()) << "choosing another code clears the error";
  choose("modelReviewResult", 0);
  EXPECT_EQ(sheet->reasonCode(), "unusable") << "the code is kept for a later switch back";

  // The result is back on approval, so this time the request goes out and meets the 500 set at the
  // start.
  save();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(labelTexts(window.get())
                  .contains("The submission may have changed or the result could not be saved. Refresh and try again."));
  EXPECT_FALSE(sheet->submitting());
  EXPECT_TRUE(find<QPushButton>(sheet, "modelReviewSave")->isEnabled()) << "editable again";
  // The sheet still remembers "unusable" at this point, so the code must be left out when sending,
  // not merely be unset.
  EXPECT_FALSE(lastBody("orvaneReviewSubmittedModel").contains("reasonCode")) << "an approval sends no code";
}

// --- the staff queue ---

json queueItem(const std::string& marker, const std::string& name, const std::string& status, json extra = json::object()) {
  // Submission ids follow from the marker: "m1" gives "s-m1", which the review test relies on. The
  // submission time uses the backend's wrapped date form.
  json item = {{"markerId", marker}, {"submissionId", "s-" + marker}, {"name", name}, {"status", status},
               {"iconID", 3}, {"authorName", "Ann"},
               {"submittedAt", {{"__type", "Date"}, {"iso", "2026-05-01T10:20:00Z"}}},
               {"marker", {{"objectId", marker}, {"location", {{"latitude", 46.5}, {"longitude", 7.5}}}}}};
  // Keys in `extra` replace those above or are added to them.
  item.update(extra);
  return item;
}

TEST_F(ModelReviewViewsTest, TheQueueIsClosedToOthers) {
  struct Case {
    const char* what;
    std::optional<common::SignedInUser> who;
  };
  const std::vector<Case> cases{{"signed out", std::nullopt},
                                {"a normal account", common::SignedInUser{.objectId = "u1", .sessionToken = "t", .level = 10}}};
  for (const Case& c : cases) {
    user = c.who;
    auto* page = pushPage(new ModelReviewQueuePage);
    EXPECT_FALSE(page->state().canReviewModels()) << c.what;
    ASSERT_NE(find<QLabel>(page, "modelReviewDenied"), nullptr) << c.what;
    EXPECT_EQ(find<QLabel>(page, "modelReviewDenied")->text(), "Administrator access is required.");
    // The whole queue is withheld, controls included, not just its rows.
    EXPECT_EQ(find(page, "submissionSortMenu"), nullptr) << c.what;
    if (!c.who) snapshot(page, "queue_denied");
    // Takes the page away so that the next case starts from the same place.
    navigator->pop();
    settle();
  }
  EXPECT_EQ(server.requests().size(), 0u) << "no request for a non-reviewer";
}

TEST_F(ModelReviewViewsTest, TheQueueShowsItsRowsAndLoadsMore) {
  reply("orvaneAdminModelSubmissions", 200,
        {{"result", {{"items", {queueItem("m1", "Chapel", "pending"),
                                queueItem("m2", "Bridge", "changes_requested",
                                          {{"reasonCode", "rights"}, {"reasonNote", "Whose scan?"},
                                           {"modifiedAt", "2026-05-03T08:00:00Z"}})}},
                     {"hasMore", true}, {"nextOffset", 2}}}});
  auto* page = pushPage(new ModelReviewQueuePage);
  // Cards are named after their marker, so the card's presence shows that the answer has been
  // received and drawn.
  ASSERT_TRUE(waitFor([&] { return find(page, "reviewQueueCard-m2") != nullptr; }));
  EXPECT_EQ(lastBody("orvaneAdminModelSubmissions"), (json{{"status", "pending"}, {"offset", 0}, {"sort", "newest"}}));
  QWidget* changed = find(page, "reviewQueueCard-m2");
  const QStringList texts = labelTexts(changed);
  EXPECT_TRUE(texts.contains("Submitted by Ann"));
  EXPECT_TRUE(texts.contains("Copyright or ownership concerns"));
  EXPECT_TRUE(texts.contains("Modified"));
  // Checks the date only as far as the month. The modification time arrives as a plain string,
  // unlike the wrapped submission time, and both forms have to be readable.
  EXPECT_TRUE(texts.filter("Changes Requested · 2026-05-").size() == 1) << texts.join(" | ").toStdString();
  EXPECT_EQ(find(changed, "reviewQueueReview"), nullptr) << "no Review for a submission that is not pending";
  EXPECT_NE(find(find(page, "reviewQueueCard-m1"), "reviewQueueReview"), nullptr);
  snapshot(page, "queue_normal");

  // "Load More" without a next offset in the new answer appends; the answer
  // after that has none, so a further "Load More" fails.
  reply("orvaneAdminModelSubmissions", 200,
        {{"result", {{"items", {queueItem("m1", "Chapel", "pending")}}, {"hasMore", true}}}});
  // The first answer gave 2 as the next offset, and this click must send it.
  find<QPushButton>(page, "modelReviewLoadMore")->click();
  // Two cards for "m1" show that pages are appended as they come, without merging by marker.
  ASSERT_TRUE(waitFor([&] { return page->findChildren<QWidget*>("reviewQueueCard-m1").size() == 2; }))
      << "an item already shown appears again";
  EXPECT_EQ(lastBody("orvaneAdminModelSubmissions")["offset"], 2);
  find<QPushButton>(page, "modelReviewLoadMore")->click();
  ASSERT_TRUE(waitFor([&] { return !shownMessage().isEmpty(); }));
  // Compares the first 39 characters: the fixed sentence of 37, a blank and the start of the
  // error's own text, whose remainder is left open.
  EXPECT_EQ(shownMessage().left(39), "Could not load your submitted models. C");
  EXPECT_EQ(page->findChildren<QWidget*>("reviewQueueCard-m1").size(), 2) << "the list is unchanged";

  // The selected chip reloads from 0; the current sort does not.
  const std::size_t before = server.requestCount(functionPath("orvaneAdminModelSubmissions"));
  // Newest is already the sort in use, so setting it again must not cost a request.
  page->state().setReviewSort(SubmissionSort::newest);
  settle();
  EXPECT_EQ(server.requestCount(functionPath("orvaneAdminModelSubmissions")), before);
  find<QPushButton>(page, "modelReviewStatus-pending")->click();
  ASSERT_TRUE(waitFor([&] { return server.requestCount(functionPath("orvaneAdminModelSubmissions")) == before + 1; }));
  // The list had moved on to offset 2 before, so 0 proves a fresh load and not a continuation.
  EXPECT_EQ(lastBody("orvaneAdminModelSubmissions")["offset"], 0);
}

TEST_F(ModelReviewViewsTest, TheQueueEmptyAndFailed) {
  // An answer with neither "hasMore" nor a next offset is accepted as a complete, empty list.
  reply("orvaneAdminModelSubmissions", 200, {{"result", {{"items", json::array()}}}});
  auto* page = pushPage(new ModelReviewQueuePage);
  ASSERT_TRUE(waitFor([&] { return find(page, "modelReviewEmpty") != nullptr; }));
  EXPECT_TRUE(labelTexts(page).contains(
      "Open a model on the map to inspect its position, satellite imagery and 3D preview before reviewing."));
  snapshot(page, "queue_empty");

  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  for (const Case& c : std::vector<Case>{{"server error", 500, R"({"code": 141})"},
                                         {"no result", 200, R"({})"},
                                         {"a malformed item", 200, R"({"result": {"items": [{"name": "x"}]}})"}}) {
    server.route("POST", functionPath("orvaneAdminModelSubmissions"),
                 LocalHttpServer::Response{.status = c.status, .body = c.body});
    // Reloads through the page's state, since an empty queue offers no retry button yet.
    runTask(page->state().refreshReviewQueue());
    ASSERT_TRUE(waitFor([&] { return find(page, "modelReviewRetry") != nullptr; })) << c.what;
  }
  snapshot(page, "queue_error");
  reply("orvaneAdminModelSubmissions", 200, {{"result", {{"items", {queueItem("m1", "Chapel", "pending")}}}}});
  find<QPushButton>(page, "modelReviewRetry")->click();
  ASSERT_TRUE(waitFor([&] { return find(page, "reviewQueueCard-m1") != nullptr; })) << "retry reloads";
}

TEST_F(ModelReviewViewsTest, AReviewOfAChangedSubmissionOpensNoSheet) {
  reply("orvaneAdminModelSubmissions", 200, {{"result", {{"items", {queueItem("m1", "Chapel", "pending")}}}}});
  int sheets = 0;
  int enabledWhileReviewing = 0;
  std::vector<std::string> focused;
  // Declared before the page is built because the sheet callback captures it by reference. The
  // callback runs during a review, when the pointer has been set.
  ModelReviewQueuePage* page = nullptr;
  page = pushPage(new ModelReviewQueuePage(
      {.openReviewSheet = [&](std::string, std::string) -> QCoro::Task<std::optional<bool>> {
         ++sheets;
         // While a review runs, every row action is disabled.
         for (QPushButton* button : page->findChildren<QPushButton*>()) {
           const QString name = button->objectName();
           if ((name == "reviewQueueReview" || name == "reviewQueueViewOnMap") && button->isVisibleTo(page) &&
               button->isEnabled()) {
             ++enabledWhileReviewing;
           }
         }
         // Plays a staff member who approves, so the review continues as after a real sheet.
         co_return true;
       },
       .focusMarker = [&](const std::string& marker) { focused.push_back(marker); }}));
  ASSERT_TRUE(waitFor([&] { return find(page, "reviewQueueCard-m1") != nullptr; }));
  // Built by the test from the same item and unchanged throughout, so it stays "pending" whatever
  // the server says later. That is the outdated row the fresh check has to catch.
  const ModelReviewQueueRow row{.submission = readModelSubmission(queueItem("m1", "Chapel", "pending"))};

  // Before opening a sheet the state asks for the current review. Here the status has moved on to
  // approved, although the submission id still matches.
  reply("orvaneSubmittedModelReview", 200, {{"result", {{"current", {{"status", "approved"}, {"submissionId", "s-m1"}}}}}});
  runTask(page->state().reviewQueuedSubmission(row));
  EXPECT_EQ(sheets, 0);
  EXPECT_EQ(shownMessage(), "The submission may have changed or the result could not be saved. Refresh and try again.");
  // The running review is cleared after a refusal too; otherwise the row actions would stay
  // disabled.
  EXPECT_FALSE(page->state().reviewingMarkerId());

  reply("orvaneSubmittedModelReview", 200, {{"result", {{"current", {{"status", "pending"}, {"submissionId", "s-other"}}}}}});
  runTask(page->state().reviewQueuedSubmission(row));
  EXPECT_EQ(sheets, 0) << "another submission of the marker";

  // Counted just before the review that goes through, so loads caused by the two refused ones do
  // not matter.
  const std::size_t loads = server.requestCount(functionPath("orvaneAdminModelSubmissions"));
  reply("orvaneSubmittedModelReview", 200, {{"result", {{"current", {{"status", "pending"}, {"submissionId", "s-m1"}}}}}});
  runTask(page->state().reviewQueuedSubmission(row));
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(enabledWhileReviewing, 0);
  // Looks the button up anew in every round, because the reload may have replaced the card it
  // belongs to.
  EXPECT_TRUE(waitFor([&] {
    auto* review = find<QPushButton>(page, "reviewQueueReview");
    return review != nullptr && review->isVisibleTo(page) && review->isEnabled();
  })) << "enabled again afterwards";
  // One entry after three calls: the refused reviews and the completed one together ask for the
  // marker a single time.
  EXPECT_EQ(focused, (std::vector<std::string>{"m1"}));
  EXPECT_EQ(server.requestCount(functionPath("orvaneAdminModelSubmissions")), loads + 1) << "the queue reloads";

  // Signing out closes the queue at once.
  user.reset();
  // Changing `user` tells nobody; this notification is what makes the page notice the sign-out.
  user_data::accountService().listeners().notifyChanged();
  // The server would still confirm this submission as pending, so only the missing account can
  // keep the sheet from opening.
  runTask(page->state().reviewQueuedSubmission(row));
  EXPECT_EQ(sheets, 1);
  EXPECT_TRUE(waitFor([&] { return find(page, "modelReviewDenied") != nullptr; }));
}

// --- the user's submissions ---

json mine(const std::string& marker, const std::string& name, const std::string& status, json extra = json::object()) {
  // The day comes from the marker's last character, so dates differ between items: '1' is 49, 49 %
  // 8 is 1, which gives day 2. The result stays within 1 to 8, so the leading zero always fits.
  json item = {{"markerId", marker}, {"name", name}, {"status", status}, {"iconID", 401},
               {"submittedAt", "2026-04-0" + std::to_string(1 + marker.back() % 8) + "T09:00:00Z"}};
  // A null in `extra` is stored as null and does not remove the key; the item without a submission
  // time depends on this.
  item.update(extra);
  return item;
}

TEST_F(ModelReviewViewsTest, MySubmissionsCountFilterAndExpand) {
  user = common::SignedInUser{.objectId = "u1", .sessionToken = "tok1"};
  reply("orvaneMyModelSubmissions", 200,
        {{"result",
          {{"items",
            {mine("a1", "Lighthouse", "approved", {{"reviewedAt", "2026-04-10T12:00:00Z"}}), mine("a2", "Tower", "approved"),
             mine("a3", "Barn", "approved"),
             mine("r1", "Chapel", "rejected", {{"reasonCode", "rights"}, {"reasonNote", "Scanned from a book"}}),
             mine("p1", "Mill", "pending", {{"submittedAt", nullptr}}), mine("p2", "", "pending"),
             mine("c1", "Bridge", "changes_requested", {{"modifiedAt", "2026-04-11T07:30:00Z"}})}},
           {"hasMore", false}}}});
  auto* page = pushPage(new MySubmissionsPage(std::string("r1")));
  // On this page a card's object name is the bare marker id.
  ASSERT_TRUE(waitFor([&] { return find(page, "r1") != nullptr; }));
  EXPECT_EQ(lastBody("orvaneMyModelSubmissions"), (json{{"offset", 0}, {"limit", 100}}));
  const auto chipText = [&](const char* name) {
    return find<QLabel>(find(page, name), "choicePillLabel")->text().toStdString();
  };
  // Three approved, one rejected, two pending and one with changes requested make seven. The last
  // kind has no chip of its own and counts here alone.
  EXPECT_EQ(chipText("mySubmissionsFilter-all"), "All (7)");
  EXPECT_EQ(chipText("mySubmissionsFilter-approved"), "Approved (3)");
  EXPECT_EQ(chipText("mySubmissionsFilter-rejected"), "Not Approved (1)");
  ASSERT_NE(find(find(page, "r1"), "submissionReason"), nullptr) << "the notified marker starts expanded";
  EXPECT_EQ(find<QLabel>(find(page, "r1"), "submissionReason")->text(), "Copyright or ownership concerns");
  EXPECT_EQ(find<QLabel>(find(page, "r1"), "submissionReasonNote")->text(), "Scanned from a book");
  EXPECT_EQ(find(find(page, "a1"), "submissionReasonToggle"), nullptr) << "an approved one has no expand control";
  EXPECT_EQ(find<QLabel>(find(page, "p1"), "submissionTime")->text(), "· Submission time not recorded");
  EXPECT_EQ(find<QLabel>(find(page, "p1"), "submissionTimeCaption")->text(), "Submission Time");
  EXPECT_EQ(find<QLabel>(find(page, "p2"), "submissionTitle")->text(), "My Submitted Models") << "an empty name";
  EXPECT_EQ(find<QLabel>(find(page, "c1"), "submissionTimeCaption")->text(), "Modified");
  snapshot(page, "my_models_normal");

  find<QToolButton>(find(page, "c1"), "submissionReasonToggle")->click();
  settle();
  EXPECT_TRUE(page->expanded().contains("c1"));
  find<QPushButton>(page, "mySubmissionsFilter-rejected")->click();
  settle();
  EXPECT_NE(find(page, "r1"), nullptr);
  EXPECT_EQ(find(page, "p1"), nullptr) << "the rejected chip hides the pending ones";
  EXPECT_EQ(find(page, "c1"), nullptr) << "changes requested shows only under all";

  // The next answer holds one pending item, so the list is not empty but nothing passes the
  // filter. That must give the "no matches" view, not the one for a user without submissions.
  page->setFilter("approved");
  reply("orvaneMyModelSubmissions", 200, {{"result", {{"items", {mine("p1", "Mill", "pending")}}, {"hasMore", false}}}});
  runTask(page->refresh());
  settle();
  EXPECT_NE(find(page, "mySubmissionsNoMatches"), nullptr);

  // Another account signs in: the list goes.
  user = common::SignedInUser{.objectId = "u2", .sessionToken = "tok2"};
  // No account notification is sent and nothing is reloaded; re-sorting alone must not bring back
  // the previous account's list.
  page->setSort(SubmissionSort::oldest);
  settle();
  ASSERT_NE(find<QLabel>(page, "mySubmissionsUnavailable"), nullptr);
  EXPECT_EQ(find<QLabel>(page, "mySubmissionsUnavailable")->text(),
            "This submitted model is unavailable for the current account.");
}

TEST_F(ModelReviewViewsTest, MySubmissionsEmptyAndFailed) {
  user = common::SignedInUser{.objectId = "u1", .sessionToken = "tok1"};
  reply("orvaneMyModelSubmissions", 200, {{"result", {{"items", json::array()}, {"hasMore", false}}}});
  auto* page = pushPage(new MySubmissionsPage);
  ASSERT_TRUE(waitFor([&] { return find(page, "mySubmissionsEmpty") != nullptr; }));
  EXPECT_EQ(find<QLabel>(page, "mySubmissionsEmpty")->text(), "You have not submitted any models.");
  snapshot(page, "my_models_empty");

  // The answer claims more items but points back to offset 0, the one just asked for. Following it
  // would load the same page again and again, so it has to count as a failure.
  reply("orvaneMyModelSubmissions", 200, {{"result", {{"items", json::array()}, {"hasMore", true}, {"nextOffset", 0}}}});
  runTask(page->refresh());
  ASSERT_TRUE(waitFor([&] { return find(page, "mySubmissionsRetry") != nullptr; })) << "an invalid cursor fails";
  snapshot(page, "my_models_error");
  reply("orvaneMyModelSubmissions", 200, {{"result", {{"items", {mine("a1", "Tower", "approved")}}, {"hasMore", false}}}});
  // The retry button has to replace the error with the list once the server answers properly.
  find<QPushButton>(page, "mySubmissionsRetry")->click();
  ASSERT_TRUE(waitFor([&] { return find(page, "a1") != nullptr; }));
}

}  // namespace
}  // namespace orvane::community
