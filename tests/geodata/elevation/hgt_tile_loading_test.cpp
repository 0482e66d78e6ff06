#include "geodata/elevation/hgt_tile_loading.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "elevation_test_server.h"
#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/preferences.h"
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

std::string gzipOf(const std::string& bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string zipOf(const std::string& entryName, const std::string& bytes) {
  std::string out(bytes.size() + 4096, '\0');
  std::size_t used = 0;
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  archive_write_open_memory(writer, out.data(), out.size(), &used);
  archive_entry* entry = archive_entry_new();
  archive_entry_set_pathname(entry, entryName.c_str());
  archive_entry_set_filetype(entry, AE_IFREG);
  archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
  archive_write_header(writer, entry);
  archive_write_data(writer, bytes.data(), bytes.size());
  archive_entry_free(entry);
  archive_write_close(writer);
  archive_write_free(writer);
  out.resize(used);
  return out;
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
  }
  ~HgtTileLoadingTest() override { clearHgtMemoryCaches(); }

  ElevationTestServer services;
  fs::path folder;
};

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
      {"s01w001.hgt.gz", -1, -1, gzipOf(tileBytes(3601)), 3600},
      {"N10E020.zip", 10, 20, zipOf("N10E020.hgt", tileBytes(1201)), 1200},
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
  services.server.route("GET", "/N46/N46E007.hgt.gz", {.body = gzipOf(tileBytes(3601))});
  const std::shared_ptr<const HgtTile> tile = runTask(loadHgtTile(46, 7));
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->intervals, 3600);
  EXPECT_EQ(tile->samples.back(), -56);
  EXPECT_EQ(fs::file_size(folder / "N46E007.hgt"), kFullTileBytes);
}

TEST_F(HgtTileLoadingTest, AMissingTileIsTriedOnceOnlineAndEachTimeOffline) {
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_EQ(services.server.requestCount("/N46/N46E007.hgt.gz"), 1u) << "a 404 is final";

  services.setOffline(true);
  EXPECT_FALSE(runTask(loadHgtTile(47, 7)));
  writeFile(folder / "N47E007.hgt", tileBytes(1201));
  EXPECT_TRUE(runTask(loadHgtTile(47, 7))) << "an offline miss is not remembered";
  EXPECT_EQ(services.server.requestCount("/N47/N47E007.hgt.gz"), 0u);
}

TEST_F(HgtTileLoadingTest, AFailedDownloadIsTransientAndPausesDownloads) {
  testing::LogCapture log;
  services.server.route("GET", "/N46/N46E007.hgt.gz", {.status = 503});
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_TRUE(log.contains("N46E007.hgt.gz answered 503"));
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_EQ(services.server.requestCount("/N46/N46E007.hgt.gz"), 1u) << "no new download within 20 s";
  writeFile(folder / "N46E007.hgt", tileBytes(1201));
  EXPECT_TRUE(runTask(loadHgtTile(46, 7))) << "the failure was not remembered as a miss";
}

TEST_F(HgtTileLoadingTest, BadDownloadsCountAsAbsent) {
  testing::LogCapture log;
  services.server.route("GET", "/N46/N46E007.hgt.gz", {.body = gzipOf(tileBytes(1201))});
  services.server.route("GET", "/N47/N47E007.hgt.gz", {.body = "<html>not here</html>"});
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_TRUE(log.contains("N46E007.hgt.gz holds only 2884802 bytes"));
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_EQ(services.server.requestCount("/N46/N46E007.hgt.gz"), 1u) << "too small is final";
  EXPECT_FALSE(runTask(loadHgtTile(47, 7)));
  EXPECT_TRUE(log.contains("N47E007.hgt.gz: not gzip data"));
  EXPECT_FALSE(fs::exists(folder / "N46E007.hgt"));
}

TEST_F(HgtTileLoadingTest, ADamagedLocalFileIsReportedAndSkipped) {
  testing::LogCapture log;
  services.setOffline(true);
  writeFile(folder / "N46E007.hgt.gz", "not gzip at all");
  EXPECT_FALSE(runTask(loadHgtTile(46, 7)));
  EXPECT_TRUE(log.contains((folder / "N46E007.hgt.gz").string() + ": not gzip data"));
}

TEST_F(HgtTileLoadingTest, MemoryKeepsAt64MiBOfSamplesDroppingTheOldest) {
  const auto fullTile = [](int latitude) {
    return std::make_shared<const HgtTile>(
        HgtTile{latitude, 7, std::vector<std::int16_t>(3601u * 3601), 3600});
  };
  cacheHgtTile("N01E007", fullTile(1));
  cacheHgtTile("N02E007", nullptr);
  cacheHgtTile("N03E007", fullTile(3));
  EXPECT_TRUE(cachedHgtTile("N01E007"));
  cacheHgtTile("N04E007", fullTile(4));  // 3 x 25.9 MB > 64 MiB
  EXPECT_FALSE(cachedHgtTile("N01E007"));
  EXPECT_TRUE(cachedHgtTile("N02E007")) << "misses cost no budget";
  EXPECT_EQ(*cachedHgtTile("N02E007"), nullptr);
  EXPECT_TRUE(cachedHgtTile("N03E007"));
  EXPECT_TRUE(cachedHgtTile("N04E007"));
}

}  // namespace
}  // namespace orvane::geodata
