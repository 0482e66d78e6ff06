/*
 * Runs the deep-sky photo fetch against a local HTTP server and a cache folder under the test
 * home, and checks the returned bytes, the files left on disk and the error raised. The fixture's
 * tests pass fetchDeepSkyPhotoFile a downloader and a folder supplier, and runTask turns the
 * resulting coroutine into a plain value or exception. The server address and timeout are settings
 * shared by the whole process, so the fixture sets them before a fetch and resets them afterwards.
 * The closing test works without the server and looks at the default cache folder and the bundled
 * assets.
 */
#include "planning/eclipse_catalogue/deep_sky_photo_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/net/network_log.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::planning {
namespace {

// Bytes that begin like a WebP picture, as the photo server answers.
const std::string kPhoto = std::string("RIFF\0\0\0\0WEBP", 12) + "photo bytes";

namespace fs = std::filesystem;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// A file that cannot be opened reads as an empty string, just like an empty file, so the tests
// check absence with fs::exists instead.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An ofstream does not create folders, so the parents are made first. The temporary stream closes
// at the end of its statement, which puts the bytes on disk before the next fetch runs.
void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The closure holds its own copy of the path and the coroutine reads it from there, so the closure
// must live until the coroutine has finished. Passing std::nullopt means there is no cache folder.
PhotoCacheFolder folderAt(std::optional<fs::path> folder) {
  return [folder]() -> QCoro::Task<std::optional<fs::path>> { co_return folder; };
}

class DeepSkyPhotoCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.route("GET", "/assets/deep_sky/v1/IC0010.webp", {.body = kPhoto});
    server.route("GET", "/assets/deep_sky/v1/Empty.webp", {.body = ""});
    // Assigning a whole settings object also returns the timeout to its default. The base address
    // ends in a slash here; the address test covers the form without one.
    deepSkyPhotoServerSettings() = {.baseUrl = server.baseUrl() + "/"};
  }
  // The settings outlive the fixture, so without this reset a later test would inherit the address
  // of a stopped server or the 200 ms timeout set below.
  void TearDown() override { deepSkyPhotoServerSettings() = {}; }

  LocalHttpServer server;
  const fs::path folder = orvane::testing::testHome() / "cache" / "deep_sky_photos" / "v1";
};

TEST_F(DeepSkyPhotoCacheTest, ADownloadIsWrittenWholeAndLaterReadFromDisk) {
  EXPECT_EQ(runTask(fetchDeepSkyPhotoFile("IC0010.webp", &downloadPhoto, folderAt(folder))), kPhoto);
  EXPECT_EQ(readFile(folder / "IC0010.webp"), kPhoto);
  EXPECT_FALSE(fs::exists(folder / "IC0010.webp.part"));
  EXPECT_EQ(runTask(fetchDeepSkyPhotoFile("IC0010.webp", &downloadPhoto, folderAt(folder))), kPhoto);
  // The count covers both fetches, so a value of one shows that the second was answered from disk.
  EXPECT_EQ(server.requestCount("/assets/deep_sky/v1/IC0010.webp"), 1u);
}

TEST_F(DeepSkyPhotoCacheTest, APresentCacheFileIsReadWithoutTheNetworkAndAnEmptyOneIsReplaced) {
  writeFile(folder / "M13.webp", "from disk");
  EXPECT_EQ(runTask(fetchDeepSkyPhotoFile("M13.webp", &downloadPhoto, folderAt(folder))), "from disk");
  // No route exists for M13.webp, and the empty request list shows that the server was not even
  // asked.
  EXPECT_TRUE(server.requests().empty());

  // A cache file of zero length counts as missing, so this fetch has to go to the server.
  writeFile(folder / "IC0010.webp", "");
  // A ".part" left by a crash is never read and is overwritten.
  writeFile(folder / "IC0010.webp.part", "half");
  EXPECT_EQ(runTask(fetchDeepSkyPhotoFile("IC0010.webp", &downloadPhoto, folderAt(folder))), kPhoto);
  EXPECT_EQ(readFile(folder / "IC0010.webp"), kPhoto);
  EXPECT_FALSE(fs::exists(folder / "IC0010.webp.part"));
}

TEST_F(DeepSkyPhotoCacheTest, TheAddressIsTheBaseTheAssetPathAndTheFileWithOrWithoutASlash) {
  EXPECT_EQ(deepSkyPhotoAddress("https://photos.example/", "M1.png"), "https://photos.example/assets/deep_sky/v1/M1.png");
  EXPECT_EQ(deepSkyPhotoAddress("https://photos.example/cdn", "M1.png"),
            "https://photos.example/cdn/assets/deep_sky/v1/M1.png");
  deepSkyPhotoServerSettings().baseUrl = server.baseUrl();
  EXPECT_EQ(runTask(fetchDeepSkyPhotoFile("IC0010.webp", &downloadPhoto, folderAt(std::nullopt))), kPhoto);
  // Without a folder nothing is written.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DeepSkyPhotoCacheTest, FailedAnswersFailTheFetchAndWriteNothing) {
  // The server has no route for this name and answers 404, which must reach the caller as a typed
  // error with the full address in its text.
  const auto notFound = orvane::testing::failureOf<platform::HttpError>(
      fetchDeepSkyPhotoFile("Missing.webp", &downloadPhoto, folderAt(folder)));
  ASSERT_TRUE(notFound);
  EXPECT_EQ(notFound->kind(), platform::HttpErrorKind::notFound);
  EXPECT_EQ(std::string(notFound->what()), server.url("/assets/deep_sky/v1/Missing.webp") + ": HTTP 404");
  const auto empty = orvane::testing::failureOf<platform::HttpError>(
      fetchDeepSkyPhotoFile("Empty.webp", &downloadPhoto, folderAt(folder)));
  ASSERT_TRUE(empty);
  // The status alone does not decide success: an empty body fails even with 200.
  EXPECT_EQ(empty->status(), 200);
  EXPECT_FALSE(fs::exists(folder / "Missing.webp"));
  EXPECT_FALSE(fs::exists(folder / "Empty.webp"));
  const auto entries = common::networkLog().networkLogEntriesFor(std::set<std::string>{"deep_sky_photos"});
  // Entries are read from the end because the log may already hold older ones. The last belongs to
  // Empty.webp and the one before it to Missing.webp.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[entries.size() - 2].note, "HTTP 404");
  EXPECT_FALSE(entries.back().ok);

  // The answer comes after 3 s and the limit is 200 ms, so the timeout is reached long before the
  // body.
  server.route("GET", "/assets/deep_sky/v1/Slow.webp", {.body = "late", .delay = std::chrono::seconds(3)});
  deepSkyPhotoServerSettings().timeout = std::chrono::milliseconds(200);
  const auto timedOut = orvane::testing::failureOf<platform::HttpError>(
      fetchDeepSkyPhotoFile("Slow.webp", &downloadPhoto, folderAt(folder)));
  ASSERT_TRUE(timedOut);
  EXPECT_EQ(timedOut->kind(), platform::HttpErrorKind::timeout);
}

// The status is 200 and the body is not empty, so only the content can tell this page from a
// photo.
TEST_F(DeepSkyPhotoCacheTest, AWebPageAnsweredWithStatus200IsRefusedAndNeverCached) {
  server.route("GET", "/assets/deep_sky/v1/Portal.webp",
               {.body = "<!doctype html><html><body>Sign in to the hotel Wi-Fi</body></html>"});
  const auto refused = orvane::testing::failureOf<platform::HttpError>(
      fetchDeepSkyPhotoFile("Portal.webp", &downloadPhoto, folderAt(folder)));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), platform::HttpErrorKind::badData);
  EXPECT_EQ(refused->status(), 200);
  EXPECT_EQ(std::string(refused->what()),
            server.url("/assets/deep_sky/v1/Portal.webp") + ": HTTP 200 answered with something that is not a picture");
  EXPECT_FALSE(fs::exists(folder / "Portal.webp"));
  EXPECT_FALSE(fs::exists(folder / "Portal.webp.part"));
  // Each picture format the photos come in passes.
  const std::vector<std::string> pictures = {std::string("\x89PNG\r\n\x1a\n", 8) + "x", "\xff\xd8\xff\xe0x",
                                             "GIF89a", "GIF87a", kPhoto};
  // Each picture gets its own name, since a cached file from an earlier round would otherwise be
  // returned without a download. The shared .img ending gives no hint of the format.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string name = "P" + std::to_string(i) + ".img";
    server.route("GET", "/assets/deep_sky/v1/" + name, {.body = pictures[i]});
    EXPECT_EQ(runTask(fetchDeepSkyPhotoFile(name, &downloadPhoto, folderAt(folder))), pictures[i]) << i;
  }
}

TEST_F(DeepSkyPhotoCacheTest, AFailedCacheWriteIsLoggedOnceAndStillGivesTheBytes) {
  // The folder's parent is a file, so the folder cannot be made.
  writeFile(orvane::testing::testHome() / "blocked", "a file");
  const orvane::testing::LogCapture log;
  EXPECT_EQ(runTask(fetchDeepSkyPhotoFile("IC0010.webp", &downloadPhoto, folderAt(orvane::testing::testHome() / "blocked" / "v1"))),
            kPhoto);
  int lines = 0;
  // Only the start of the line is compared, because the rest is the reason for the failure and may
  // differ between systems.
  for (const auto& line : log.lines()) lines += line.starts_with("Deep-sky photo cache write failed for IC0010.webp: ") ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

TEST_F(DeepSkyPhotoCacheTest, NoFolderNameOrNoServerAddressFailsTheFetch) {
  // The co_return after the throw is not reached, but it makes this lambda a coroutine, so the
  // exception travels inside the task and surfaces when the task is awaited.
  PhotoCacheFolder failing = []() -> QCoro::Task<std::optional<fs::path>> {
    throw std::runtime_error("no support folder");
    co_return std::nullopt;
  };
  EXPECT_THROW(runTask(fetchDeepSkyPhotoFile("IC0010.webp", &downloadPhoto, failing)), std::runtime_error);
  deepSkyPhotoServerSettings().baseUrl.clear();
  try {
    runTask(fetchDeepSkyPhotoFile("IC0010.webp", &downloadPhoto, folderAt(folder)));
    // ADD_FAILURE records the failure without throwing, so the catch below does not swallow it.
    ADD_FAILURE() << "fetched without a server";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "deep-sky photo IC0010.webp: no photo server address is set");
  }
  // Covers both failures above: neither the failing folder lookup nor the missing address led to a
  // request.
  EXPECT_TRUE(server.requests().empty());
}

TEST(DeepSkyPhotoSources, TheCacheFolderLiesInTheSupportFolderAndAssetsReadFromResources) {
  const auto cacheFolder = runTask(photoCacheFolder());
  ASSERT_TRUE(cacheFolder);
  EXPECT_EQ(cacheFolder->filename(), "v1");
  EXPECT_EQ(cacheFolder->parent_path().filename(), "deep_sky_photos");
  // Asking for the folder must not create it.
  EXPECT_FALSE(fs::exists(*cacheFolder));
  EXPECT_FALSE(runTask(readPhotoAsset("packages/orvane_cards/assets/deep_sky/images/deep_sky_images.json")).empty());
  try {
    runTask(readPhotoAsset("packages/orvane_cards/assets/deep_sky/images/M32.png"));
    ADD_FAILURE() << "read a missing asset";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("deep-sky photo asset packages/orvane_cards/assets/deep_sky/images/M32.png: "));
  }
}

}  // namespace
}  // namespace orvane::planning
