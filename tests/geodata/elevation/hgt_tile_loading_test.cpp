#include "geodata/elevation/hgt_tile_loading.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "elevation_test_server.h"
#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/app_directories.h"
#include "platform/core/preferences.h"
#include "support/gzip_writer.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::geodata {
namespace {

using testing::runTask;
namespace fs = std::filesystem;

constexpr std::uint64_t kFullTileBytes = 3601ull * 3601 * 2;
constexpr std::uint64_t kSmallTileBytes = 1201ull * 1201 * 2;

// A tile of `side` samples whose first sample is 1234 and last -56.
std::string tileBytes(int side) {
  std::string bytes(std::size_t(side) * side * 2, '\0');
  bytes[0] = '\x04';
  bytes[1] = '\xd2';
  bytes[bytes.size() - 2] = '\xff';
  bytes[bytes.size() - 1] = '\xc8';
  return bytes;
}

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& files) {
  std::size_t total = 4096;
  for (const auto& file : files) total += file.second.size() + 512;
  std::string out(total, '\0');
  std::size_t used = 0;
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  archive_write_open_memory(writer, out.data(), out.size(), &used);
  for (const auto& [entryName, bytes] : files) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, entryName.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    archive_write_header(writer, entry);
    archive_write_data(writer, bytes.data(), bytes.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
  out.resize(used);
  return out;
}

// A tar archive holding `bytes` as its first entry, written from the tar
// header layout (name at 0, octal size at 124, checksum at 148).
std::string tarOf(const std::string& name, const std::string& bytes) {
  std::string header(512, '\0');
  header.replace(0, name.size(), name);
  char size[12];
  std::snprintf(size, sizeof size, "%011llo", static_cast<unsigned long long>(bytes.size()));
  header.replace(124, 11, size);
  header.replace(148, 8, "        ");
  unsigned sum = 0;
  for (const char c : header) sum += static_cast<unsigned char>(c);
  char checksum[8];
  std::snprintf(checksum, sizeof checksum, "%06o", sum);
  header.replace(148, 7, checksum, 7);
  std::string archive = header + bytes;
  archive.resize((archive.size() + 511) / 512 * 512 + 1024, '\0');
  return archive;
}

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of that length without writing its bytes.
void sizedFile(const fs::path& file, std::uint64_t length) {
  std::ofstream{file};
  fs::resize_file(file, length);
}

class HgtTileLoadingTest : public ::testing::Test {
 protected:
  HgtTileLoadingTest() {
    clearHgtMemoryCaches();
    platform::Preferences::instance().setString(kHgtTileBaseUrlKey, services.server.baseUrl());
    folder = *hgtTileFolder();
    services.server.route("GET", "/API/index.php", [this](const testing::RecordedRequest& request) {
      const std::string prefix = "api=getHTFD&fname=";
      const std::string name = request.query.rfind(prefix, 0) == 0 ? request.query.substr(prefix.size()) : "";
      const auto found = answers.find(name);
      return found != answers.end() ? found->second : testing::LocalHttpServer::Response{.status = 404};
    });
  }
  ~HgtTileLoadingTest() override { clearHgtMemoryCaches(); }

  std::size_t requestsFor(const std::string& name) const {
    std::size_t count = 0;
    for (const auto& request : services.server.requests()) count += request.query == "api=getHTFD&fname=" + name;
    return count;
  }

  ElevationTestServer services;
  fs::path folder;
  std::map<std::string, testing::LocalHttpServer::Response> answers;
};

TEST_F(HgtTileLoadingTest, FoldersAreTheDocumentsHgtFolderThenTheOldOne) {
  EXPECT_EQ(folder, platform::documentsDirectory() / "hgt");
  EXPECT_EQ(hgtTileFolders(), std::vector<fs::path>{folder});
  const fs::path old = platform::supportDirectory() / "user_data" / "elevation" / "srtm90";
  fs::create_directories(old);
  EXPECT_EQ(hgtTileFolders(), (std::vector<fs::path>{folder, old}));
  writeFile(old / "N12E034.hgt", tileBytes(1201));
  EXPECT_TRUE(runTask(hasElevationTile(12, 34))) << "the old folder is searched too";
  EXPECT_FALSE(runTask(hasElevationTile(12, 35)));
  EXPECT_TRUE(services.server.requests().empty()) << "the availability test never downloads";
}

TEST_F(HgtTileLoadingTest, FolderListingTakesTileFilesByNameAndSize) {
  const fs::path dropped = testing::testHome() / "dem";
  fs::create_directories(dropped / "N43E007.hgt");
  sizedFile(dropped / "n46e007.hgt", kFullTileBytes);
  sizedFile(dropped / "n45e007.hgt", 1000);
  sizedFile(dropped / "N44E007.hgt.zip", 1000);
  sizedFile(dropped / "readme.gz", 1000);
  sizedFile(dropped / "S01W001.HGT.GZ", 10);
  const auto listing = runTask(scanHgtFolder(dropped));
  EXPECT_EQ(listing, (std::map<std::string, fs::path>{{"N46E007", dropped / "n46e007.hgt"},
                                                      {"N44E007", dropped / "N44E007.hgt.zip"},
                                                      {"S01W001", dropped / "S01W001.HGT.GZ"}}));

  // Reused for 15 s: a file added meanwhile is not seen until the listing is redone.
  sizedFile(dropped / "N40E007.hgt", kSmallTileBytes);
  EXPECT_EQ(runTask(scanHgtFolder(dropped)).size(), 3u);
  EXPECT_EQ(runTask(scanHgtFolder(dropped)).size(), 3u) << "the kept listing survives being answered";
  clearHgtFolderListings();
  EXPECT_EQ(runTask(scanHgtFolder(dropped)).size(), 4u);

  EXPECT_TRUE(runTask(scanHgtFolder(testing::testHome() / "absent")).empty());
}

TEST_F(HgtTileLoadingTest, LoadsLocalFilesPlainGzipAndZip) {
  const struct {
    const char* file;
    int latitude, longitude;
    std::string bytes;
    int intervals;
  } cases[] = {
      {"N46E007.hgt", 46, 7, tileBytes(1201), 1200},
      {"N47E007.hgt", 47, 7, tileBytes(1201) + "trailing bytes", 1200},
      {"s01w001.hgt.gz", -1, -1, testing::gzipOf(tileBytes(3601)), 3600},
      {"N10E020.zip", 10, 20, zipOf({{"N10E020.hgt", tileBytes(1201)}}), 1200},
      // The largest entry is the tile, whatever its name.
      {"n45e007.hgt.zip", 45, 7, zipOf({{"readme.txt", "about"}, {"data.bin", tileBytes(1201)}, {"x", "y"}}), 1200},
  };
  for (const auto& c : cases) {
    writeFile(folder / c.file, c.bytes);
    clearHgtFolderListings();  // the folder changed within the listing's 15 s
    const std::shared_ptr<const HgtTile> tile = runTask(loadHgtTile(c.latitude, c.longitude));
    ASSERT_TRUE(tile) << c.file;
    EXPECT_EQ(tile->latitude, c.latitude);
    EXPECT_EQ(tile->longitude, c.longitude);
    EXPECT_EQ(tile->intervals, c.intervals) << c.file;
    EXPECT_EQ(tile->samples.front(), 1234) << c.file;
    EXPECT_EQ(tile->samples.back(), -56) << c.file;
    fs::remove(folder / c.file);
    EXPECT_EQ(runTask(loadHgtTile(c.latitude, c.longitude)), tile) << "answered from memory";
  }
  EXPECT_TRUE(services.server.requests().empty());
}

TEST_F(HgtTileLoadingTest, DownloadsAMissingTileAndKeepsIt) {
  answers["N46E007"] = {.body = testing::gzipOf(tarOf("N46E007.hgt", tileBytes(1201)))};
  const std::shared_ptr<const HgtTile> tile = runTask(loadHgtTile(46, 7));
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->intervals, 1200);
  EXPECT_EQ(tile->samples.back(), -56);
  EXPECT_EQ(fs::file_size(folder / "N46E007.hgt"), kSmallTileBytes);
  EXPECT_EQ(requestsFor("N46E007"), 1u);
  EXPECT_EQ(services.server.requests().front().path, "/API/index.php");
}

TEST_F(HgtTileLoadingTest, A200ThatIsNoTileIsFinal) {
  testing::LogCapture log;
  answers["N46E007"] = {.body = "<html>not here</html>"};
  answers["N47E007"] = {.body = testing::gzipOf(tarOf("N47E007.hgt", std::string(1000, 'x')))};
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
    EXPECT_FALSE(runTask(loadHgtTile(47, 7)));
  }
  EXPECT_EQ(requestsFor("N46E007"), 1u) << "a body that is not gzip is remembered as missing";
  EXPECT_EQ(requestsFor("N47E007"), 1u) << "a short payload is remembered as missing";
  EXPECT_TRUE(log.contains("the answer is not gzip data"));
  EXPECT_FALSE(fs::exists(folder / "N47E007.hgt"));
}

TEST_F(HgtTileLoadingTest, AMissOfflineIsNotRemembered) {
  services.setOffline(true);
  EXPECT_FALSE(runTask(loadHgtTile(47, 7)));
  writeFile(folder / "N47E007.hgt", tileBytes(1201));
  EXPECT_TRUE(runTask(loadHgtTile(47, 7))) << "an offline miss is not remembered";
  EXPECT_TRUE(services.server.requests().empty());
}

TEST_F(HgtTileLoadingTest, AFailedDownloadIsTransientAndPausesDownloads) {
  testing::LogCapture log;
  answers["N46E007"] = {.status = 503};
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_TRUE(log.contains("fname=N46E007 answered 503"));
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_FALSE(runTask(loadHgtTile(45, 7)));
  EXPECT_EQ(services.server.requests().size(), 1u) << "no new download within 20 s";
  writeFile(folder / "N46E007.hgt", tileBytes(1201));
  EXPECT_TRUE(runTask(loadHgtTile(46, 7))) << "the failure was not remembered as a miss";
}

TEST_F(HgtTileLoadingTest, ADamagedPackedFileIsReportedAndDownloadedInstead) {
  testing::LogCapture log;
  writeFile(folder / "N46E007.hgt.gz", "\x1f\x8b not gzip at all");
  answers["N46E007"] = {.body = testing::gzipOf(tarOf("N46E007.hgt", tileBytes(1201)))};
  EXPECT_TRUE(runTask(loadHgtTile(46, 7)));
  EXPECT_TRUE(log.contains((folder / "N46E007.hgt.gz").string()));
  EXPECT_EQ(requestsFor("N46E007"), 1u);
}

TEST_F(HgtTileLoadingTest, ABoxLoadsEveryCellItTouches) {
  for (const char* name : {"N45E006", "N45E007", "N46E006"}) writeFile(folder / (std::string(name) + ".hgt"), tileBytes(1201));
  services.setOffline(true);
  std::vector<std::pair<int, int>> progress;
  const HgtTileStore store =
      runTask(downloadElevationCells(46.2, 7.1, 45.5, 6.9, [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_EQ(store.tiles.size(), 4u);
  EXPECT_TRUE(store.tiles.at("N45E006") && store.tiles.at("N45E007") && store.tiles.at("N46E006"));
  EXPECT_FALSE(store.tiles.at("N46E007"));
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
  EXPECT_DOUBLE_EQ(*hgtElevationAt(store, 46.0 + 1.0 / 1200, 6.0), 0.0);
  EXPECT_NEAR(*hgtElevationAt(store, 46.0, 7.0 - 1e-12), -56.0, 1e-6) << "the south-east corner sample";
  EXPECT_FALSE(hgtElevationAt(store, 46.5, 7.05));
}

TEST_F(HgtTileLoadingTest, OldTilesMoveToTheHgtFolder) {
  const fs::path old = platform::supportDirectory() / "user_data" / "elevation" / "srtm90";
  fs::create_directories(old);
  writeFile(old / "N01E001.hgt", "old one");
  writeFile(old / "N02E002.hgt.gz", "old two");
  writeFile(folder / "N02E002.hgt.gz", "kept");
  runTask(migrateHgtTiles());
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(fs::file_size(folder / "N01E001.hgt"), 7u);
  EXPECT_EQ(fs::file_size(folder / "N02E002.hgt.gz"), 4u) << "a file already there wins";
  runTask(migrateHgtTiles());  // nothing left to move
}

TEST_F(HgtTileLoadingTest, MemoryKeepsAt64MiBOfSamplesDroppingTheOldest) {
  const auto fullTile = [](int latitude) {
    return std::make_shared<const HgtTile>(
        HgtTile{latitude, 7, std::vector<std::int16_t>(3601u * 3601), 3600});
  };
  rememberHgtTile("N01E007", fullTile(1));
  rememberHgtTile("N02E007", nullptr);
  rememberHgtTile("N03E007", fullTile(3));
  EXPECT_TRUE(cachedHgtTile("N01E007"));
  rememberHgtTile("N04E007", fullTile(4));  // 3 x 25.9 MB > 64 MiB
  EXPECT_FALSE(cachedHgtTile("N01E007"));
  EXPECT_TRUE(cachedHgtTile("N02E007")) << "misses cost no budget";
  EXPECT_EQ(*cachedHgtTile("N02E007"), nullptr);
  EXPECT_TRUE(cachedHgtTile("N03E007"));
  EXPECT_TRUE(cachedHgtTile("N04E007"));
}

}  // namespace
}  // namespace orvane::geodata
