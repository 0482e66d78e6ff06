#include "common/backend/backend_settings.h"

#include <gtest/gtest.h>

#include <QSysInfo>

#include <string>
#include <vector>

#include "common/backend/backend_json.h"
#include "common/backend/backend_request_texts.h"
#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

platform::Preferences& prefs() { return platform::Preferences::instance(); }

std::pair<std::string, std::string> deviceHeader() {
  return {"X-Orvane-Device-Name", deviceNameHeaderValue(QSysInfo::machineHostName().toStdString())};
}

TEST(BackendSettings, NothingIsBuiltIn) {
  EXPECT_EQ(backendBaseUrl(), "");
  EXPECT_EQ(backendAuthHeaders(),
            (platform::HttpHeaders{{"X-Parse-Application-Id", ""}, {"X-Parse-REST-API-Key", ""}, deviceHeader()}));
  EXPECT_FALSE(isBackendFileUrl("https://api.example-backend.io/files/a.png"));
}

TEST(BackendSettings, TheBaseUrlLosesOneTrailingSlash) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"https://api.example-backend.io/parse/", "https://api.example-backend.io/parse"},
      {"https://api.example-backend.io/parse", "https://api.example-backend.io/parse"},
      {"https://api.example-backend.io//", "https://api.example-backend.io/"},
  };
  for (const auto& [endpoint, base] : table) {
    prefs().setString(kBackendEndpointKey, endpoint);
    EXPECT_EQ(backendBaseUrl(), base) << endpoint;
  }
}

TEST(BackendSettings, AuthHeadersComeFromTheSettingsInOrder) {
  prefs().setString(kBackendApplicationIdKey, "appId0123456789012345678901234567890123");
  prefs().setString(kBackendRestKeyKey, "restKey012345678901234567890123456789012");
  EXPECT_EQ(backendAuthHeaders(),
            (platform::HttpHeaders{{"X-Parse-Application-Id", "appId0123456789012345678901234567890123"},
                                   {"X-Parse-REST-API-Key", "restKey012345678901234567890123456789012"},
                                   deviceHeader()}));
}

TEST(BackendSettings, FileUrlsAreHttpsUrlsOfTheBackendsHosts) {
  prefs().setString(kBackendEndpointKey, "https://api.example-backend.io/parse/");
  prefs().setString(kBackendFileHostKey, "Files.Example-CDN.net");
  prefs().setStringList(kBackendFileDomainsKey, {"example-hosting.io", ".backapp.com", ""});
  const std::vector<std::pair<std::string, bool>> table = {
      {"https://api.example-backend.io/parse/files/app/photo.jpg", true},
      {"https://API.Example-Backend.IO/x", true},
      {"http://api.example-backend.io/parse/files/photo.jpg", false},
      {"https://files.example-cdn.net/abc/texture.png", true},
      {"https://parsefiles.example-hosting.io/abc/model.obj", true},
      {"https://example-hosting.io/abc", true},
      {"https://evilexample-hosting.io/abc", false},
      {"https://x.backapp.com/f.png", true},
      {"https://other.example.org/f.png", false},
      {"not a url at all", false},
      {"https:///no-host", false},
      {"", false},
  };
  for (const auto& [url, expected] : table) EXPECT_EQ(isBackendFileUrl(url), expected) << url;
}

TEST(BackendJson, TypedValuesHaveTheBackendsForms) {
  EXPECT_EQ(backendPointer("Model", "m1").dump(), R"({"__type":"Pointer","className":"Model","objectId":"m1"})");
  EXPECT_EQ(userPointer("u7").dump(), R"({"__type":"Pointer","className":"_User","objectId":"u7"})");
  EXPECT_EQ(geoPointJson(27.5, -8.25).dump(), R"({"__type":"GeoPoint","latitude":27.5,"longitude":-8.25})");
  EXPECT_EQ(backendFieldDeletion().dump(), R"({"__op":"Delete"})");
  EXPECT_EQ(backendFileReference(BackendJson::parse(R"({"url":"https://f.example/a.jpg","name":"a.jpg"})")).dump(),
            R"({"__type":"File","name":"a.jpg","url":"https://f.example/a.jpg"})");
  EXPECT_EQ(backendFileReference(BackendJson::parse(R"({"name":"a.jpg","url":null})")).dump(),
            R"({"__type":"File","name":"a.jpg"})");
  EXPECT_EQ(backendFileReference(BackendJson::object()).dump(), R"({"__type":"File","name":null})");
  EXPECT_EQ(backendMillimetres(12.3456), 12346);
  EXPECT_EQ(backendMillimetres(-0.0004), 0);
  EXPECT_EQ(backendMillimetres(-2.5), -2500);
}

}  // namespace
}  // namespace orvane::common
