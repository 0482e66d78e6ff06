/*
 * Checks the conversion between JSON text and the configuration's key and value pairs, without
 * network or preferences. There are two inputs, a backend reply with a list of results and the
 * cache's flat object, and both keep only pairs whose value is text. Bad input is told apart in
 * two ways: JSON of the wrong shape gives no value, while text that is not JSON throws an error
 * that names its source.
 */
#include "user_data/session/core/remote_config_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

TEST(RemoteConfigValuesTest, RepliesKeepTextPairsOnly) {
  struct Case {
    const char* body;
    // An empty map means a valid reply without usable rows; nullopt means the reply had the wrong
    // shape, so a caller can keep its old values.
    std::optional<RemoteConfigValues> values;
  };
  const std::vector<Case> cases = {
      {R"({"results":[]})", RemoteConfigValues{}},
      {R"({"results":[{"key":"mapboxToken","value":"pk.a"},{"key":"mapboxEnabled","value":"true"}]})",
       RemoteConfigValues{{"mapboxToken", "pk.a"}, {"mapboxEnabled", "true"}}},
      // Numbers, booleans, an empty key, a missing value and non-objects are skipped.
      {R"({"results":[{"key":"mapboxEnabled","value":true},{"key":"amapHybridComposition","value":3},
                      {"key":"","value":"x"},{"key":"mapboxToken"},7,"text",{"key":5,"value":"v"}]})",
       RemoteConfigValues{}},
      // A later result under the same key wins; an empty text is kept as given.
      {R"({"results":[{"key":"mapboxToken","value":"first"},{"key":"mapboxToken","value":""}]})",
       RemoteConfigValues{{"mapboxToken", ""}}},
      {R"([])", std::nullopt},
      {R"({"results":"none"})", std::nullopt},
      {R"({"error":"unauthorized"})", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readRemoteConfigReply(c.body, "reply"), c.values) << c.body;
}

TEST(RemoteConfigValuesTest, CacheTextReadsBackAndSkipsOtherMembers) {
  const RemoteConfigValues values{{"mapboxToken", "pk.é"}, {"mapboxEnabled", "false"}};
  // Writing and reading back must give equal values, including the non-ASCII letter.
  EXPECT_EQ(readRemoteConfigCacheText(remoteConfigCacheText(values), "cache"), values);
  EXPECT_EQ(remoteConfigCacheText({}), "{}");
  // One unsuitable member does not spoil the rest: the number, null and array are skipped and "a"
  // survives.
  EXPECT_EQ(readRemoteConfigCacheText(R"({"a":"1","b":2,"c":null,"d":["x"]})", "cache"),
            (RemoteConfigValues{{"a", "1"}}));
  EXPECT_EQ(readRemoteConfigCacheText(R"(["a"])", "cache"), std::nullopt);
  EXPECT_EQ(readRemoteConfigCacheText(R"("text")", "cache"), std::nullopt);
}

TEST(RemoteConfigValuesTest, TextThatIsNotJsonNamesItsSource) {
  for (const char* text : {"{not json", "", "<html>busy</html>"}) {
    // Caught by hand because the message is checked too, which EXPECT_THROW alone cannot do.
    try {
      readRemoteConfigCacheText(text, "remote config cache");
      ADD_FAILURE() << text;
    } catch (const RemoteConfigFormatError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("remote config cache: not JSON: ")) << error.what();
    }
    EXPECT_THROW(readRemoteConfigReply(text, "reply"), RemoteConfigFormatError) << text;
  }
}

}  // namespace
}  // namespace orvane::user_data
