/*
 * Checks how a device describes itself: an installation id made on first request and kept in the
 * preferences, a display name cleaned up from the host name, and a hardware id that is empty here.
 * Preferences is shared by the whole process, so the tests of the stored id first remove or
 * overwrite its key instead of relying on what another test left.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/device_identity.h"

namespace orvane::user_data {
namespace {

using platform::Preferences;

TEST(DeviceIdentity, TheInstallationIdIsMadeOnceWithThePrefix) {
  Preferences::instance().remove(kInstallationIdKey);
  AccountService service;
  service.setSettings({.sessionScope = "orvane_pro_app", .installationIdPrefix = "orvaneearth"});

  const std::string id = service.installationId();
  // Nine bytes in Base64 give exactly 12 characters, so the length is fixed at prefix, hyphen and
  // 12. The prefix with its hyphen happens to have 12 characters too, which is the offset used
  // below.
  ASSERT_EQ(id.size(), std::string("orvaneearth-").size() + 12) << id;
  EXPECT_EQ(id.rfind("orvaneearth-", 0), 0u) << id;
  EXPECT_EQ(id.substr(12).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos)
      << id;
  EXPECT_EQ(Preferences::instance().getString(kInstallationIdKey), id);
  EXPECT_EQ(service.installationId(), id);

  // Another installation draws another code.
  Preferences::instance().remove(kInstallationIdKey);
  EXPECT_NE(service.installationId(), id);
}

TEST(DeviceIdentity, AnEmptyStoredIdIsReplaced) {
  Preferences::instance().setString(kInstallationIdKey, "");
  const std::string id = installationId("orvane");
  EXPECT_EQ(id.size(), std::string("orvane-").size() + 12);
  EXPECT_EQ(Preferences::instance().getString(kInstallationIdKey), id);
}

TEST(DeviceIdentity, TheCodeIsUrlSafeBase64WithoutPadding) {
  EXPECT_EQ(installationIdCode({0, 0, 0, 0, 0, 0, 0, 0, 0}), "AAAAAAAAAAAA");
  // 0xFB 0xFF 0xBF splits into the six-bit values 62, 63, 62, 63, which the URL-safe alphabet
  // writes as "-_-_" instead of "+/+/". The last three bytes give 0, 1, 2, 3, hence "ABCD".
  EXPECT_EQ(installationIdCode({0xFB, 0xFF, 0xBF, 0xFB, 0xFF, 0xBF, 0x00, 0x10, 0x83}), "-_-_-_-_ABCD");
}

TEST(DeviceIdentity, TheDisplayNameComesFromAUsableHostName) {
  struct Case {
    const char* host;
    const char* name;
  };
  // Placeholder names such as "LOCALHOST" are recognised in any case and after trimming, and give
  // an empty name. Inner runs of blanks and tabs shrink to one blank.
  for (const Case& c : {Case{"", ""}, Case{"   ", ""}, Case{"LOCALHOST", ""}, Case{" Unknown ", ""},
                        Case{"Ann\t  Studio", "Ann Studio"}, Case{" mac-mini.local ", "mac-mini.local"},
                        Case{"Jörg’s Mac", "Jörg’s Mac"}}) {
    EXPECT_EQ(displayNameFromHostName(c.host), c.name) << c.host;
  }
}

TEST(DeviceIdentity, ThisComputerHasNoHardwareId) {
  AccountService service;
  EXPECT_EQ(service.hardwareId(), "");
  EXPECT_EQ(kDevicePlatformName, "macos");
}

}  // namespace
}  // namespace orvane::user_data
