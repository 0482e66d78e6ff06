// The model review against the backend peer: submissions stored for their
// owners, the owner's list, the staff queue's filters and sorts, and the
// staff decision; the queue stays closed to a normal account and to a
// signed-out user.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "community/feedback/core/model_review_pages.h"
#include "community/feedback/model_review_client.h"
#include "community/feedback/model_review_queue_state.h"
#include "platform/core/http_client.h"
#include "common/backend/ports.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Sets up accounts and submissions with the master key, then acts as one of those accounts through
// the client under test. Levels matter here: the tests use 10 for a normal account and 30 or 31
// for staff. Signing up and signing in are separate steps, so several accounts can be prepared
// before one of them is made current.
class ModelReviewPeerTest : public testing::BackendPeerTest {
 protected:
  void TearDown() override { runTask(user_data::accountService().logout()); }
  platform::HttpHeaders masterHeaders() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }
  // Signs a user of the level up; answers it without signing it in.
  user_data::CloudUser signUp(const std::string& name, int level) {
    // The level is set by a second request with the master key, which needs the object id that the
    // sign-up returned.
    user_data::CloudUser user = orvane::testing::signUpOnPeer(user_data::accountService(), name);
    const platform::HttpResponse reply = runTask(platform::HttpClient{}.put(
        peer().baseUrl() + "/users/" + user.objectId, json{{"level", level}}.dump(), masterHeaders()));
    EXPECT_EQ(reply.status, 200) << reply.body;
    // The user was read before the level changed on the peer, so the local copy is brought in
    // line; signIn hands this copy to the account service, and the port below reports its level.
    user.level = level;
    return user;
  }
  void signIn(const user_data::CloudUser& user) { runTask(user_data::accountService().adoptCloudUser(user)); }
  // Stores a submission as the model upload would.
  void submit(const user_data::CloudUser& owner, const std::string& marker, const std::string& name,
              const std::string& submittedAt, const std::string& status = "pending") {
    // The owner is stored as a plain object id, and submittedAt in Parse's typed Date form. The
    // marker id is also the objectId of the embedded marker, and it is the key the review calls
    // use later.
    const json object = {{"markerId", marker}, {"owner", owner.objectId}, {"name", name}, {"status", status},
                         {"iconID", 401}, {"authorName", owner.username},
                         {"submittedAt", {{"__type", "Date"}, {"iso", submittedAt}}},
                         {"marker", {{"objectId", marker}, {"location", {{"latitude", 46.5}, {"longitude", 7.5}}}}}};
    const platform::HttpResponse reply = runTask(
        platform::HttpClient{}.post(peer().baseUrl() + "/classes/ModelSubmission", object.dump(), masterHeaders()));
    ASSERT_EQ(reply.status, 201) << reply.body;
  }
  // Reads the answer through the same row reader as the client and keeps the names in the order
  // received, so a comparison checks filter and sort at once.
  static std::vector<std::string> names(const json& answer) {
    std::vector<std::string> out;
    for (const ModelReviewQueueRow& row : readReviewQueueRows(answer)) out.push_back(row.submission.name);
    return out;
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  // The requests speak for the account's user, as start-up wires them.
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [](auto& port) {
        // Looks the user up on each call instead of capturing one, so a signIn or logout in the
        // middle of a test takes effect on the next request.
        port.signedInUser = []() -> std::optional<common::SignedInUser> {
          const auto& user = user_data::accountService().currentUser();
          if (!user) return std::nullopt;
          return common::SignedInUser{.objectId = user->objectId, .sessionToken = user->sessionToken, .level = user->level};
        };
      }};
};

// Follows three pending submissions through the process: one is approved, one rejected and one
// left alone. A fourth, from another owner and already approved, shows up if the owner's list or
// the status filter lets too much through.
TEST_F(ModelReviewPeerTest, SubmitListMineReviewAndSeeTheOutcome) {
  const auto owner = signUp("modeller", 10);
  const auto other = signUp("someone", 10);
  const auto staff = signUp("reviewer", 30);
  // The submission times are a day apart, so the expected order by date has no ties.
  submit(owner, "m-chapel", "Chapel", "2026-04-01T10:00:00Z");
  submit(owner, "m-bridge", "bridge", "2026-04-02T10:00:00Z");
  submit(owner, "m-tower", "Tower", "2026-04-03T10:00:00Z");
  submit(other, "m-barn", "Barn", "2026-04-04T10:00:00Z", "approved");

  signIn(owner);
  SubmissionPages mine;
  // addPage answers the offset of a further page to fetch; with three submissions and a limit of
  // 100 there is none.
  EXPECT_EQ(mine.addPage(0, runTask(modelReviewClient().fetchMySubmissionsPage(owner.objectId, 0, 100))), std::nullopt);
  ASSERT_EQ(mine.submissions().size(), 3u) << "only the owner's own";
  EXPECT_EQ(mine.submissions()[0].name, "Tower");
  EXPECT_TRUE(mine.submissions()[0].isPending());
  EXPECT_TRUE(mine.submissions()[0].submittedAt);
  // Paging: one at a time.
  const json first = runTask(modelReviewClient().fetchMySubmissionsPage(owner.objectId, 0, 1));
  EXPECT_EQ(first["items"].size(), 1u);
  EXPECT_TRUE(first["hasMore"].get<bool>());
  // Offset 0 plus the one item returned gives 1, the place where the next page starts.
  EXPECT_EQ(first["nextOffset"], 1);

  signIn(staff);
  // Created after the staff sign-in on purpose: the state is tied to the account that is current
  // when it is made, as the last part of the next test shows.
  ModelReviewQueueState queue;
  ASSERT_TRUE(queue.canReviewModels());
  // With nothing set, the queue shows pending submissions, newest first. Barn is the newest of the
  // four but is approved, so it is absent.
  EXPECT_EQ(names(runTask(queue.loadReviewQueuePage())), (std::vector<std::string>{"Tower", "bridge", "Chapel"}));
  queue.setReviewSort(SubmissionSort::oldest);
  EXPECT_EQ(names(runTask(queue.loadReviewQueuePage())), (std::vector<std::string>{"Chapel", "bridge", "Tower"}));
  queue.setReviewSort(SubmissionSort::nameDescending);
  // Checks the count alone; the order of the lower-case "bridge" among capitalised names is left
  // open here.
  EXPECT_EQ(names(runTask(queue.loadReviewQueuePage())).size(), 3u);
  queue.setReviewStatus("approved");
  // The status filter replaces the former one while the sort stays set; Barn is the single
  // approved submission.
  EXPECT_EQ(names(runTask(queue.loadReviewQueuePage())), (std::vector<std::string>{"Barn"}));

  // Approve one, reject another with a reason.
  const json current = runTask(modelReviewClient().fetchSubmittedModelReview("m-tower"))["current"];
  EXPECT_EQ(current["status"], "pending");
  runTask(modelReviewClient().reviewSubmittedModel("m-tower", current["submissionId"], "approved", "", std::nullopt,
                                                   std::nullopt));
  const std::string chapelId = runTask(modelReviewClient().fetchSubmittedModelReview("m-chapel"))["current"]["submissionId"];
  // The reason travels twice: as one text made of a label line and the note, and as a separate
  // code and note. The owner's list below reads the separate values back.
  runTask(modelReviewClient().reviewSubmittedModel("m-chapel", chapelId, "rejected",
                                                   "Copyright or ownership concerns\nScanned from a book", "rights",
                                                   "Scanned from a book"));
  // A second decision on the same submission is refused by the backend.
  EXPECT_THROW(runTask(modelReviewClient().reviewSubmittedModel("m-chapel", chapelId, "approved", "", std::nullopt,
                                                                std::nullopt)),
               FeedbackRequestError);
  queue.setReviewStatus("pending");
  // Three were pending and two have been decided, so bridge is left.
  EXPECT_EQ(names(runTask(queue.loadReviewQueuePage())), (std::vector<std::string>{"bridge"}));

  signIn(owner);
  SubmissionPages after;
  after.addPage(0, runTask(modelReviewClient().fetchMySubmissionsPage(owner.objectId, 0, 100)));
  std::map<std::string, ModelSubmission> byMarker;
  // Keyed by marker id so the checks do not depend on the list's order.
  for (const auto& s : after.submissions()) byMarker[s.markerId] = s;
  EXPECT_EQ(byMarker["m-tower"].status, "approved");
  EXPECT_TRUE(byMarker["m-tower"].reviewedAt);
  EXPECT_EQ(byMarker["m-chapel"].status, "rejected");
  EXPECT_EQ(byMarker["m-chapel"].reasonCode, "rights");
  EXPECT_EQ(byMarker["m-chapel"].reasonNote, "Scanned from a book");
  EXPECT_EQ(byMarker["m-bridge"].status, "pending");
}

// Tests the barrier on both sides: the queue state refuses by itself, and direct client calls,
// which skip that state, are refused as well.
TEST_F(ModelReviewPeerTest, TheStaffToolsStayClosedToOthers) {
  const auto owner = signUp("modeller", 10);
  submit(owner, "m1", "Chapel", "2026-04-01T10:00:00Z");

  // A normal account: closed on this side, and refused by the backend too.
  signIn(owner);
  ModelReviewQueueState normal;
  EXPECT_FALSE(normal.canReviewModels());
  // Caught by hand because the status and code of the error are checked, which EXPECT_THROW alone
  // cannot do.
  try {
    runTask(normal.loadReviewQueuePage());
    FAIL();
  } catch (const FeedbackRequestError& error) {
    EXPECT_EQ(error.statusCode(), 403);
    EXPECT_EQ(error.code(), 119);
  }
  try {
    // Goes past ModelReviewQueueState, so its own check cannot be what stops this request.
    runTask(modelReviewClient().callModelReviewFunction("orvaneAdminModelSubmissions", {{"status", "pending"}}));
    FAIL() << "the backend must refuse a normal account";
  } catch (const FeedbackRequestError& error) {
    EXPECT_EQ(error.code(), 119) << error.what();
  }
  EXPECT_THROW(runTask(modelReviewClient().reviewSubmittedModel("m1", "x", "approved", "", std::nullopt, std::nullopt)),
               FeedbackRequestError);

  // Signed out.
  runTask(user_data::accountService().logout());
  // A new state is made after the logout, so it starts without any account.
  ModelReviewQueueState signedOut;
  EXPECT_FALSE(signedOut.canReviewModels());
  EXPECT_THROW(runTask(signedOut.loadReviewQueuePage()), FeedbackRequestError);
  EXPECT_THROW(runTask(modelReviewClient().fetchSubmittedModelReview("m1")), FeedbackRequestError);

  // A staff page stays closed after its account changes, even to other staff.
  const auto staff = signUp("reviewer", 30);
  const auto otherStaff = signUp("reviewer2", 31);
  signIn(staff);
  // This state belongs to the first reviewer. Level 31 would be enough for a page of its own, but
  // the other account does not take over this one; access returns once the first reviewer is
  // current again.
  ModelReviewQueueState page;
  EXPECT_TRUE(page.canReviewModels());
  signIn(otherStaff);
  EXPECT_FALSE(page.canReviewModels());
  signIn(staff);
  EXPECT_TRUE(page.canReviewModels()) << "the same account regains the queue";
}

}  // namespace
}  // namespace orvane::community
