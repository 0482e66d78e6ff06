/*
 * Submits the filled form and reads back what the backend stored. Every test starts from the same
 * valid form, changes at most a field or a preference, presses submit and compares the form's
 * flags with the stored objects. Reading back uses the peer's own address and keys, so it does not
 * depend on the app settings that a test may spoil.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "planning/summits/summit_suggestion_form_state.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The form's submission through its real sender to the backend peer: the
// class "CloudSeaMountain" receives a pending, disabled object.
class CloudSeaSuggestionPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    state = std::make_shared<SummitSuggestionFormState>();
    // The outer spaces are deliberate: the stored name must come back trimmed.
    state->nameEnController->setText("  Mt. Fuji (Yoshida) ");
    state->countryController->setText("Japan");
    state->regionController->setText("Yamanashi");
    state->latitudeController->setText("35.3606");
    state->longitudeController->setText("138.7274");
    state->elevationController->setText("2305");
  }
  json storedSuggestions() {
    // On a Parse server the master key bypasses access rules, so objects hidden from ordinary
    // clients are listed too.
    const platform::HttpHeaders master{{"X-Parse-Application-Id", peer().applicationId()},
                                       {"X-Parse-Master-Key", peer().masterKey()}};
    const platform::HttpResponse reply =
        runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/CloudSeaMountain", master));
    EXPECT_TRUE(reply.ok()) << reply.status << " " << reply.body;
    // EXPECT_TRUE does not stop the function, so a failed reply yields an empty list instead of a
    // parse of its body.
    return reply.ok() ? json::parse(reply.body).at("results") : json::array();
  }
  // One press of the submit button, with a listed summit some 40 km away.
  void submit(bool skipDuplicateCheck = false) {
    std::vector<CloudSeaSummit> summits(1);
    summits[0].nameEn = "Mount Tanzawa";
    summits[0].latitude = 35.47;
    summits[0].longitude = 139.16;
    // runTask returns once the submission has ended, so the local summits outlive their use.
    runTask(submitCloudSeaSuggestion(state, summits, skipDuplicateCheck, [] { return true; }, [this] { ++changes; },
                                     "ja"));
  }

  std::shared_ptr<SummitSuggestionFormState> state;
  // Counts the calls of the change callback.
  int changes = 0;
};

TEST_F(CloudSeaSuggestionPeerTest, ASubmittedSuggestionIsStoredPendingAndDisabled) {
  submit();
  EXPECT_TRUE(state->submitted);
  // The message is evaluated only when the check fails, which is when errorText holds a value to
  // dereference.
  EXPECT_FALSE(state->errorText) << *state->errorText;
  EXPECT_FALSE(state->duplicate);
  EXPECT_EQ(changes, 2) << "submitting, then submitted";
  const json stored = storedSuggestions();
  ASSERT_EQ(stored.size(), 1u);
  // The id comes from the trimmed name in lower case, with each run of spaces and punctuation
  // turned into one underscore and none left at the end.
  EXPECT_EQ(stored[0].at("mountainId"), "mt_fuji_yoshida");
  EXPECT_EQ(stored[0].at("nameEn"), "Mt. Fuji (Yoshida)");
  EXPECT_EQ(stored[0].at("status"), "pending");
  EXPECT_EQ(stored[0].at("enabled"), false);
  EXPECT_EQ(stored[0].at("lat"), 35.3606);
  EXPECT_EQ(stored[0].at("lng"), 138.7274);
  // The form holds text, but the coordinates and the elevation are stored as numbers.
  EXPECT_EQ(stored[0].at("viewElevationM"), 2305);
  EXPECT_EQ(stored[0].at("locale"), "ja");
  EXPECT_FALSE(stored[0].contains("nameZh")) << "left out when not given";
  EXPECT_FALSE(stored[0].contains("notes"));
}

TEST_F(CloudSeaSuggestionPeerTest, ARefusedRequestLeavesTheFormReadyForAnotherTry) {
  platform::Preferences::instance().setString(common::kBackendApplicationIdKey, "not-this-app");
  submit();
  EXPECT_FALSE(state->submitted);
  EXPECT_FALSE(state->submitting) << "the button is enabled again";
  EXPECT_EQ(state->errorText, "cloud_sea_suggest_error");
  // Restores the application id, without which the second submission would be refused like the
  // first.
  peer().useAsAppBackend();
  EXPECT_TRUE(storedSuggestions().empty());

  submit();
  EXPECT_TRUE(state->submitted) << "the second try goes through";
  EXPECT_FALSE(state->errorText);
  EXPECT_EQ(storedSuggestions().size(), 1u);
}

TEST_F(CloudSeaSuggestionPeerTest, ADuplicateIsSentOnlyWhenTheUserSubmitsAnyway) {
  // The coordinates stay some 40 km from the listed summit, so the name alone causes the match.
  state->nameEnController->setText("tanzawa");
  submit();
  ASSERT_TRUE(state->duplicate) << "a listed summit of a similar name";
  EXPECT_EQ(state->duplicate->nameEn, "Mount Tanzawa");
  EXPECT_FALSE(state->submitting);
  EXPECT_TRUE(storedSuggestions().empty()) << "nothing reaches the backend";

  submit(true);
  EXPECT_TRUE(state->submitted);
  EXPECT_FALSE(state->duplicate) << "cleared when the submission starts";
  const json stored = storedSuggestions();
  ASSERT_EQ(stored.size(), 1u);
  // The id follows the typed name, not that of the listed summit it resembled.
  EXPECT_EQ(stored[0].at("mountainId"), "tanzawa");
}

}  // namespace
}  // namespace orvane::planning
