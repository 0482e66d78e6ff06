#include "common/backend/backend_file_download.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using testing_support::BackendFixture;
using testing_support::kFileHost;

// The backend on the local server serves its own files; the settings also
// name a file host and a hosting domain.
class BackendFileDownloadTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    platform::Preferences::instance().setStringList(kBackendFileDomainsKey, {"example-hosting.io"});
  }
  void TearDown() override {
    platform::Preferences::instance().setStringList(kBackendFileDomainsKey, {});
    BackendFixture::TearDown();
  }

  testing::LocalHttpServer elsewhere;  // a second server on the same machine, not the backend
};

TEST_F(BackendFileDownloadTest, OnlyTheBackendsOwnFileHostsMayBeDownloaded) {
  const std::string port = std::to_string(QUrl(QString::fromStdString(server.baseUrl())).port());
  const std::vector<std::pair<std::string, bool>> table = {
      {server.url("/parse/files/app/grid.json"), true},
      {server.url("/other/path.json?v=2"), true},
      {"https://" + std::string(kFileHost) + "/app/grid.json", true},
      {"https://parsefiles.example-hosting.io/app/grid.json", true},
      {"ftp://" + std::string(kFileHost) + "/app/grid.json", false},
      {elsewhere.url("/parse/files/app/grid.json"), false},
      {"http://localhost:" + port + "/parse/files/app/grid.json", false},
      {"https://evilexample-hosting.io/grid.json", false},
      {"https://cdn.example.org/grid.json", false},
      {"not an address", false},
      {"", false},
  };
  for (const auto& [url, expected] : table) EXPECT_EQ(isBackendFileDownloadUrl(url), expected) << url;

  // A backend whose files come from another address of its own.
  const std::string filesAt = elsewhere.baseUrl().substr(std::string("http://").size());
  platform::Preferences::instance().setString(kBackendFileHostKey, filesAt);
  EXPECT_TRUE(isBackendFileDownloadUrl(elsewhere.url("/parse/files/app/grid.json")));
  EXPECT_FALSE(isBackendFileDownloadUrl("ftp://" + filesAt + "/parse/files/app/grid.json")) << "another scheme";
  EXPECT_FALSE(isBackendFileDownloadUrl("http://127.0.0.1/parse/files/app/grid.json")) << "another port";
}

TEST_F(BackendFileDownloadTest, AFileOfTheBackendIsFetchedWithoutItsKeys) {
  server.route("GET", "/parse/files/app/grid.json", {.body = R"({"grid":[1,2]})"});
  const platform::HttpResponse response = testing::runTask(
      downloadBackendFile({}, server.url("/parse/files/app/grid.json"), std::chrono::seconds(10)));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, R"({"grid":[1,2]})");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(server.requests().front().header("X-Parse-Application-Id"));
  EXPECT_FALSE(server.requests().front().header("X-Parse-REST-API-Key"));
}

TEST_F(BackendFileDownloadTest, AnotherHostIsRefusedBeforeAnyRequestAndLoggedWithoutItsQuery) {
  testing::LogCapture log;
  const auto error = testing::failureOf<BackendFileHostError>(
      downloadBackendFile({}, elsewhere.url("/files/grid.json?key=s3cret#part"), std::chrono::seconds(10)));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->address(), elsewhere.url("/files/grid.json"));
  EXPECT_TRUE(elsewhere.requests().empty());
  EXPECT_TRUE(log.contains(elsewhere.url("/files/grid.json")));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

}  // namespace
}  // namespace orvane::common
