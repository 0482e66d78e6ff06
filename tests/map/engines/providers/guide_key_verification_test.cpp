/*
 * Checks what happens to a key after its verification: which services it is checked for, where it
 * is stored once the user agrees, and how failures are reported. Check results go in as a map by
 * service id; passed services lead to providers, a prompt asks before anything is stored, and the
 * store then holds key, outcome and switch. The prompt is a recording callback, so the tests can
 * tell a refused question from one that was never asked. Store state is global and is reset around
 * each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/guide_key_verification.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;
using R = CredentialReachability;

// The message is filler; the reachability alone decides the outcome in these tests.
CredentialCheckResult verdict(R reachability) { return {.reachability = reachability, .message = "checked"}; }

// The reuse prompt as the user answers it, remembering what it was asked.
struct Prompt {
  // Set to false to play a user who declines.
  bool answer = true;
  // Counts questions across calls on the same prompt, so a later check that it is unchanged proves
  // that no new question was asked.
  int asked = 0;
  std::string family;
  std::vector<std::string> names;

  // The callback writes into this object, so the prompt must outlive it.
  KeyReuseConfirm confirm() {
    return [this](std::string askedFamily, std::vector<std::string> askedNames) -> QCoro::Task<bool> {
      ++asked;
      family = std::move(askedFamily);
      names = std::move(askedNames);
      co_return answer;
    };
  }
};

class GuideKeyVerificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.resetForTesting();
    runTask(store.load());
  }
  void TearDown() override { store.resetForTesting(); }

  // Declared as a member so that it is in place before SetUp loads the store and stays until
  // TearDown has reset it.
  orvane::testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
};

// One service can stand for several providers: the street view check covers google_maps_js too.
// The serial flag is set for the 3D tiles and street view checks only.
TEST_F(GuideKeyVerificationTest, TheGoogleTargetsAreTheFiveOfTheTable) {
  struct Row {
    const char* service;
    std::vector<std::string_view> providers;
    bool serial;
  };
  const Row rows[] = {{"google_geocoding", {"google_geocoding"}, false},
                      {"google_elevation", {"google_elevation"}, false},
                      {"google_timezone", {"google_timezone"}, false},
                      {"google_3d_tiles", {"google_3d_tiles"}, true},
                      {"google_streetview", {"google_streetview", "google_maps_js"}, true}};
  const auto& targets = googleKeyCheckTargets();
  // Stops on a different length, because the loop indexes both lists together.
  ASSERT_EQ(targets.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(targets[i].serviceId, rows[i].service);
    EXPECT_EQ(targets[i].providerIds, rows[i].providers);
    EXPECT_EQ(targets[i].serial, rows[i].serial);
  }
}

// A slow answer still shows that the key works. Unknown does not pass, so a key is not stored on a
// check that gave no verdict.
TEST_F(GuideKeyVerificationTest, OnlyWorkingAndSlowPass) {
  EXPECT_FALSE(checkPassed(verdict(R::unknown)));
  EXPECT_TRUE(checkPassed(verdict(R::working)));
  EXPECT_FALSE(checkPassed(verdict(R::unreachable)));
  EXPECT_FALSE(checkPassed(verdict(R::invalid)));
  EXPECT_TRUE(checkPassed(verdict(R::slow)));
}

// Of the five outcomes only working and slow lead to a stored key, hence the count of 2. The key,
// its outcome and the enabled switch are written together for a passed provider, and a failed one
// keeps no trace.
TEST_F(GuideKeyVerificationTest, AGoogleKeyGoesToThePassedServicesAfterYes) {
  const std::map<std::string, CredentialCheckResult> results{{"google_geocoding", verdict(R::working)},
                                                             {"google_elevation", verdict(R::slow)},
                                                             {"google_timezone", verdict(R::invalid)},
                                                             {"google_3d_tiles", verdict(R::unreachable)},
                                                             {"google_streetview", verdict(R::unknown)}};
  Prompt prompt;
  EXPECT_EQ(runTask(applyVerifiedGoogleKey(store, results, "AIzaGood", prompt.confirm())), 2u);
  EXPECT_EQ(prompt.family, "google");
  // The names follow the catalogue order and not the alphabetical order of the result map, which
  // would put elevation first.
  EXPECT_EQ(prompt.names, (std::vector<std::string>{"Google Geocoding", "Google Elevation"}));
  EXPECT_EQ(store.credentialFor("google_geocoding"), "AIzaGood");
  EXPECT_EQ(store.credentialFor("google_elevation"), "AIzaGood");
  EXPECT_EQ(store.credentialFor("google_timezone"), "");
  EXPECT_EQ(store.storedProviderReachability("google_geocoding"), "working");
  EXPECT_EQ(store.storedProviderReachability("google_elevation"), "slow");
  EXPECT_TRUE(store.providerEnabledFlag("google_elevation"));
  EXPECT_EQ(store.storedProviderReachability("google_timezone"), std::nullopt) << "failed targets record nothing";

  // The same key again: nobody holds another one, so no question, outcomes again.
  store.storeProviderReachability("google_geocoding", "");
  // The return value counts newly stored keys, so it is 0 here although the outcome is written
  // again.
  EXPECT_EQ(runTask(applyVerifiedGoogleKey(store, results, "AIzaGood", prompt.confirm())), 0u);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_EQ(store.storedProviderReachability("google_geocoding"), "working");
}

// A single passed service yields two stored keys, because its target lists two providers. The
// prompt names Google Maps first, as the catalogue does, while the target lists street view first.
TEST_F(GuideKeyVerificationTest, AStreetViewPassReachesBothWebMapProviders) {
  Prompt prompt;
  EXPECT_EQ(runTask(applyVerifiedGoogleKey(store, {{"google_streetview", verdict(R::working)}}, "AIzaMaps",
                                           prompt.confirm())),
            2u);
  EXPECT_EQ(prompt.names, (std::vector<std::string>{"Google Maps", "Google Streetview"}));
  for (const char* id : {"google_streetview", "google_maps_js"}) {
    EXPECT_EQ(store.credentialFor(id), "AIzaMaps") << id;
    EXPECT_EQ(store.storedProviderReachability(id), "working") << id;
  }
}

// Declining keeps the old key and also leaves the outcome unrecorded, since the verdict belongs to
// the new key and would be wrong beside the old one.
TEST_F(GuideKeyVerificationTest, DecliningTheGoogleKeyLeavesEverythingAsItWas) {
  runTask(store.setProviderCredential("google_geocoding", "AIzaOld"));
  Prompt prompt{.answer = false};
  EXPECT_EQ(runTask(applyVerifiedGoogleKey(store, {{"google_geocoding", verdict(R::working)}}, "AIzaNew",
                                           prompt.confirm())),
            0u);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_EQ(store.credentialFor("google_geocoding"), "AIzaOld");
  EXPECT_EQ(store.storedProviderReachability("google_geocoding"), std::nullopt);
  // No passed target: no question at all.
  EXPECT_EQ(runTask(applyVerifiedGoogleKey(store, {{"google_geocoding", verdict(R::invalid)}}, "AIzaNew",
                                           prompt.confirm())),
            0u);
  EXPECT_EQ(prompt.asked, 1);
}

// The offer fills gaps in the key family: a key of blanks counts as none, while another real key
// keeps its provider out of the question. Here that leaves one of the two siblings.
TEST_F(GuideKeyVerificationTest, AMapboxTokenIsOfferedOnlyWhereNoKeyIs) {
  runTask(store.setProviderCredential("mapbox_terrain", "pk.other"));
  runTask(store.setProviderCredential("mapbox_geocoding", "   "));
  Prompt prompt;
  // The id passed in is the provider the token was entered for; it is not among the names offered.
  EXPECT_EQ(runTask(offerKeyToKeyFamily(store, "mapbox", "pk.token", prompt.confirm())), 1u);
  EXPECT_EQ(prompt.family, "mapbox");
  EXPECT_EQ(prompt.names, (std::vector<std::string>{"Mapbox Geocoding"}));
  EXPECT_EQ(store.credentialFor("mapbox_geocoding"), "pk.token");
  EXPECT_EQ(store.credentialFor("mapbox_terrain"), "pk.other") << "never overwritten by the offer";

  // Nothing left to fill: no question.
  EXPECT_EQ(runTask(offerKeyToKeyFamily(store, "mapbox", "pk.token", prompt.confirm())), 0u);
  EXPECT_EQ(prompt.asked, 1);
  // A provider of no family is offered nothing.
  EXPECT_EQ(runTask(offerKeyToKeyFamily(store, "cesium_ion", "eyJ", prompt.confirm())), 0u);
  EXPECT_EQ(prompt.asked, 1);
}

// With both siblings empty, both are named in one question, and a no applies to the two together.
TEST_F(GuideKeyVerificationTest, ANoToTheOfferStoresNothing) {
  Prompt prompt{.answer = false};
  EXPECT_EQ(runTask(offerKeyToKeyFamily(store, "mapbox", "pk.token", prompt.confirm())), 0u);
  EXPECT_EQ(prompt.names, (std::vector<std::string>{"Mapbox Geocoding", "Mapbox Terrain"}));
  EXPECT_EQ(store.credentialFor("mapbox_geocoding"), "");
}

// The report wraps the given lines between a fixed opening and closing text. Each line is a name
// and a message joined by a colon, and the report puts a dash in front; passed services are listed
// beside failed ones, which helps narrow down the cause.
TEST_F(GuideKeyVerificationTest, TheErrorReportNamesThePlatformAndListsTheLines) {
  // The English messages are loaded explicitly so that the expected text does not depend on the
  // system language.
  const auto en = l10n::viviz::makeLocaleMessages("en");
  const ProviderSetupGuide* google = findSetupGuide("google");
  // Stops before the guide is dereferenced below.
  ASSERT_NE(google, nullptr);
  const std::string report =
      keyErrorReport(*en, *google,
                     {keyErrorLine("Google Geocoding", "Enabled and working"),
                      keyErrorLine("Google Timezone", "REQUEST_DENIED: the request was denied.")});
  EXPECT_EQ(report,
            "The Google Maps Platform key you gave me failed verification in the Orvane Zuzur app. The app "
            "reported:\n\n"
            "- Google Geocoding: Enabled and working\n"
            "- Google Timezone: REQUEST_DENIED: the request was denied.\n"
            "\n"
            "Find the cause in my account and fix it yourself, following the same rules as before. Then give me a "
            "new key, with only the key in your reply.");
}

}  // namespace
}  // namespace orvane::map
