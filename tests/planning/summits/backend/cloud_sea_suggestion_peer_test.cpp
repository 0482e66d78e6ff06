#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "planning/summits/core/summit_suggestion.h"
#include "planning/summits/summit_suggestion_form_state.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Suggestions through the real backend peer: the class "CloudSeaMountain"
// receives a pending, disabled object.
class CloudSeaSuggestionPeerTest : public testing::BackendPeerTest {
 protected:
  json storedSuggestions() {
    const platform::HttpHeaders master{{"X-Parse-Application-Id", peer().applicationId()},
                                       {"X-Parse-Master-Key", peer().masterKey()}};
    const platform::HttpResponse reply =
        runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/CloudSeaMountain", master));
    EXPECT_TRUE(reply.ok()) << reply.status << " " << reply.body;
    return json::parse(reply.body).at("results");
  }
};

TEST_F(CloudSeaSuggestionPeerTest, ASuggestionIsStoredPendingAndDisabled) {
  SummitSuggestionTexts texts;
  texts.nameEn = "Mt. Fuji (Yoshida)";
  texts.country = "Japan";
  texts.region = "Yamanashi";
  runTask(postCloudSeaSuggestion(suggestionDocument(texts, {35.3606, 138.7274, 2305}, "ja", "1.4.0", "140")));
  const json stored = storedSuggestions();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].at("mountainId"), "mt_fuji_yoshida");
  EXPECT_EQ(stored[0].at("status"), "pending");
  EXPECT_EQ(stored[0].at("enabled"), false);
  EXPECT_EQ(stored[0].at("lat"), 35.3606);
  EXPECT_EQ(stored[0].at("viewElevationM"), 2305);
  EXPECT_FALSE(stored[0].contains("nameZh"));
}

TEST_F(CloudSeaSuggestionPeerTest, ARefusedRequestFailsWithItsStatus) {
  platform::Preferences::instance().setString(common::kBackendApplicationIdKey, "not-this-app");
  try {
    runTask(postCloudSeaSuggestion(nlohmann::ordered_json::object()));
    ADD_FAILURE() << "the request was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Mountain suggestion submit failed: HTTP 4", 0), 0u) << error.what();
  }
}

}  // namespace
}  // namespace orvane::planning
