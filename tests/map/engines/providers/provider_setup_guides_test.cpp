/*
 * Compares the provider setup guides with a table written out in English and checks who gets to
 * see them. The largest test walks guides and table side by side, so order, prompts, links and the
 * number of steps must all agree. The others take the account steps of the Google guide, the
 * choice of guides by locale and region, the address of Google's setup flow, and the folded how-to
 * section across a restart of the store. Expected links are mostly built from a default-made
 * GuideSites, so they match while the guides use the default sites too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

// One step as the guide table gives it: English title, link path (after the
// site), English label, API name.
struct StepRow {
  // A plain pointer that owns nothing: the text behind it must outlive the row. The optional
  // fields hold their own copies.
  const char* title;
  std::optional<std::string> link;
  std::optional<std::string> label;
  std::optional<std::string> api;
};

// One guide as the test expects it. An empty optional does not mean the same in each field:
// without a summary the guide's summary is not compared, while without a target or hint the guide
// must have none either.
struct GuideRow {
  const char* id;
  const char* title;
  std::optional<std::string> summary;  // where the table gives the English
  const char* assistantName;
  std::vector<std::string> prompt;  // keys
  std::optional<std::string> target;
  std::optional<std::string> hint;
  bool chinaOnly;
  std::vector<StepRow> steps;
};

// Builds numbered message keys with both ends included: the prefix "cred_guide_ai_mapbox_" with 1
// and 2 gives cred_guide_ai_mapbox_1 and cred_guide_ai_mapbox_2. If from is greater than to, the
// list is empty.
std::vector<std::string> keys(const char* prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::string(prefix) + std::to_string(i));
  return out;
}

// Sites are their defaults here; the paths come from the table.
const GuideSites kSites;
// Gives the link of the four Google steps that open an API's library page; the first Google step
// leads to the documentation instead.
std::string library(const char* service) { return kSites.googleCloudConsole + "/apis/library/" + service; }

TEST(ProviderSetupGuidesTest, TheTableHoldsTheSevenGuidesAsGiven) {
  const auto en = l10n::viviz::makeLocaleMessages("en");
  // Kept in a named string for the whole test because the rows store only its c_str() pointer,
  // which a temporary would leave dangling.
  const std::string verify = "Verify it below";
  // Row order matters, as each row is compared with the guide at the same index. Only the Google
  // steps name an API, and that guide has no target provider or hint; the other guides end in the
  // shared verify step. Tencent's prompt keys are written out because the last one is borrowed
  // from AMap, which keys() cannot produce.
  const std::vector<GuideRow> table = {
      {"google", "Google", "Follow these four steps to get your own Google Maps API key.", "Google Maps Platform",
       keys("cred_guide_ai_google_", 1, 5), std::nullopt, std::nullopt, false,
       {{"3D Cities", kSites.googleMapsDocs + "/maps/documentation/tile/get-api-key", "Open Google Setup",
         "Map Tiles API"},
        {"Search", library("geocoding-backend.googleapis.com"), "Open API Library", "Geocoding API"},
        {"Elevation", library("elevation-backend.googleapis.com"), "Open API Library", "Elevation API"},
        {"Google Timezone", library("timezone-backend.googleapis.com"), "Open API Library", "Time Zone API"},
        {"Desktop Map and Street View", library("maps-backend.googleapis.com"), "Open API Library",
         "Maps JavaScript API"}}},
      {"cesium", "Cesium ion",
       "Streams the same Google 3D Tiles through a Cesium ion account. No payment card needed.", "Cesium ion",
       keys("cred_guide_ai_cesium_", 1, 4), "cesium_ion", "eyJ…  (Cesium ion access token)", false,
       {{"Create an account", kSites.cesiumIon + "/signup", "Open Sign Up", std::nullopt},
        {"Check that Google 3D Tiles is in your assets", kSites.cesiumIon + "/assets", "Open My Assets", std::nullopt},
        {"Use the default token, or create your own", kSites.cesiumIon + "/tokens", "Open Access Tokens",
         std::nullopt},
        {verify.c_str(), std::nullopt, std::nullopt, std::nullopt}}},
      {"mapbox", "Mapbox", std::nullopt, "Mapbox", keys("cred_guide_ai_mapbox_", 1, 2), "mapbox",
       "pk.…  (public access token)", false,
       {{"Create a free account", kSites.mapboxAccount + "/auth/signup/", "Open Sign Up", std::nullopt},
        {"Copy your public token", kSites.mapboxAccount + "/access-tokens/", "Open Access Tokens", std::nullopt},
        {"Leave the token as it is", std::nullopt, std::nullopt, std::nullopt},
        {verify.c_str(), std::nullopt, std::nullopt, std::nullopt}}},
      {"amap", "AMap", "AMap (Gaode) powers place search in mainland China.", "AMap (高德开放平台)",
       keys("cred_guide_ai_amap_", 1, 4), "amap_geocoding", "AMap Web Service key", true,
       {{"Sign up and verify your account", kSites.amapOpenPlatform + "/", "Open AMap", std::nullopt},
        {"Create an application", kSites.amapConsole + "/dev/key/app", "Open My Applications", std::nullopt},
        {"Add a key", kSites.amapConsole + "/dev/key/app", "Open Key Management", std::nullopt},
        {verify.c_str(), std::nullopt, std::nullopt, std::nullopt}}},
      {"baidu", "Baidu", "Baidu Maps powers place search in mainland China.", "Baidu Maps (百度地图开放平台)",
       keys("cred_guide_ai_baidu_", 1, 4), "baidu_geocoding", "Baidu server-side AK", true,
       {{"Sign in and verify as a developer", kSites.baiduMapsOpen + "/", "Open Baidu Maps", std::nullopt},
        {"Create an application", kSites.baiduMapsOpen + "/apiconsole/key", "Open My Applications", std::nullopt},
        {"Allow every IP", std::nullopt, std::nullopt, std::nullopt},
        {verify.c_str(), std::nullopt, std::nullopt, std::nullopt}}},
      {"tencent", "Tencent", "Tencent Location Service powers place search in mainland China.",
       "Tencent Location Service (腾讯位置服务)",
       {"cred_guide_ai_tencent_1", "cred_guide_ai_tencent_2", "cred_guide_ai_tencent_3", "cred_guide_ai_amap_4"},
       "tencent_geocoding", "Tencent WebService API key", true,
       {{"Sign in and verify as a developer", kSites.tencentLocation + "/", "Open Tencent Location", std::nullopt},
        {"Create an application", kSites.tencentLocation + "/dev/console/application/mine", "Open My Applications",
         std::nullopt},
        {"Add a key", kSites.tencentLocation + "/dev/console/key/manage", "Open Key Management", std::nullopt},
        {verify.c_str(), std::nullopt, std::nullopt, std::nullopt}}},
      {"huawei", "Huawei", std::nullopt, "Huawei Site Kit (华为位置服务)", keys("cred_guide_ai_huawei_", 1, 4),
       "huawei_site", "Huawei Site Kit API key", true,
       {{"Sign in and verify as a developer", kSites.huaweiDeveloper + "/consumer/cn/", "Open Huawei Developers",
         std::nullopt},
        {"Create a project and an app", kSites.huaweiDeveloper + "/consumer/cn/service/josp/agc/index.html",
         "Open AppGallery Connect", std::nullopt},
        {"Turn on Site Kit", std::nullopt, std::nullopt, std::nullopt},
        {"Copy the app's API key", std::nullopt, std::nullopt, std::nullopt},
        {verify.c_str(), std::nullopt, std::nullopt, std::nullopt}}},
  };
  const auto& guides = providerSetupGuides();
  // Fatal on a mismatch, since the loop indexes both lists by the table's size and would read past
  // the end of a shorter guide list.
  ASSERT_EQ(guides.size(), table.size());
  for (std::size_t g = 0; g < table.size(); ++g) {
    const GuideRow& row = table[g];
    const ProviderSetupGuide& guide = guides[g];
    // Adds the guide's id to any failure below, as the same checks run for each row.
    SCOPED_TRACE(row.id);
    EXPECT_EQ(guide.id, row.id);
    EXPECT_EQ(guide.title(*en), row.title);
    if (row.summary) EXPECT_EQ(guide.summary(*en), *row.summary);
    EXPECT_EQ(guide.assistantName(*en), row.assistantName);
    // Compares the message keys, in order, instead of the English lines, so rewording a prompt
    // does not break the test. The loop after it only makes sure that each key leads to some text.
    std::vector<std::string> prompt;
    for (const GuideMessage& line : guide.assistantPrompt) prompt.emplace_back(line.key);
    EXPECT_EQ(prompt, row.prompt);
    for (const GuideMessage& line : guide.assistantPrompt) EXPECT_FALSE(line(*en).empty());
    EXPECT_EQ(guide.targetProviderId, row.target);
    // The hint is looked up only where the guide has one, and otherwise compared as nullopt. That
    // way a missing hint and an unexpected one both fail. The link label of a step is treated
    // alike.
    EXPECT_EQ(guide.keyFieldHint ? std::optional((*guide.keyFieldHint)(*en)) : std::nullopt, row.hint);
    EXPECT_EQ(guide.chinaOnly, row.chinaOnly);
    // The inner loop indexes the guide's steps by the row's count, so a differing number has to
    // stop the test here.
    ASSERT_EQ(guide.steps.size(), row.steps.size());
    for (std::size_t s = 0; s < row.steps.size(); ++s) {
      // Steps are counted from 1 in the failure text, while s starts at 0.
      SCOPED_TRACE(s + 1);
      const GuideStep& step = guide.steps[s];
      EXPECT_EQ(step.title(*en), row.steps[s].title);
      // The table does not give the wording of the bodies, so this only asks that there is one.
      EXPECT_FALSE(step.body(*en).empty());
      EXPECT_EQ(step.linkUrl, row.steps[s].link);
      EXPECT_EQ(step.linkLabel ? std::optional((*step.linkLabel)(*en)) : std::nullopt, row.steps[s].label);
      EXPECT_EQ(step.apiName, row.steps[s].api);
    }
    // Account steps belong to the Google guide alone. For "google" both sides are false, for
    // "cesium" both are true. The std::string makes this a comparison of text and not of pointers.
    EXPECT_EQ(guide.accountSteps.empty(), row.id != std::string("google"));
  }
  // The last step of every guide but Google's tells to paste and verify.
  EXPECT_EQ(guides[1].steps[3].body(*en),
            "Paste the token into the box below and tap Verify Key. A working token is saved to Cesium ion for you.");
}

TEST(ProviderSetupGuidesTest, TheGoogleAccountStepsLeadFromProjectToBudget) {
  const auto en = l10n::viviz::makeLocaleMessages("en");
  // The rows reuse StepRow, but the loop below compares only title, link and label; the API name
  // stays unset.
  const StepRow rows[] = {
      {"Create a Cloud project", kSites.googleCloudConsole + "/projectcreate", "Create Project", std::nullopt},
      {"Turn on billing", kSites.googleCloudConsole + "/billing", "Open Billing", std::nullopt},
      {"Create the key", kSites.googleCloudConsole + "/google/maps-apis/credentials", "Open Credentials",
       std::nullopt},
      {"Set a budget alert (Optional)", kSites.googleCloudConsole + "/billing/budgets", "Open Budgets", std::nullopt},
  };
  const ProviderSetupGuide* google = findSetupGuide("google");
  // Stops the test when the id is not found, because the pointer is dereferenced from here on.
  ASSERT_NE(google, nullptr);
  ASSERT_EQ(google->accountSteps.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(google->accountSteps[i].title(*en), rows[i].title);
    EXPECT_EQ(google->accountSteps[i].linkUrl, rows[i].link);
    EXPECT_EQ((*google->accountSteps[i].linkLabel)(*en), rows[i].label);
  }
  // The bodies of the first, third and fourth steps are compared word for word; that of the
  // billing step is not.
  EXPECT_EQ(google->accountSteps[0].body(*en), "Sign in and create or select a project.");
  EXPECT_EQ(google->accountSteps[2].body(*en),
            "Create credentials → API key.\nApplication restrictions: None.\nAPI restrictions: select the APIs you "
            "enabled.");
  EXPECT_EQ(google->accountSteps[3].body(*en), "Set an email alert for your spending.");
}

TEST(ProviderSetupGuidesTest, ChinaGuidesShowOnlyInChinaOrInChinese) {
  // Returns the ids in the order in which the guides are shown, so the comparisons below check
  // order as well as selection.
  const auto ids = [](std::string_view locale, bool china) {
    std::vector<std::string> shown;
    for (const ProviderSetupGuide* guide : visibleSetupGuides(locale, china)) shown.push_back(guide->id);
    return shown;
  };
  const std::vector<std::string> all{"google", "cesium", "mapbox", "amap", "baidu", "tencent", "huawei"};
  // Neither the region nor the language is Chinese here, so the four guides marked chinaOnly are
  // left out. The next case shows that a locale with a country suffix is treated the same way.
  EXPECT_EQ(ids("en", false), (std::vector<std::string>{"google", "cesium", "mapbox"}));
  EXPECT_EQ(ids("de_DE", false), (std::vector<std::string>{"google", "cesium", "mapbox"}));
  // The region alone is enough, even with an English interface.
  EXPECT_EQ(ids("en", true), all);
  // The language alone is enough too, and zh_Hant counts as Chinese just like plain zh.
  EXPECT_EQ(ids("zh", false), all);
  EXPECT_EQ(ids("zh_Hant", false), all);
}

TEST(ProviderSetupGuidesTest, TheGoogleSetupFlowAddressNamesItsPage) {
  for (const char* page : {"prerequisites", "enable", "configure"}) {
    // The address is spelled out instead of built from kSites, so a changed default site would
    // show up here. The page name is appended as it stands.
    EXPECT_EQ(googleSetupFlowUrl(page),
              "https://developers.google.com/maps/documentation/tile/get-api-key?setupProd=" + std::string(page));
  }
}

TEST(ProviderSetupGuidesTest, TheFoldedHowToSectionIsKeptForTheNextStart) {
  // This suite has no fixture, so the test sets up the keyring and resets the shared store itself.
  orvane::testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  store.resetForTesting();
  EXPECT_FALSE(store.howtoSectionCollapsed());
  orvane::testing::runTask(setHowToSectionCollapsed(store, true));
  EXPECT_TRUE(store.howtoSectionCollapsed());
  // The store already answers true from the call above; this checks that the value also reached
  // the preferences, from which a restart has to read it.
  EXPECT_EQ(platform::Preferences::instance().getBool("cred_howto_section_collapsed"), true);
  store.resetForTesting();
  // The reset has dropped the state in memory, so load() must bring the folded section back from
  // storage.
  orvane::testing::runTask(store.load());
  EXPECT_TRUE(store.howtoSectionCollapsed());
  // Unfolds the section again because the stored flag survives resetForTesting(). Left at true, it
  // could carry over into another test or a repeated run.
  orvane::testing::runTask(setHowToSectionCollapsed(store, false));
  store.resetForTesting();
}

}  // namespace
}  // namespace orvane::map
