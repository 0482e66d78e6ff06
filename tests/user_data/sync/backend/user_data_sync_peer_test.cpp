#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "base/json_parse.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/deep_json.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/ui/plan_document_importers.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/kind_sync_state.h"
#include "user_data/sync/sync_exchange.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

constexpr auto kMarker = OrvaneUserDataKind::marker;

// One device: its own store (in memory unless a file is named) and its own
// client of the same user.
struct Device {
  explicit Device(const CloudUser& user, UserDataSyncRun run = {},
                  const std::filesystem::path& storeFile = kInMemoryUserDataPath)
      : store(openUserDataStoreAt(storeFile)), client(platform::HttpClient{}, user, std::move(run)) {}

  std::optional<UserDataItem> item(const std::string& sid, OrvaneUserDataKind kind = kMarker) {
    return readStoredItem(store, kind, sid);
  }
  UserDataItem edit(const std::string& sid, const json& data, std::int64_t at, OrvaneUserDataKind kind = kMarker) {
    return writeUserDataItem(store, data.dump(), kind, sid, at);
  }
  std::int64_t push() { return runTask(pushPending(store, client, std::nullopt)); }
  // A full pull, as after sign-in.
  std::int64_t pullFull(OrvaneUserDataKind kind = kMarker) {
    return runTask(pullKind(store, client, kind, std::nullopt, true, std::nullopt, std::nullopt, false));
  }
  // The pull the sync service makes once a kind was pulled in full: from the
  // feed time the last pull saved, with the backend's current state.
  std::int64_t pullIncremental(OrvaneUserDataKind kind = kMarker) {
    const auto remote = runTask(client.fetchRemoteSyncState());
    EXPECT_TRUE(remote && remote->changeFeedSince) << "the backend tells its revisions and feed start";
    const auto state = loadKindSyncState(store, kind, client.user().objectId);
    const auto since = incrementalSince(remote.value_or(RemoteSyncState{}), state, syncNowMs());
    EXPECT_TRUE(since) << "the saved feed time allows an incremental pull";
    const auto revision = remote && remote->kinds.contains(kind) ? std::optional(remote->kinds.at(kind).revision)
                                                                  : std::nullopt;
    return runTask(pullKind(store, client, kind, remote ? remote->changeFeedSince : std::nullopt, false, revision,
                            since, false));
  }

  // A sync run as the service makes it once the kind was pulled in full.
  void sync() {
    push();
    pullIncremental();
  }

  UserDataStore store;
  UserDataSyncClient client;
};

// A store file in a folder of its own, as each device has.
struct DeviceFolder {
  std::filesystem::path storeFile() const { return std::filesystem::path(dir.path().toStdString()) / "user_data.db"; }
  QTemporaryDir dir;
};

class UserDataSyncPeerTest : public testing::BackendPeerTest {
 protected:
  CloudUser signUp(const std::string& username) {
    return orvane::testing::signUpOnPeer(accounts, username);
  }

  AccountService accounts;
};

TEST_F(UserDataSyncPeerTest, PushedItemsReachAnotherDeviceAndAnUnchangedVersionIsNotAppliedAgain) {
  const CloudUser user = signUp("traveller");
  Device laptop(user);
  Device desktop(user);
  laptop.edit("m1", json{{"title", "Ridge"}, {"lat", 46.5}, {"lng", 8.0}}, syncNowMs() - 5000);
  laptop.edit("p1", json{{"title", "Sunrise"}}, syncNowMs() - 4000, OrvaneUserDataKind::plan);

  EXPECT_EQ(laptop.push(), 2);
  const UserDataItem pushed = *laptop.item("m1");
  EXPECT_FALSE(pushed.dirty);
  ASSERT_TRUE(pushed.serverObjectId);
  EXPECT_EQ(pushed.localUpdatedAt, pushed.serverTimestamp) << "the three local times equal the pushed version";
  EXPECT_TRUE(readPendingItems(laptop.store, std::nullopt).empty());

  EXPECT_EQ(desktop.pullFull(), 1) << "the full pull downloads what the id lists show as changed";
  EXPECT_EQ(desktop.pullFull(OrvaneUserDataKind::plan), 1);
  const UserDataItem pulled = *desktop.item("m1");
  EXPECT_EQ(pulled.data, pushed.data);
  EXPECT_EQ(pulled.serverTimestamp, pushed.serverTimestamp);
  EXPECT_EQ(pulled.serverObjectId, pushed.serverObjectId);
  EXPECT_EQ(pulled.title, "Ridge");
  const auto state = loadKindSyncState(desktop.store, kMarker, user.objectId);
  EXPECT_EQ(state.lastServerTimestamp, pushed.serverTimestamp);
  EXPECT_GT(state.lastFullSyncMs, 0);
  EXPECT_GT(state.lastFeedSyncedAt, 0);

  desktop.store.takeChangedKinds();
  desktop.pullIncremental();
  EXPECT_EQ(*desktop.item("m1"), pulled) << "the same version again changes nothing";
  EXPECT_TRUE(desktop.store.changedKinds().empty());

  // A second full pull compares ids and downloads nothing.
  EXPECT_EQ(desktop.pullFull(), 0);
}

TEST_F(UserDataSyncPeerTest, DeletionsTravelAsTombstonesButNotOverARecreatedItem) {
  const CloudUser user = signUp("tidy");
  Device laptop(user);
  Device desktop(user);
  const std::int64_t start = syncNowMs() - 60000;
  for (const char* sid : {"gone", "batch1", "batch2", "reborn", "kept"}) {
    laptop.edit(sid, json{{"title", sid}}, start);
  }
  EXPECT_EQ(laptop.push(), 5);
  EXPECT_EQ(desktop.pullFull(), 5);

  // One deletion alone, then two in one batch request.
  markUserDataItemDeleted(laptop.store, kMarker, "gone", std::nullopt);
  EXPECT_EQ(laptop.push(), 1);
  markUserDataItemsDeleted(laptop.store, kMarker, {"batch1", "batch2"});
  EXPECT_EQ(laptop.push(), 2);
  EXPECT_FALSE(laptop.item("gone")) << "a deletion that reached the backend removes the row";

  // Deleted and created again under the same id before the other device pulls.
  markUserDataItemDeleted(laptop.store, kMarker, "reborn", std::nullopt);
  EXPECT_EQ(laptop.push(), 1);
  laptop.edit("reborn", json{{"title", "reborn again"}}, syncNowMs());
  EXPECT_EQ(laptop.push(), 1);

  desktop.pullIncremental();
  EXPECT_FALSE(desktop.item("gone"));
  EXPECT_FALSE(desktop.item("batch1"));
  EXPECT_FALSE(desktop.item("batch2"));
  ASSERT_TRUE(desktop.item("reborn")) << "its old tombstone does not delete the live object";
  EXPECT_EQ(desktop.item("reborn")->title, "reborn again");
  EXPECT_TRUE(desktop.item("kept"));

  // A deletion the backend already carried out counts as done.
  markUserDataItemDeleted(desktop.store, kMarker, "kept", std::nullopt);
  markUserDataItemDeleted(laptop.store, kMarker, "kept", std::nullopt);
  markUserDataItemDeleted(laptop.store, kMarker, "reborn", std::nullopt);
  EXPECT_EQ(laptop.push(), 2);
  EXPECT_EQ(desktop.push(), 1);
  EXPECT_FALSE(desktop.item("kept"));
}

// Two devices edit the same item: the later edit wins everywhere, and the
// earlier one is replaced only by a version that is really newer.
TEST_F(UserDataSyncPeerTest, ConflictingEditsAreSettledByTheMergeRuleAndNeverLost) {
  const CloudUser user = signUp("editor");
  Device laptop(user);
  Device desktop(user);
  laptop.edit("spot", json{{"title", "first"}}, syncNowMs() - 120000);
  laptop.push();
  desktop.pullFull();

  // The desktop stores its edit on the backend; the laptop's own edit of the
  // same item is later still.
  desktop.edit("spot", json{{"title", "desktop edit"}}, syncNowMs() - 60000);
  desktop.push();
  const std::int64_t desktopVersion = desktop.item("spot")->serverTimestamp;
  laptop.edit("spot", json{{"title", "laptop edit"}}, desktopVersion + 30000);

  // Pulling the older desktop version keeps the laptop's edit, still pending.
  laptop.pullFull();
  const UserDataItem kept = *laptop.item("spot");
  EXPECT_EQ(kept.title, "laptop edit");
  EXPECT_TRUE(kept.dirty) << "the local edit still waits for its upload";
  EXPECT_FALSE(kept.conflict);

  // Its push is stamped above the desktop's version and reaches the desktop.
  laptop.push();
  const UserDataItem uploaded = *laptop.item("spot");
  EXPECT_GT(uploaded.serverTimestamp, desktopVersion);
  EXPECT_FALSE(uploaded.dirty);
  desktop.pullIncremental();
  EXPECT_EQ(desktop.item("spot")->title, "laptop edit");
  EXPECT_EQ(desktop.item("spot")->serverTimestamp, uploaded.serverTimestamp);

  // An edit older than a version stored elsewhere gives way to that version:
  // the push first merges what changed since the edit's base.
  laptop.edit("spot", json{{"title", "laptop again"}}, syncNowMs() + 240000);
  const std::int64_t staleEditTime = syncNowMs() - 1000;
  desktop.edit("spot", json{{"title", "stale desktop edit"}}, staleEditTime);
  laptop.push();
  const std::int64_t laptopVersion = laptop.item("spot")->serverTimestamp;
  ASSERT_GT(laptopVersion, staleEditTime);
  EXPECT_EQ(desktop.push(), 0) << "the refresh before the push replaced the older local edit";
  EXPECT_EQ(desktop.item("spot")->title, "laptop again");
  EXPECT_FALSE(desktop.item("spot")->dirty);
}

// One device edits an item that the other deletes before either has synced.
// The later of the two changes wins on the backend and so on every device;
// the device that meets both holds the item in conflict, so the user hears
// that one of the two changes outweighed the other.
TEST_F(UserDataSyncPeerTest, AnEditAndADeletionOnTwoDevicesAreSettledByTheirTimesAndLeaveAConflict) {
  const CloudUser user = signUp("pair");
  Device laptop(user);
  Device desktop(user);
  const std::int64_t start = syncNowMs() - 600000;
  for (const char* sid : {"older-edit", "newer-edit", "newer-elsewhere", "older-elsewhere"}) {
    laptop.edit(sid, json{{"title", sid}}, start);
  }
  laptop.push();
  laptop.pullFull();
  desktop.pullFull();
  const auto onBackend = [&](const std::string& sid) {
    return !runTask(laptop.client.fetchRemoteUserDataBySids(kMarker, {sid}, true)).empty();
  };

  // The edit was made before the deletion reached the backend: the deletion
  // stands, and the edit stays on its device, in conflict and not uploaded.
  desktop.edit("older-edit", json{{"title", "desktop edit"}}, syncNowMs() - 60000);
  markUserDataItemDeleted(laptop.store, kMarker, "older-edit", syncNowMs() - 30000);
  EXPECT_EQ(laptop.push(), 1);
  EXPECT_EQ(desktop.push(), 1);
  EXPECT_FALSE(onBackend("older-edit")) << "the older edit does not bring the item back";
  const UserDataItem kept = *desktop.item("older-edit");
  EXPECT_EQ(kept.title, "desktop edit");
  EXPECT_TRUE(kept.conflict);
  EXPECT_FALSE(kept.dirty);
  EXPECT_FALSE(kept.deleted);
  desktop.pullIncremental();
  desktop.pullFull();
  ASSERT_TRUE(desktop.item("older-edit")) << "neither the tombstone nor a full pull takes the user's copy";
  EXPECT_TRUE(desktop.item("older-edit")->conflict);
  laptop.pullIncremental();
  EXPECT_FALSE(laptop.item("older-edit"));
  // Saving it again decides the conflict: the item comes back, settled.
  desktop.edit("older-edit", json{{"title", "desktop again"}}, syncNowMs());
  EXPECT_EQ(desktop.push(), 1);
  EXPECT_FALSE(desktop.item("older-edit")->conflict);
  laptop.pullIncremental();
  ASSERT_TRUE(laptop.item("older-edit"));
  EXPECT_EQ(laptop.item("older-edit")->title, "desktop again");

  // The edit was made after the deletion reached the backend: it brings the
  // item back, in conflict on the device that saw the deletion give way.
  markUserDataItemDeleted(laptop.store, kMarker, "newer-edit", syncNowMs() - 60000);
  EXPECT_EQ(laptop.push(), 1);
  desktop.edit("newer-edit", json{{"title", "desktop edit"}}, syncNowMs() + 1000);
  EXPECT_EQ(desktop.push(), 1);
  EXPECT_TRUE(onBackend("newer-edit"));
  EXPECT_TRUE(desktop.item("newer-edit")->conflict);
  EXPECT_FALSE(desktop.item("newer-edit")->dirty);
  laptop.pullIncremental();
  ASSERT_TRUE(laptop.item("newer-edit"));
  EXPECT_EQ(laptop.item("newer-edit")->title, "desktop edit");

  // The deleting device meets a newer edit from elsewhere: the item comes
  // back there, in conflict, and its deletion never reaches the backend.
  desktop.edit("newer-elsewhere", json{{"title", "desktop edit"}}, syncNowMs());
  desktop.push();
  markUserDataItemDeleted(laptop.store, kMarker, "newer-elsewhere", syncNowMs() - 60000);
  EXPECT_EQ(laptop.push(), 0) << "the refresh before the push settled the item";
  const UserDataItem revived = *laptop.item("newer-elsewhere");
  EXPECT_FALSE(revived.deleted);
  EXPECT_TRUE(revived.conflict);
  EXPECT_EQ(revived.title, "desktop edit");
  EXPECT_TRUE(onBackend("newer-elsewhere"));

  // The same, with the deletion the later change: it stands everywhere.
  desktop.edit("older-elsewhere", json{{"title", "desktop edit"}}, syncNowMs() - 60000);
  desktop.push();
  markUserDataItemDeleted(laptop.store, kMarker, "older-elsewhere", syncNowMs());
  EXPECT_EQ(laptop.push(), 1);
  EXPECT_FALSE(laptop.item("older-elsewhere"));
  EXPECT_FALSE(onBackend("older-elsewhere"));
  desktop.pullIncremental();
  EXPECT_FALSE(desktop.item("older-elsewhere"));
}

// Two devices with their stores on disk: the first deletes items the second
// edits, and the second's edits reach the backend after the deletion. Once
// both have synced again, and in full, the later of the two changes holds on
// the backend, on both devices and on a third that signs in afresh; an older
// edit stays only on its own device, in conflict.
TEST_F(UserDataSyncPeerTest, EditsSyncedAfterADeletionElsewhereSettleByTheirTimesOnEveryDevice) {
  struct Case {
    const char* sid;
    bool editAfterDeletion;
  };
  const Case cases[] = {{"edited-before", false}, {"edited-after", true}};
  const CloudUser user = signUp("two-devices");
  DeviceFolder laptopFolder, desktopFolder, newcomerFolder;
  Device laptop(user, {}, laptopFolder.storeFile());
  Device desktop(user, {}, desktopFolder.storeFile());
  for (const Case& c : cases) laptop.edit(c.sid, json{{"title", "first"}}, syncNowMs() - 600000);
  laptop.push();
  laptop.pullFull();
  desktop.pullFull();

  for (const Case& c : cases) {
    if (!c.editAfterDeletion) desktop.edit(c.sid, json{{"title", "desktop edit"}}, syncNowMs() - 60000);
    markUserDataItemDeleted(laptop.store, kMarker, c.sid, std::nullopt);
  }
  laptop.sync();
  for (const Case& c : cases) {
    ASSERT_FALSE(laptop.item(c.sid)) << c.sid << ": the deletion reached the backend";
    // The backend stamped the deletion when it took it: an edit from now on is later.
    if (c.editAfterDeletion) desktop.edit(c.sid, json{{"title", "desktop edit"}}, syncNowMs() + 1);
  }
  desktop.sync();
  laptop.sync();
  desktop.sync();
  laptop.pullFull();
  desktop.pullFull();
  Device newcomer(user, {}, newcomerFolder.storeFile());
  newcomer.pullFull();
  EXPECT_TRUE(readPendingItems(laptop.store, std::nullopt).empty());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.sid);
    const json remote = runTask(laptop.client.fetchRemoteUserDataBySids(kMarker, {c.sid}, false));
    const std::optional<UserDataItem> kept = desktop.item(c.sid);
    ASSERT_TRUE(kept) << "the edit is never lost on its device";
    EXPECT_EQ(kept->title, "desktop edit");
    EXPECT_FALSE(kept->dirty) << "nothing waits to upload";
    EXPECT_FALSE(kept->deleted);
    EXPECT_TRUE(kept->conflict) << "the user hears that one change outweighed the other";
    if (c.editAfterDeletion) {
      ASSERT_EQ(remote.size(), 1u) << "the later edit brought the item back, once";
      EXPECT_EQ(remote[0].value("data", ""), kept->data);
      for (Device* device : {&laptop, &newcomer}) {
        const std::optional<UserDataItem> item = device->item(c.sid);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->data, kept->data);
        EXPECT_EQ(item->serverTimestamp, kept->serverTimestamp);
        EXPECT_FALSE(item->dirty || item->conflict);
      }
    } else {
      EXPECT_TRUE(remote.empty()) << "the older edit does not bring the item back";
      EXPECT_FALSE(laptop.item(c.sid));
      EXPECT_FALSE(newcomer.item(c.sid));
    }
  }
}

// Readers take JSON nested up to a limit. A plan as deep as that travels
// through the backend to another device whole; a plan file one level deeper
// is refused at import, saying so and where, and nothing of it is stored or
// uploaded.
TEST_F(UserDataSyncPeerTest, APlanAsDeepAsTheLimitTravelsWholeAndADeeperFileIsRefusedAtImport) {
  // The plan and its ephemeris section are the first two levels.
  const std::string prefix = R"({"title":"Deep","ephemeris":{"notes":)";
  const auto planOf = [&](std::size_t levels) { return prefix + testing::deeplyNestedJson(levels - 2) + "}}"; };
  const std::string deepest = planOf(base::kMaxJsonNesting);
  const CloudUser user = signUp("deep-planner");
  DeviceFolder laptopFolder, desktopFolder;
  Device laptop(user, {}, laptopFolder.storeFile());
  Device desktop(user, {}, desktopFolder.storeFile());
  writeUserDataItem(laptop.store, deepest, OrvaneUserDataKind::plan, "deep", syncNowMs() - 1000);
  EXPECT_EQ(laptop.push(), 1);
  EXPECT_EQ(desktop.pullFull(OrvaneUserDataKind::plan), 1);

  const std::optional<UserDataItem> pulled = desktop.item("deep", OrvaneUserDataKind::plan);
  ASSERT_TRUE(pulled);
  EXPECT_EQ(pulled->data, deepest) << "kept as it was saved";
  EXPECT_EQ(base::parseJson(pulled->data), base::parseJson(deepest));
  const PlanDocument read = readPlanDocumentText(pulled->data);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  const std::vector<PlanSummary> listed =
      planSummaries(queryUserDataItems(desktop.store, OrvaneUserDataKind::plan, 10, ""));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].title, "Deep");

  UserDataSyncService& service = userDataSyncService();
  QWidget screen;
  const auto refused = testing::failureOf<std::runtime_error>(
      importPlanDocument(&screen, "deeper.ruv", planOf(base::kMaxJsonNesting + 1)));
  ASSERT_TRUE(refused);
  // Its byte is where the level beyond the limit opens, counted from 1.
  const std::size_t opening = prefix.size() + base::kMaxJsonNesting - 1;
  EXPECT_EQ(std::string(refused->what()),
            "deeper.ruv: nests deeper than 128 levels (byte " + std::to_string(opening) + ")");
  UserDataStore& importStore = *runTask(service.getUserDataStore());
  EXPECT_TRUE(queryUserDataItems(importStore, OrvaneUserDataKind::plan, 10, "").empty());
  EXPECT_TRUE(readPendingItems(importStore, std::nullopt).empty());
  service.closeStoreForTesting();
  EXPECT_EQ(runTask(laptop.client.countRemoteUserData(OrvaneUserDataKind::plan, std::nullopt)), 1);
}

// The user edits or deletes an item while its upload is on the way: the
// upload's answer must not mark the newer state as stored on the backend.
TEST_F(UserDataSyncPeerTest, ChangesMadeWhileAnItemUploadsStayPendingForTheNextPush) {
  const CloudUser user = signUp("busy");
  Device* self = nullptr;
  UserDataSyncRun run;
  run.outgoingData = [&self](OrvaneUserDataKind kind, std::string sid, std::string data) -> QCoro::Task<std::string> {
    if (sid == "edited") self->edit(sid, json{{"title", "edited while uploading"}}, syncNowMs() + 1000, kind);
    if (sid == "deleted") markUserDataItemDeleted(self->store, kind, sid, std::nullopt);
    co_return data;
  };
  Device laptop(user, std::move(run));
  self = &laptop;
  laptop.edit("edited", json{{"title", "before"}}, syncNowMs() - 5000);
  laptop.edit("deleted", json{{"title", "short-lived"}}, syncNowMs() - 5000);
  laptop.edit("quiet", json{{"title", "quiet"}}, syncNowMs() - 5000);
  EXPECT_EQ(laptop.push(), 3);

  const UserDataItem edited = *laptop.item("edited");
  EXPECT_TRUE(edited.dirty) << "the edit made during the upload still waits for its own";
  EXPECT_EQ(edited.title, "edited while uploading");
  EXPECT_TRUE(edited.serverObjectId) << "the uploaded object is known";
  EXPECT_TRUE(laptop.item("deleted")->deleted);
  EXPECT_FALSE(laptop.item("quiet")->dirty);

  Device desktop(user);
  self = nullptr;
  Device quietLaptop(user);
  quietLaptop.store = std::move(laptop.store);
  EXPECT_EQ(quietLaptop.push(), 2);
  EXPECT_TRUE(readPendingItems(quietLaptop.store, std::nullopt).empty());
  desktop.pullFull();
  ASSERT_TRUE(desktop.item("edited"));
  EXPECT_EQ(desktop.item("edited")->title, "edited while uploading");
  EXPECT_FALSE(desktop.item("deleted"));
  EXPECT_TRUE(desktop.item("quiet"));
}

// Items travel in batches of 50; an item the backend refuses (a document
// holding a NUL character, which its database cannot take) stays pending
// while the others of its batch are recorded as uploaded; the run stops
// there, as after a refused single item, and the next push resumes with
// what is still pending.
TEST_F(UserDataSyncPeerTest, ARefusedItemOfABatchStaysPendingTheOthersAreRecordedAndThePushResumes) {
  const CloudUser user = signUp("batcher");
  Device laptop(user);
  constexpr int kItems = 70;
  std::set<std::string> secondBatch;
  for (int i = 0; i < kItems; ++i) {
    const std::string sid = "b" + std::to_string(100 + i);
    if (i >= 50) secondBatch.insert(sid);
    if (i == 20) {
      writeUserDataItem(laptop.store, std::string("{\"title\":\"bro\0ken\"}", 19), kMarker, sid,
                        syncNowMs() - 9000 + i);
    } else {
      laptop.edit(sid, json{{"title", "spot " + std::to_string(i)}}, syncNowMs() - 9000 + i);
    }
  }
  const auto pendingSids = [&laptop] {
    std::set<std::string> sids;
    for (const UserDataItem& item : readPendingItems(laptop.store, std::nullopt)) sids.insert(item.sid);
    return sids;
  };
  const auto pushRefused = [&laptop] {
    return testing::failureOf<CloudRequestException>(pushPending(laptop.store, laptop.client, std::nullopt),
                                                     std::chrono::seconds(60));
  };
  ASSERT_TRUE(pushRefused()) << "the refusal is raised";
  std::set<std::string> expected = secondBatch;
  expected.insert("b120");
  EXPECT_EQ(pendingSids(), expected) << "the first batch's other items were recorded, the second waits";
  for (const char* sid : {"b100", "b119", "b121", "b149"}) {
    const UserDataItem item = *laptop.item(sid);
    EXPECT_TRUE(item.serverObjectId) << sid;
    EXPECT_EQ(item.serverTimestamp, item.localUpdatedAt) << sid;
  }
  EXPECT_EQ(runTask(laptop.client.countRemoteUserData(kMarker, std::nullopt)), 49);

  ASSERT_TRUE(pushRefused()) << "the refused item fails again";
  EXPECT_EQ(pendingSids(), (std::set<std::string>{"b120"})) << "the rest went up with it";
  laptop.edit("b120", json{{"title", "mended"}}, syncNowMs());
  EXPECT_EQ(laptop.push(), 1);
  EXPECT_TRUE(pendingSids().empty());
  EXPECT_EQ(runTask(laptop.client.countRemoteUserData(kMarker, std::nullopt)), kItems) << "nothing is stored twice";
  Device desktop(user);
  EXPECT_EQ(desktop.pullFull(), kItems);
  EXPECT_EQ(desktop.item("b120")->title, "mended");
}

TEST_F(UserDataSyncPeerTest, TheBackendTellsRevisionsThatGrowWithChanges) {
  const CloudUser user = signUp("counter");
  Device laptop(user);
  const auto before = runTask(laptop.client.fetchRemoteSyncState());
  ASSERT_TRUE(before);
  EXPECT_EQ(before->kinds.size(), std::size(kAllUserDataKinds));
  EXPECT_EQ(before->kinds.at(kMarker).revision, 0);
  ASSERT_TRUE(before->changeFeedSince);

  laptop.edit("m", json{{"title", "m"}}, syncNowMs());
  laptop.push();
  const auto after = runTask(laptop.client.fetchRemoteSyncState());
  ASSERT_TRUE(after);
  EXPECT_GT(after->kinds.at(kMarker).revision, 0);
  EXPECT_EQ(after->kinds.at(OrvaneUserDataKind::plan).revision, 0);
  EXPECT_EQ(runTask(laptop.client.countRemoteUserData(kMarker, std::nullopt)), 1);
  EXPECT_EQ(runTask(laptop.client.countRemoteUserData(kMarker, syncNowMs() + 10000)), 0);

  // Another user sees none of it.
  Device stranger(signUp("stranger"));
  EXPECT_EQ(stranger.pullFull(), 0);
  EXPECT_EQ(runTask(stranger.client.countRemoteUserData(kMarker, std::nullopt)), 0);
}

}  // namespace
}  // namespace orvane::user_data
