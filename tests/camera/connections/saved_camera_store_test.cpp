/*
 * Exercises loading, saving and updating the saved camera list across three places: the published
 * list in memory, the preference file and a secure store replaced by an in-memory one. Passwords
 * belong in the secure store and in memory, not in the written list; an older fallback in the
 * preferences can still be read and cleared. Loading fills passwords in before it publishes, and a
 * store found unavailable is remembered and not asked again. The tests set up one place and then
 * check what reached the others.
 */
#include "camera/connections/saved_camera_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/json_parse.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/search/discovered_camera.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;
using platform::Preferences;
using platform::SecureKeyStoreError;

// A secret's key is a fixed prefix followed by the camera's id, so changing an id would lose sight
// of the password stored under the old one.
constexpr const char* kPasswordKeyA7 = "ridizu_sony_access_auth_password:wifi:10.0.0.5";

// The published list and the mark that the secure store is unavailable outlive a single test, so
// both are reset after each one. Without that, one test with a missing store would keep later
// tests from reaching theirs.
class SavedCameraStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    savedCameras().setValue({});
    resetSecureStoreUnavailableForTesting();
  }

  static void store(const std::string& text) { Preferences::instance().setString("ridizu_saved_cameras", text); }

  // The list as the preference file on disk holds it, read anew.
  static nlohmann::json storedOnDisk() {
    // Writes pending changes out first; otherwise the file could lag behind the values held in
    // memory.
    Preferences::instance().flush();
    std::ifstream file(Preferences::instance().filePath());
    std::stringstream contents;
    contents << file.rdbuf();
    const nlohmann::json all = base::parseJson(contents.str());
    // A missing key gives JSON null, which lets a caller tell an absent list from an empty one.
    if (!all.contains("ridizu_saved_cameras")) return nullptr;
    // The list is stored as a string inside the preference file's own JSON, hence the second
    // parse.
    return base::parseJson(all["ridizu_saved_cameras"].get<std::string>());
  }

  static std::vector<std::string> publishedIds() {
    std::vector<std::string> ids;
    for (const SavedCamera& camera : savedCameras().value()) ids.push_back(camera.id);
    return ids;
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
};

SavedCamera sonyAt(std::string host, std::string model) {
  DiscoveredCamera found;
  found.name = std::move(model);
  found.brand = CameraBrand::sony;
  found.link = CameraLink::wifi;
  found.host = std::move(host);
  return savedCameraFromDiscovered(found);
}

TEST_F(SavedCameraStoreTest, EmptyOrDamagedStoredTextPublishesAnEmptyListWithoutAnError) {
  const std::optional<std::string> texts[] = {std::nullopt, "[]", "{not json", "{\"id\":\"a\"}"};
  for (const std::optional<std::string>& text : texts) {
    if (text) {
      store(*text);
    } else {
      Preferences::instance().remove("ridizu_saved_cameras");
    }
    // Seeds an entry first, so the empty result shows that loading replaced the list and did not
    // merely leave it alone.
    savedCameras().setValue({sonyAt("10.0.0.9", "stale")});
    runTask(loadSavedCameras());
    EXPECT_TRUE(savedCameras().value().empty()) << text.value_or("none");
  }
}

TEST_F(SavedCameraStoreTest, PlainPasswordsMoveToTheSecureStoreAndTheListIsRewrittenSortedWithoutThem) {
  store(R"([
    {"id":"wifi:10.0.0.7","model":"ZV-E10","brand":"sony","link":"wifi","host":"10.0.0.7",
     "accessAuthUsername":"admin","accessAuthPassword":"pw7"},
    {"id":"usb:1200-1","model":"EOS R5","brand":"canon","link":"usb","vendorId":1200,"productId":1},
    {"id":"wifi:10.0.0.5","model":"ILCE-7M4","brand":"sony","link":"wifi","host":"10.0.0.5",
     "accessAuthUsername":"admin","accessAuthPassword":"pw5","lastConnected":"2026-07-04T21:30:05"}
  ])");
  runTask(loadSavedCameras());

  // The camera with a connection date comes first. The two without a date follow in order of
  // model, EOS R5 before ZV-E10, although the stored text had them the other way round.
  EXPECT_EQ(publishedIds(), (std::vector<std::string>{"wifi:10.0.0.5", "usb:1200-1", "wifi:10.0.0.7"}));
  EXPECT_EQ(savedCameras().value()[0].accessAuthPassword, "pw5") << "kept in memory";
  EXPECT_EQ(keyring.values(), (orvane::testing::InMemorySecureStore::Values{
                                  {kPasswordKeyA7, "pw5"},
                                  {"ridizu_sony_access_auth_password:wifi:10.0.0.7", "pw7"},
                              }));
  const nlohmann::json onDisk = storedOnDisk();
  ASSERT_TRUE(onDisk.is_array());
  ASSERT_EQ(onDisk.size(), 3u);
  EXPECT_EQ(onDisk[0]["id"], "wifi:10.0.0.5");
  EXPECT_EQ(onDisk[1]["id"], "usb:1200-1");
  EXPECT_EQ(onDisk[2]["id"], "wifi:10.0.0.7");
  EXPECT_EQ(onDisk.dump().find("accessAuthPassword"), std::string::npos);
  // Both passwords begin with pw, so this finds either one anywhere in the written list, whatever
  // key it might sit under.
  EXPECT_EQ(onDisk.dump().find("pw"), std::string::npos);

  // The next opening finds each password in the secure store alone.
  Preferences::reopenForTesting();
  // Emptied so that what is checked next can only have come from the load.
  savedCameras().setValue({});
  runTask(loadSavedCameras());
  ASSERT_EQ(savedCameras().value().size(), 3u);
  EXPECT_EQ(savedCameras().value()[0].accessAuthPassword, "pw5");
  EXPECT_EQ(savedCameras().value()[2].accessAuthPassword, "pw7");
  EXPECT_FALSE(savedCameras().value()[1].accessAuthPassword);
}

TEST_F(SavedCameraStoreTest, ACleanStoredListIsPublishedInStoredOrderAndNotRewritten) {
  const std::string text =
      R"([{"id":"b","model":"B","brand":"nikon","link":"usb"},{"id":"a","model":"A","brand":"canon","link":"usb"}])";
  store(text);
  runTask(loadSavedCameras());
  // The order b, a shows that loading does not sort by itself: sorting comes with a rewrite, and
  // this text holds no plain password that would call for one.
  EXPECT_EQ(publishedIds(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(Preferences::instance().getString("ridizu_saved_cameras"), text);
}

TEST_F(SavedCameraStoreTest, ABlankUserNameAsksTheSecureStoreNothing) {
  store(R"([{"id":"wifi:10.0.0.5","model":"ILCE-7M4","brand":"sony","link":"wifi","host":"10.0.0.5",
             "accessAuthUsername":"   "}])");
  // Any request to the store would now fail, so a load that ends without an error shows that a
  // user name of three spaces counts as none.
  keyring.store().failWith = SecureKeyStoreError::Kind::accessDenied;
  runTask(loadSavedCameras());
  EXPECT_EQ(publishedIds(), (std::vector<std::string>{"wifi:10.0.0.5"}));
}

TEST_F(SavedCameraStoreTest, ASecureStoreFailureLeavesThePublishedListAsItWas) {
  store(R"([{"id":"wifi:10.0.0.5","model":"ILCE-7M4","brand":"sony","link":"wifi","host":"10.0.0.5",
             "accessAuthUsername":"admin"},
            {"id":"usb:1-2","model":"Z 8","brand":"nikon","link":"usb"}])");
  // A marker with a different id from those in the stored text. If it is still published
  // afterwards, the failed load changed nothing, not even for the second camera, which needs no
  // password.
  savedCameras().setValue({sonyAt("10.0.0.9", "before")});
  keyring.store().failWith = SecureKeyStoreError::Kind::accessDenied;
  const auto failure = failureOf<SecureKeyStoreError>(loadSavedCameras());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), SecureKeyStoreError::Kind::accessDenied);
  EXPECT_EQ(publishedIds(), (std::vector<std::string>{"wifi:10.0.0.9"}));
  // A denied access is an error for the caller but does not mark the store as missing, so later
  // calls may ask it again.
  EXPECT_FALSE(secureStoreUnavailable());
}

TEST_F(SavedCameraStoreTest, WithoutASecureStoreTheOldFallbackIsReadAndTheStoreIsNotAskedAgain) {
  store(R"([{"id":"wifi:10.0.0.5","model":"ILCE-7M4","brand":"sony","link":"wifi","host":"10.0.0.5",
             "accessAuthUsername":"admin"}])");
  // The fallback lives in the preferences under the secret's key with a further prefix in front.
  Preferences::instance().setString(std::string("ridizu_secret_") + kPasswordKeyA7, "old-pw");
  keyring.store().failWith = SecureKeyStoreError::Kind::unavailable;
  // Unlike a denied access, an unavailable store does not fail the load; the password comes from
  // the fallback instead.
  runTask(loadSavedCameras());
  EXPECT_TRUE(secureStoreUnavailable());
  ASSERT_EQ(savedCameras().value().size(), 1u);
  EXPECT_EQ(savedCameras().value()[0].accessAuthPassword, "old-pw");

  // Once missing, the store stays unasked: a value it would now answer is
  // not read, and a new password is not written to it nor to the fallback.
  keyring.store().failWith.reset();
  (*keyring.store().values_)[kPasswordKeyA7] = "keyring-pw";
  // The store would answer again by now, but the remembered state decides, so the old fallback
  // value is returned.
  EXPECT_EQ(runTask(readCameraSecret(kPasswordKeyA7)), "old-pw");
  runTask(writeCameraSecret(kPasswordKeyA7, "new-pw"));
  // The write completes without an error yet leaves both places as they were, so the new password
  // is not kept in either.
  EXPECT_EQ(keyring.values().at(kPasswordKeyA7), "keyring-pw");
  EXPECT_EQ(Preferences::instance().getString(std::string("ridizu_secret_") + kPasswordKeyA7), "old-pw");

  // Deleting still clears the fallback.
  runTask(deleteCameraSecret(kPasswordKeyA7));
  EXPECT_FALSE(Preferences::instance().containsKey(std::string("ridizu_secret_") + kPasswordKeyA7));
  // Deletion clears the fallback but leaves the store's entry, since the store is still not asked.
  EXPECT_EQ(keyring.values().count(kPasswordKeyA7), 1u);
}

TEST_F(SavedCameraStoreTest, SavingStoresPasswordsAndDeletesThoseOfCamerasWithoutOne) {
  (*keyring.store().values_)["ridizu_sony_access_auth_password:wifi:10.0.0.7"] = "stale";
  // The same camera has a leftover in the fallback as well as in the store, and saving has to
  // remove both.
  Preferences::instance().setString("ridizu_secret_ridizu_sony_access_auth_password:wifi:10.0.0.7", "older");
  SavedCamera withPassword = sonyAt("10.0.0.5", "ILCE-7M4");
  withPassword.accessAuthUsername = "admin";
  withPassword.accessAuthPassword = "pw5";
  SavedCamera cleared = sonyAt("10.0.0.7", "ZV-E10");
  cleared.accessAuthUsername = "admin";
  // An empty password counts as none and causes the stored one to be deleted.
  cleared.accessAuthPassword = "";
  SavedCamera noUser = sonyAt("10.0.0.8", "A1");
  // There is no user name here, so the password is written neither to the secure store nor to the
  // list.
  noUser.accessAuthPassword = "ignored";

  runTask(saveSavedCameras({cleared, noUser, withPassword}));
  EXPECT_EQ(keyring.values(), (orvane::testing::InMemorySecureStore::Values{{kPasswordKeyA7, "pw5"}}));
  EXPECT_FALSE(Preferences::instance().containsKey("ridizu_secret_ridizu_sony_access_auth_password:wifi:10.0.0.7"));
  // Without dates the order follows the models A1, ILCE-7M4, ZV-E10, not the ids and not the order
  // passed in.
  EXPECT_EQ(publishedIds(), (std::vector<std::string>{"wifi:10.0.0.8", "wifi:10.0.0.5", "wifi:10.0.0.7"}));
  EXPECT_EQ(storedOnDisk().dump().find("ignored"), std::string::npos);
}

TEST_F(SavedCameraStoreTest, WithoutASecureStoreSavingKeepsThePasswordInMemoryOnly) {
  SavedCamera camera = sonyAt("10.0.0.5", "ILCE-7M4");
  camera.accessAuthUsername = "admin";
  camera.accessAuthPassword = "pw5";
  keyring.store().failWith = SecureKeyStoreError::Kind::unavailable;
  runTask(saveSavedCameras({camera}));
  EXPECT_TRUE(secureStoreUnavailable());
  EXPECT_TRUE(keyring.values().empty());
  // The password stays usable for this session, but nothing on disk could restore it at the next
  // start.
  EXPECT_EQ(savedCameras().value()[0].accessAuthPassword, "pw5");
  EXPECT_EQ(Preferences::instance().keys(), (std::vector<std::string>{"ridizu_saved_cameras"}))
      << "nothing new goes to the fallback";
  EXPECT_EQ(storedOnDisk()[0]["id"], "wifi:10.0.0.5");
}

TEST_F(SavedCameraStoreTest, AddingTheSameBodyAgainReplacesItsEntryKeepingItsIdAndCredentials) {
  SavedCamera old = sonyAt("10.0.0.5", "ILCE-7M4");
  // An id that the host would not produce, so keeping it can be told apart from building it anew.
  old.id = "wifi:first";
  old.accessAuthUsername = "admin";
  old.accessAuthPassword = "pw";
  SavedCamera nikon;
  nikon.id = "ble:AA";
  nikon.model = "Z 6II";
  nikon.brand = CameraBrand::nikon;
  nikon.link = CameraLink::ble;
  nikon.bleRemoteId = "AA";
  runTask(saveSavedCameras({old, nikon}));

  // The link and host match the saved entry, so the new model name is taken while the id, user
  // name and password stay.
  const SavedCamera sony = runTask(rememberDiscoveredCamera(sonyAt("10.0.0.5", "ILCE-7M4 (new name)")));
  EXPECT_EQ(sony.id, "wifi:first");
  EXPECT_EQ(sony.model, "ILCE-7M4 (new name)");
  EXPECT_EQ(sony.accessAuthUsername, "admin");
  EXPECT_EQ(sony.accessAuthPassword, "pw");

  DiscoveredCamera renamedRemote;
  renamedRemote.name = "Z 6II";
  renamedRemote.brand = CameraBrand::nikon;
  renamedRemote.link = CameraLink::ble;
  // The remote id no longer matches, but brand, link and name do; the entry keeps ble:AA as its id
  // and takes BB as its remote id.
  renamedRemote.bleRemoteId = "BB";
  const SavedCamera again = runTask(rememberDiscoveredCamera(savedCameraFromDiscovered(renamedRemote)));
  EXPECT_EQ(again.id, "ble:AA");
  EXPECT_EQ(again.bleRemoteId, "BB");

  SavedCamera otherSony = sonyAt("10.0.0.6", "A1");
  otherSony.accessAuthUsername = "me";
  const SavedCamera added = runTask(rememberDiscoveredCamera(otherSony));
  // A different host and model match no entry, so this camera is added under its own id and
  // inherits no password.
  EXPECT_EQ(added.id, "wifi:10.0.0.6");
  EXPECT_FALSE(added.accessAuthPassword);

  EXPECT_EQ(publishedIds(), (std::vector<std::string>{"wifi:10.0.0.6", "wifi:first", "ble:AA"}));
  // The password is still found because the entry kept its id, which is part of the key.
  EXPECT_EQ(keyring.values().at("ridizu_sony_access_auth_password:wifi:first"), "pw");
  Preferences::reopenForTesting();
  EXPECT_EQ(storedOnDisk().size(), 3u);
}

TEST_F(SavedCameraStoreTest, AConnectionStampsTheEntryAndTakesTheModelTheBodyReports) {
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  SavedCamera first = sonyAt("10.0.0.5", "Sony camera");
  SavedCamera second = sonyAt("10.0.0.6", "A1");
  runTask(saveSavedCameras({first, second}));

  // The body reports a more precise model than the saved entry, which makes the replacement
  // visible.
  auto driver = std::make_shared<testing::ScriptedCameraDriver>("ILCE-7M4", CameraBrand::sony);
  // The connection has to exist before it is recorded, because the reported model is read through
  // the manager.
  runTask(manager.connectWithDriver([driver] { return driver; }, CameraLink::wifi));
  // Taken just before recording, so the stamp can be checked against a lower bound without knowing
  // the exact time.
  const base::DateTime before = base::DateTime::now();
  runTask(recordSuccessfulConnection(manager, first));

  ASSERT_EQ(savedCameras().value().size(), 2u);
  // The stamped entry has to be first: undated, A1 would sort ahead of ILCE-7M4, but a date
  // outranks the model.
  const SavedCamera& stamped = savedCameras().value()[0];
  EXPECT_EQ(stamped.id, "wifi:10.0.0.5");
  EXPECT_EQ(stamped.model, "ILCE-7M4");
  ASSERT_TRUE(stamped.lastConnected);
  EXPECT_FALSE(stamped.lastConnected->isBefore(before));
  EXPECT_FALSE(savedCameras().value()[1].lastConnected);
  // Recording also tells the manager which saved entry the active connection belongs to.
  EXPECT_EQ(manager.activeSavedCameraId(), "wifi:10.0.0.5");
  EXPECT_EQ(storedOnDisk()[0]["model"], "ILCE-7M4");
  runTask(manager.disconnectAllCameras());
}

}  // namespace
}  // namespace orvane::camera
