/*
 * Merges a user's own aircraft sources and live-aircraft settings between the device's preferences
 * and the account's stored item, and checks the outcome for each side. Plain tests call the pure
 * functions that pick the winning side, decide whether a push follows and build the document.
 * Fixture tests run the hooks against a sync service and its store, with AircraftFeature filling
 * the port to record what it is given. They set up the device with deviceHas and the account with
 * accountHas, run a hook to its end with runTask, then read the preferences, accountCopy and the
 * recorded calls. Tests that expect a merge sign in first, because a signed-out pull or push
 * changes neither side.
 */
#include "user_data/aircraft_sources/aircraft_sources_sync.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"
#include "user_data/aircraft_sources/ports.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using orvane::testing::runTask;
using Stage = OrvaneUserDataSyncStage;

// Together with kAircraftSourcesItemSid this kind addresses the one stored row that holds the
// whole sources document.
constexpr auto kSettings = OrvaneUserDataKind::settings;
// The lists are compact JSON without blanks, so parsing one with its key order kept and dumping it
// gives the same text again. The test of a winning account list compares a dump with kOtherSource
// in just this way.
const std::string kTwoSources = R"([{"id":"roof","name":"Roof","type":"receiver","url":"http://10.0.0.2"},)"
                                R"({"id":"club","name":"Club","type":"tcpSbs","url":"tcp://10.0.0.3:30003"}])";
const std::string kOtherSource = R"([{"id":"far","name":"Far","type":"custom","url":"https://feed.example/{lat}"}])";

// The live-aircraft feature as the sync sees it: what it was given and what
// it was asked to do. Lists are read as arrays of objects with a text "id".
struct AircraftFeature {
  std::vector<ordered_json> published;
  std::vector<json> appliedSettings;
  std::vector<ordered_json> reselected;
  std::vector<std::optional<std::string>> selections;
  // The answer applyAircraftPreferences gives the sync about which groups of settings changed. It
  // stays set until a test changes it, so it holds for every later pull of that test.
  AircraftSettingsChange change;
  std::optional<std::string> selected;
  // The one id that isCatalogueUserSource accepts; any other id counts as a source of the user's
  // own.
  std::string catalogueSourceId = "opensky";
  int storedSelections = 0;
  int restarts = 0;
  int loads = 0;
  int shootReloads = 0;
  // Runs in the middle of a pull, from inside applyAircraftPreferences. It is empty unless a test
  // sets it, hence the check before the call: calling an empty std::function throws.
  std::function<void()> duringApply;

  // Most of these lambdas keep a pointer to this object, so it must outlive the port it fills.
  void fill(AircraftUserSourcesPort& port) {
    port.loadAircraftUserSources = [this]() -> QCoro::Task<> {
      ++loads;
      co_return;
    };
    // Absent text is parsed as an empty string, which is not JSON, so absent, broken and non-array
    // input all come back as an empty array. Entries that pass are kept whole, with their key
    // order.
    port.readAircraftSourceList = [](std::optional<std::string_view> text) {
      ordered_json list = ordered_json::array();
      // The last argument turns parse exceptions off: broken text gives a discarded value, for
      // which is_array() is false.
      const ordered_json parsed = ordered_json::parse(text.value_or(""), nullptr, false);
      if (!parsed.is_array()) return list;
      for (const ordered_json& entry : parsed) {
        // The test with contains() must come before the lookup, since operator[] on a const object
        // requires the key to exist.
        if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) list.push_back(entry);
      }
      return list;
    };
    port.publishAircraftUserSources = [this](const ordered_json& list) { published.push_back(list); };
    // The settings are recorded before the callback runs, and the change is read after it, so a
    // callback can still alter the answer.
    port.applyAircraftPreferences = [this](const json& settings) {
      appliedSettings.push_back(settings);
      if (duringApply) duringApply();
      return change;
    };
    // A fixed answer with shootMode "burst", while document() carries "movie". The value found in
    // the account afterwards tells whether the device has pushed its settings.
    port.collectAircraftPreferences = [] { return ordered_json{{"shootMode", "burst"}, {"source", "auto"}}; };
    // Re-applying the selection after a change and merely selecting an id are recorded apart, so a
    // test can tell which way a pull took.
    port.applySelectedAircraftUserSource = [this](const ordered_json& list) { reselected.push_back(list); };
    port.selectUserAircraftSource = [this](const ordered_json&, std::optional<std::string> id) {
      selections.push_back(std::move(id));
    };
    port.reloadAircraftShootSettings = [this] { ++shootReloads; };
    port.selectedUserSourceId = [this] { return selected; };
    port.isCatalogueUserSource = [this](const std::string& id) { return id == catalogueSourceId; };
    port.storeSelectedSource = [this] { ++storedSelections; };
    port.restartLiveAircraftFeed = [this] { ++restarts; };
  }
};

class AircraftSourcesSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing answers here: a sync that starts fails at once.
    prefs.setString(common::kBackendEndpointKey, "http://127.0.0.1:9/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    service.allowedNowHook = [] { return false; };
  }
  // The wait comes before the disposal so that a sync set off by a write has ended by then. Both
  // happen here because gtest calls TearDown while the fixture's members still exist.
  void TearDown() override {
    runTask(service.waitForSyncIdle(std::chrono::seconds(30)));
    service.disposeSyncService();
  }
  void signIn() {
    runTask(account.adoptCloudUser(CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:token"}));
  }
  // Without a time the stored time is left as it is, not cleared. Times given here are in seconds.
  void deviceHas(const std::string& sources, std::optional<std::int64_t> updatedAt) {
    prefs.setString(kAircraftUserSourcesListKey, sources);
    if (updatedAt) prefs.setInt(kAircraftUserSourcesUpdatedAtKey, *updatedAt);
  }
  // The account's copy as a sync brought it in: clean, at `serverTimestampMs`.
  void accountHas(const json& document, std::int64_t serverTimestampMs = 0) {
    UserDataStore* store = runTask(service.getUserDataStore());
    // localUpdatedAt is the same on every call, so results differ by the document's
    // sourcesUpdatedAt and by the server version alone. A second call replaces the row of the
    // first.
    upsertUserDataItem(*store, UserDataUpsert{.kind = kSettings,
                                              .sid = kAircraftSourcesItemSid,
                                              .data = document.dump(),
                                              .localUpdatedAt = 1000,
                                              .serverTimestamp = serverTimestampMs});
  }
  // Gives nothing when the row is absent, but throws when its text is not JSON. The test with
  // unreadable data therefore reads the raw row instead.
  std::optional<json> accountCopy() {
    UserDataStore* store = runTask(service.getUserDataStore());
    const auto item = readStoredItem(*store, kSettings, kAircraftSourcesItemSid);
    if (!item) return std::nullopt;
    return json::parse(item->data);
  }
  // Without a time the key is left out altogether rather than written as 0 or null, which is the
  // case where the merge falls back on the server version.
  static json document(const std::string& sources, std::optional<std::int64_t> updatedAt) {
    json doc{{"v", 3}, {"sources", sources}, {"preferences", {{"shootMode", "movie"}}}};
    if (updatedAt) doc["sourcesUpdatedAt"] = *updatedAt;
    return doc;
  }
  // Sets nothing but the time of the last run; the stage and the counters keep their defaults,
  // which the sync reads as a completed run.
  UserDataSyncSnapshot ended(std::int64_t atMs) {
    UserDataSyncSnapshot snapshot;
    snapshot.lastRunAt = base::DateTime::fromMillisecondsSinceEpoch(atMs, true);
    return snapshot;
  }

  // The members are built in this order: the account and the service come before the hooks that
  // receive them, and the in-memory key store stands in place before the account is made.
  platform::Preferences& prefs = platform::Preferences::instance();
  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  AircraftSourceCatalogueHolder catalogue;
  AircraftSourcesSync hooks{service, account, catalogue};
  AircraftFeature feature;
  // Declared after the feature, so it is destroyed first, while the object its lambdas point to
  // still exists.
  testing::ScopedPortFill<AircraftUserSourcesPort> port{aircraftUserSourcesPort,
                                                       [this](AircraftUserSourcesPort& p) { feature.fill(p); }};
};

// The device needs a strictly later time to win. With no account time, 1000 beats a server version
// of 999 but loses to 1001. An account with neither time nor sources yields to a device that has
// some, even at server version 5000 against a device time of 0.
TEST(AircraftSourcesMerge, WhichSideWins) {
  const struct {
    std::optional<std::int64_t> remoteAt;
    bool remoteEmpty;
    bool localEmpty;
    std::int64_t localAt;
    std::int64_t serverAt;
    bool deviceWins;
  } cases[] = {
      {1000, false, false, 1100, 0, true},           // the device edited after the account
      {1100, false, false, 1000, 0, false},          // the account is newer
      {1000, false, false, 1000, 0, false},          // equal times: the account
      {0, false, false, 0, 0, false},                // the device never edited its list
      {std::nullopt, false, false, 1000, 999, true},  // no account time: its server version counts
      {std::nullopt, false, false, 1000, 1001, false},
      {std::nullopt, true, false, 0, 5000, true},    // no time, no sources: the device's sources win
      {std::nullopt, true, true, 0, 0, false},       // nothing anywhere: the account
      {std::nullopt, false, true, 1000, 2000, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(deviceAircraftSourcesWin(c.remoteAt, c.remoteEmpty, c.localEmpty, c.localAt, c.serverAt), c.deviceWins)
        << c.remoteAt.value_or(-1) << " " << c.remoteEmpty << c.localEmpty << " " << c.localAt << " " << c.serverAt;
  }
}

TEST(AircraftSourcesMerge, APushFollowsUnlessTheAccountWonWithACurrentDocument) {
  const json current{{"v", 3}, {"sources", "[]"}, {"sourcesUpdatedAt", 5}, {"preferences", json::object()}};
  // Each call works on a fresh copy, so each case lacks exactly one key and shows that this key
  // alone is enough to ask for a push.
  auto without = [&](const char* key) {
    json doc = current;
    doc.erase(key);
    return doc;
  };
  json older = current;
  older["v"] = 2;
  json badSettings = current;
  badSettings["preferences"] = "x";
  EXPECT_FALSE(aircraftSourcesPushNeeded(current, true));
  EXPECT_TRUE(aircraftSourcesPushNeeded(current, false)) << "the device won";
  for (const json& doc : {older, badSettings, without("v"), without("sourcesUpdatedAt"), without("preferences")}) {
    EXPECT_TRUE(aircraftSourcesPushNeeded(doc, true)) << doc.dump();
  }
}

TEST(AircraftSourcesMerge, TheDocumentKeepsTheListTextAndItsKeyOrder) {
  const ordered_json doc = aircraftSourcesDocument(kTwoSources, 1234, ordered_json{{"source", "auto"}});
  // The sources are stored as a string that contains JSON, not as a nested array, so the expected
  // text holds the list quoted and escaped. Comparing dumps rather than values also checks the key
  // order.
  EXPECT_EQ(doc.dump(), R"({"v":3,"sources":)" + json(kTwoSources).dump() +
                            R"(,"sourcesUpdatedAt":1234,"preferences":{"source":"auto"}})");
  // A device without a list or a time still yields both keys, "[]" and 0, so the document it
  // pushes counts as current when read back.
  const ordered_json empty = aircraftSourcesDocument(std::nullopt, std::nullopt, ordered_json::object());
  EXPECT_EQ(empty["sources"], "[]");
  EXPECT_EQ(empty["sourcesUpdatedAt"], 0);
}

TEST_F(AircraftSourcesSyncTest, NothingHappensWhileSignedOut) {
  deviceHas(kTwoSources, 1000);
  // The account is newer, 2000 against 1000, so a signed-in pull would take its list. Both sides
  // staying as they were shows that the missing sign-in stops the pull.
  accountHas(document(kOtherSource, 2000));
  runTask(hooks.pull());
  runTask(hooks.push());
  EXPECT_TRUE(feature.appliedSettings.empty());
  EXPECT_EQ(prefs.getString(kAircraftUserSourcesListKey), kTwoSources);
  EXPECT_EQ(accountCopy(), document(kOtherSource, 2000));
}

TEST_F(AircraftSourcesSyncTest, AFirstSignInPushesTheDevicesList) {
  signIn();
  deviceHas(kTwoSources, 1000);
  // No push is asked for here: the pull finds no account row and writes the device's document
  // itself.
  runTask(hooks.pull());
  const auto copy = accountCopy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(*copy, (json{{"v", 3},
                         {"sources", kTwoSources},
                         {"sourcesUpdatedAt", 1000},
                         {"preferences", {{"shootMode", "burst"}, {"source", "auto"}}}}));
  EXPECT_TRUE(feature.appliedSettings.empty()) << "nothing to merge";
}

TEST_F(AircraftSourcesSyncTest, AnEmptyAccountWithoutTimeLosesToTheDevicesSources) {
  signIn();
  deviceHas(kTwoSources, std::nullopt);
  // 9,000,000 ms is 9000 s, and the device has no time at all, so by times alone the account would
  // win. The rule for an empty account without a time has to come first.
  accountHas(json{{"v", 3}, {"sources", "[]"}, {"preferences", json::object()}}, 9'000'000);
  runTask(hooks.pull());
  EXPECT_EQ(prefs.getString(kAircraftUserSourcesListKey), kTwoSources);
  EXPECT_TRUE(feature.published.empty()) << "the device's list did not change";
  EXPECT_EQ(accountCopy()->at("sources"), kTwoSources) << "and it was pushed";
}

TEST_F(AircraftSourcesSyncTest, TheNewerSideWinsByTheirEditTimes) {
  signIn();
  // The device edited 100 s after the account: it keeps its list and pushes.
  deviceHas(kTwoSources, 10'100);
  accountHas(document(kOtherSource, 10'000));
  runTask(hooks.pull());
  EXPECT_EQ(prefs.getString(kAircraftUserSourcesListKey), kTwoSources);
  EXPECT_EQ(prefs.getInt(kAircraftUserSourcesUpdatedAtKey), 10'100);
  EXPECT_EQ(accountCopy()->at("sources"), kTwoSources);
  EXPECT_EQ(accountCopy()->at("sourcesUpdatedAt"), 10'100);

  // The account edited 100 s after the device: its list is taken with its time.
  accountHas(document(kOtherSource, 10'200));
  runTask(hooks.pull());
  EXPECT_EQ(prefs.getString(kAircraftUserSourcesListKey), kOtherSource);
  EXPECT_EQ(prefs.getInt(kAircraftUserSourcesUpdatedAtKey), 10'200);
  // One publication after two pulls: the first kept the device's list and had nothing to publish.
  ASSERT_EQ(feature.published.size(), 1u);
  EXPECT_EQ(feature.published.back().dump(), kOtherSource);
  ASSERT_EQ(feature.reselected.size(), 1u) << "a changed list re-applies the selected source";
  EXPECT_EQ(accountCopy(), document(kOtherSource, 10'200)) << "a current document that won is not written back";
  EXPECT_EQ(feature.appliedSettings.back(), (json{{"shootMode", "movie"}}));
}

// The store keeps the server version in milliseconds, the device its edit
// time in seconds: the two are compared in seconds.
TEST_F(AircraftSourcesSyncTest, WithoutAnAccountTimeTheServerVersionCountsInSeconds) {
  signIn();
  deviceHas(kTwoSources, 10'000);
  accountHas(document(kOtherSource, std::nullopt), 10'050'000);
  runTask(hooks.pull());
  EXPECT_EQ(prefs.getString(kAircraftUserSourcesListKey), kOtherSource);
  EXPECT_EQ(prefs.getInt(kAircraftUserSourcesUpdatedAtKey), 10'050);
  EXPECT_EQ(accountCopy()->at("sourcesUpdatedAt"), 10'050) << "the document without a time was written anew";

  // This half shows the unit: 9,000,000 ms is 9000 s, older than 10,000 s, so the device wins.
  // Compared without the division, 9,000,000 would beat 10,000. The device is set again because
  // the first pull left it the account's list and the time 10,050.
  accountHas(document(kOtherSource, std::nullopt), 9'000'000);
  deviceHas(kTwoSources, 10'000);
  runTask(hooks.pull());
  EXPECT_EQ(prefs.getString(kAircraftUserSourcesListKey), kTwoSources);
}

TEST_F(AircraftSourcesSyncTest, AnUnchangedListOnlySelectsUnlessTheSourceSettingsChanged) {
  signIn();
  deviceHas(kTwoSources, 500);
  accountHas(document(kTwoSources, 500));
  feature.selected = "club";
  // The times are equal, so the account wins, but its text is the one the device already has. The
  // pull then passes on the selected id without re-applying the source.
  runTask(hooks.pull());
  EXPECT_TRUE(feature.reselected.empty());
  ASSERT_EQ(feature.selections.size(), 1u);
  EXPECT_EQ(feature.selections.back(), "club");
  EXPECT_EQ(feature.shootReloads, 0);

  // The list is still the same; the reported source change alone makes the pull re-apply the
  // selection, and the shoot change makes it reload those settings.
  feature.change = {.shoot = true, .source = true};
  runTask(hooks.pull());
  EXPECT_EQ(feature.reselected.size(), 1u);
  EXPECT_EQ(feature.shootReloads, 1);
}

TEST_F(AircraftSourcesSyncTest, UnreadableAccountDataIsIgnoredWithoutAPush) {
  signIn();
  deviceHas(kTwoSources, 2000);
  // An array instead of an object, text that is no JSON, and a list that is a number. None may be
  // treated like an absent row, because an absent row makes the pull push, and that would
  // overwrite the account's data.
  for (const std::string& data : {std::string("[1,2]"), std::string("not json"), json{{"v", 3}, {"sources", 7}}.dump()}) {
    UserDataStore* store = runTask(service.getUserDataStore());
    upsertUserDataItem(*store, UserDataUpsert{.kind = kSettings, .sid = kAircraftSourcesItemSid, .data = data});
    runTask(hooks.pull());
    EXPECT_EQ(readStoredItem(*store, kSettings, kAircraftSourcesItemSid)->data, data) << "no push";
    EXPECT_EQ(prefs.getString(kAircraftUserSourcesListKey), kTwoSources);
  }
  EXPECT_TRUE(feature.appliedSettings.empty());
}

TEST_F(AircraftSourcesSyncTest, APushAskedForDuringAPullIsWrittenAfterIt) {
  signIn();
  deviceHas(kTwoSources, 100);
  accountHas(document(kOtherSource, 200));
  std::optional<json> duringPull;
  feature.duringApply = [&] {
    EXPECT_TRUE(hooks.pulling());
    // The shoot settings saved meanwhile: their push waits.
    runTask(hooks.push());
    runTask(hooks.push());
    duringPull = accountCopy();
  };
  runTask(hooks.pull());
  EXPECT_EQ(duringPull, document(kOtherSource, 200));
  // The account won with a current document, so the pull has no reason of its own to push. "burst"
  // can come only from the delayed push, which runs late enough to send the list just pulled.
  const auto after = accountCopy();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->at("preferences"), (json{{"shootMode", "burst"}, {"source", "auto"}})) << "pushed once the pull ended";
  EXPECT_EQ(after->at("sources"), kOtherSource);
}

TEST_F(AircraftSourcesSyncTest, PullsOncePerCompletedRunNotOnProgress) {
  signIn();
  accountHas(document(kTwoSources, 5));
  // Progress carries the same run time, 1000, as the completed run that follows. Hearing it must
  // not mark that run as handled, or the third step would not pull.
  UserDataSyncSnapshot running = ended(1000);
  running.stage = Stage::downloadingUserData;
  running.done = 3;

  // The counts add up over the steps, with one recorded settings call standing for one pull. The
  // failed snapshot at 2000 does not use up that time: the completed one at 2000 still brings the
  // second pull.
  const struct {
    UserDataSyncSnapshot snapshot;
    std::size_t pulls;
  } steps[] = {
      {UserDataSyncSnapshot{}, 0},  // never run
      {running, 0},                 // progress of a running sync
      {ended(1000), 1},
      {ended(1000), 1},             // the same run heard again
      {[&] { auto s = ended(2000); s.stage = Stage::failed; return s; }(), 1},
      {ended(2000), 2},
  };
  for (const auto& step : steps) {
    runTask(hooks.followSyncSnapshot(step.snapshot));
    EXPECT_EQ(feature.appliedSettings.size(), step.pulls);
  }
}

TEST_F(AircraftSourcesSyncTest, ACatalogueChangeRefreshesOnlyASelectedCatalogueSource) {
  const struct {
    std::optional<std::string> selected;
    int refreshes;
  } cases[] = {{std::nullopt, 0}, {std::string(), 0}, {std::string("my-receiver"), 0}, {std::string("opensky"), 1}};
  for (const auto& c : cases) {
    feature.selected = c.selected;
    // The cases share one feature, so the counters start again at zero for each.
    feature.storedSelections = feature.restarts = 0;
    hooks.onCatalogueChanged();
    EXPECT_EQ(feature.storedSelections, c.refreshes) << c.selected.value_or("<none>");
    EXPECT_EQ(feature.restarts, c.refreshes) << c.selected.value_or("<none>");
  }
}

TEST_F(AircraftSourcesSyncTest, RestoreLoadsOnceAndFollowsTheCatalogue) {
  runTask(hooks.restore());
  runTask(hooks.restore());
  EXPECT_EQ(feature.loads, 2);
  feature.selected = "opensky";
  AircraftSourceCatalogEntry entry;
  entry.sourceId = "opensky";
  entry.urlTemplate = "https://x/{z}";
  // The listener runs within publish, as nothing is awaited before the check. The selection has to
  // be set beforehand, because the listener acts on the id selected at that moment.
  catalogue.publish({entry});
  EXPECT_EQ(feature.restarts, 1) << "one listener, however often restored";
}

// No port is filled here, so the hooks find no live-aircraft feature. The sign-in comes before
// push and pull so that being signed out cannot be what stops them; with a feature, this pull of
// an absent row would have written the device's document.
TEST(AircraftSourcesSyncWithoutFeature, RestoreRegistersNothingAndPushWritesNothing) {
  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  service.allowedNowHook = [] { return false; };
  AircraftSourceCatalogueHolder catalogue;
  AircraftSourcesSync hooks{service, account, catalogue};
  runTask(hooks.restore());
  EXPECT_FALSE(catalogue.entries().hasListeners());
  EXPECT_FALSE(service.hasListeners());
  runTask(account.adoptCloudUser(CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:token"}));
  runTask(hooks.push());
  runTask(hooks.pull());
  UserDataStore* store = runTask(service.getUserDataStore());
  EXPECT_FALSE(readStoredItem(*store, kSettings, kAircraftSourcesItemSid));
  runTask(service.waitForSyncIdle(std::chrono::seconds(30)));
  service.disposeSyncService();
}

}  // namespace
}  // namespace orvane::user_data
