#include "user_data/forced_update/core/forced_update_policy.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

ForcedUpdatePolicy policyOf(std::optional<std::int64_t> minimum, std::set<std::int64_t> forced, bool forceAll) {
  ForcedUpdatePolicy policy;
  policy.latestBuild = 120;
  policy.latestVersionName = "3.2.0";
  policy.minimumBuild = minimum;
  policy.forcedBuilds = std::move(forced);
  policy.forceAllOlder = forceAll;
  return policy;
}

TEST(ForcedUpdateDecision, ForcedBuildsMinimumAndForceAllInThatOrder) {
  struct Case {
    const char* name;
    ForcedUpdatePolicy policy;
    std::int64_t build;
    bool required;
  };
  const ForcedUpdatePolicy listed = policyOf(std::nullopt, {110, 125}, false);
  const ForcedUpdatePolicy all = policyOf(std::nullopt, {}, true);
  const ForcedUpdatePolicy minimum = policyOf(115, {}, false);
  const Case cases[] = {
      {"a listed build", listed, 110, true},
      {"the build after it", listed, 111, false},
      {"the latest build", listed, 120, false},
      {"an unreadable build number", listed, 0, false},
      {"a negative build number", all, -5, false},
      {"a listed build above the latest", listed, 125, false},
      {"force-all, the first build", all, 1, true},
      {"force-all, the build before the latest", all, 119, true},
      {"force-all, the latest", all, 120, false},
      {"below the minimum", minimum, 1, true},
      {"just below the minimum", minimum, 114, true},
      {"at the minimum", minimum, 115, false},
      {"the empty policy", ForcedUpdatePolicy{}, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(requiresUpdate(c.policy, c.build), c.required) << c.name;
}

TEST(ForcedUpdateMessage, LooksUpScriptCountryLanguageDefaultThenEnglish) {
  ForcedUpdatePolicy policy;
  policy.messages = {{"default", "Please update"}, {"de", "Bitte aktualisieren"}, {"fr", "   "}};
  EXPECT_EQ(forcedUpdateMessageFor(policy, {"de", std::nullopt, "AT"}), "Bitte aktualisieren");
  EXPECT_EQ(forcedUpdateMessageFor(policy, {"fr", std::nullopt, "CA"}), "Please update");

  ForcedUpdatePolicy blankOnly;
  blankOnly.messages = {{"fr", " \n"}};
  EXPECT_EQ(forcedUpdateMessageFor(blankOnly, {"fr", std::nullopt, std::nullopt}), std::nullopt);
  EXPECT_EQ(forcedUpdateMessageFor(ForcedUpdatePolicy{}, {"en", std::nullopt, std::nullopt}), std::nullopt);

  // Each key of the chain wins over every key after it; the text comes back as stored.
  ForcedUpdatePolicy chain;
  chain.messages = {{"zh-Hant", " 繁 "}, {"zh-TW", "台"}, {"zh", "中"}, {"default", "d"}, {"en", "e"}};
  const PolicyLocale taiwan{"zh", "Hant", "TW"};
  const char* order[] = {"zh-Hant", "zh-TW", "zh", "default", "en"};
  for (const char* key : order) {
    const std::string expected = chain.messages.at(key);
    EXPECT_EQ(forcedUpdateMessageFor(chain, taiwan), expected) << key;
    chain.messages.erase(key);
  }
  EXPECT_EQ(forcedUpdateMessageFor(chain, taiwan), std::nullopt);
}

TEST(ForcedUpdateRecord, JsonKeepsItsKeyOrderAndReadsBackTheSame) {
  ForcedUpdatePolicy policy = policyOf(100, {110, 104}, true);
  policy.messages = {{"default", "Update \"now\""}, {"ja", "更新してください"}};
  const std::string text = encodeForcedUpdatePolicy(policy);
  EXPECT_EQ(text,
            R"({"versionCode":120,"version":"3.2.0","minVersionCode":100,"forceVersionCodes":[104,110],)"
            R"("forceExit":true,"forceMessage":{"default":"Update \"now\"","ja":"更新してください"}})");
  EXPECT_EQ(decodeForcedUpdatePolicy(text), policy);

  const ForcedUpdatePolicy empty{};
  EXPECT_EQ(encodeForcedUpdatePolicy(empty),
            R"({"versionCode":0,"version":"","minVersionCode":null,"forceVersionCodes":[],"forceExit":false,)"
            R"("forceMessage":{}})");
  EXPECT_EQ(decodeForcedUpdatePolicy(encodeForcedUpdatePolicy(empty)), empty);
}

TEST(ForcedUpdateRecord, ReadsTheBackendRowLeniently) {
  const auto policy = decodeForcedUpdatePolicy(R"({
    "versionCode": " 120 ", "version": 3.2, "minVersionCode": 99.9,
    "forceVersionCodes": [101, "102", 103.7, "x", null, true, [104]],
    "forceExit": "true", "forceMessage": {"en": "Update", "de": 5}
  })");
  ASSERT_TRUE(policy);
  EXPECT_EQ(policy->latestBuild, 120);
  EXPECT_EQ(policy->latestVersionName, "3.2");
  EXPECT_EQ(policy->minimumBuild, 99) << "numbers are truncated";
  EXPECT_EQ(policy->forcedBuilds, (std::set<std::int64_t>{101, 102, 103}));
  EXPECT_FALSE(policy->forceAllOlder) << "only the JSON value true forces all";
  EXPECT_EQ(policy->messages, (std::map<std::string, std::string>{{"en", "Update"}}));

  const auto single = decodeForcedUpdatePolicy(R"({"versionCode": 7, "forceMessage": "Bitte"})");
  ASSERT_TRUE(single);
  EXPECT_EQ(single->messages, (std::map<std::string, std::string>{{"default", "Bitte"}}));
  EXPECT_EQ(single->latestVersionName, "");
  EXPECT_EQ(single->minimumBuild, std::nullopt);
  EXPECT_TRUE(decodeForcedUpdatePolicy(R"({"versionCode": 7, "forceMessage": "  "})")->messages.empty());
  EXPECT_EQ(decodeForcedUpdatePolicy(R"({"versionCode": 7, "minVersionCode": "soon"})")->minimumBuild,
            std::nullopt);
}

TEST(ForcedUpdateRecord, NoPolicyWithoutAReadableLatestBuild) {
  const char* texts[] = {
      "",  "not json", "[1]", "{}", R"({"versionCode": null})", R"({"versionCode": "12a"})",
      R"({"versionCode": ""})", R"({"versionCode": 1e300})", R"({"versionCode": 18446744073709551615})",
      R"({"versionCode": true})", R"({"versionCode": "99999999999999999999"})",
  };
  for (const char* text : texts) EXPECT_EQ(decodeForcedUpdatePolicy(text), std::nullopt) << text;
  EXPECT_EQ(decodeForcedUpdatePolicy(R"({"versionCode": -3})")->latestBuild, -3);
}

}  // namespace
}  // namespace orvane::user_data
