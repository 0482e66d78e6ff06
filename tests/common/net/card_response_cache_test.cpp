/*
 * Checks the card cache on disk: how a URL becomes a file name, which kinds get a folder, what
 * text an entry is stored as, and what is refused on writing and reading. Entry tests take a file
 * path from a scoped cache kind, then either write through the cache and look at the raw text, or
 * plant raw text and read it through the cache. The two text helpers go around the cache, so the
 * stored format is tested on its own.
 */
#include "common/net/card_response_cache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/net/card_cache_test_support.h"
#include "support/test_isolation.h"

namespace orvane::common {
namespace {

using base::DateTime;

// Binary mode keeps the byte count exact, which the size limit test needs. The temporary stream
// closes at the end of the statement, so the file is complete for the next read.
void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With a changed hash, entries already on disk would no longer be found under their URL.
TEST(CardCacheFileName, IsTheFnv1aHashOfTheUtf16Units) {
  EXPECT_EQ(cardCacheFileName("abc"), "1a47e90b.json");
  EXPECT_EQ(cardCacheFileName("\xC3\xA9"), "6c0b6c44.json") << "é is one UTF-16 unit, not its two UTF-8 bytes";
  EXPECT_EQ(cardCacheFileName("\xF0\x9F\x9A\x80"), "4b328e38.json") << "a surrogate pair is two units";
}

TEST(CardCacheDirectory, MakesAFolderPerPlainKindOnly) {
  testing::ScopedCardCacheKind scoped;
  const auto folder = cardCacheDirectory(scoped.kind());
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  EXPECT_EQ(folder->parent_path(), testing::testHome() / "cardcache") << "each test has a cache of its own";

  // nullopt selects the shared temporary folder. The test base is put back before the next ASSERT,
  // which could leave the test early and let later tests write into the shared folder.
  useCardCacheBaseForTesting(std::nullopt);
  const auto shared = cardCacheDirectory(scoped.kind());
  useCardCacheBaseForTesting(testing::testHome() / "cardcache");
  ASSERT_TRUE(shared.has_value());
  EXPECT_EQ(shared->parent_path(), std::filesystem::path(QDir::tempPath().toStdString()) / "orvanepro_cardcache");
  // Removed by hand, because the scoped kind's destructor looks under the restored test base.
  std::filesystem::remove_all(*shared);

  for (const std::string kind : {"", ".", "..", "../escape", "a/b", "tides\\x", "weather cal"}) {
    EXPECT_EQ(cardCacheDirectory(kind), std::nullopt) << "'" << kind << "'";
  }
}

TEST(CardCacheEntry, WritesAndReadsBackTheBodyAndTime) {
  testing::ScopedCardCacheKind scoped;
  const auto file = scoped.fileFor("https://services.example.org/kp.json");
  const DateTime fetched = DateTime::fromMillisecondsSinceEpoch(1717243200123);

  ASSERT_TRUE(writeCardCacheEntry(file, {fetched, R"({"kp":[3,4]} and ünïcode)"}));

  EXPECT_EQ(readText(file), R"({"t":1717243200123,"b":"{\"kp\":[3,4]} and ünïcode"})");
  const auto entry = readCardCacheEntry(file);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->fetchedAt, fetched);
  EXPECT_FALSE(entry->fetchedAt.isUtc());
  EXPECT_EQ(entry->body, R"({"kp":[3,4]} and ünïcode)");

  ASSERT_TRUE(writeCardCacheEntry(file, {fetched, "newer"}));
  EXPECT_EQ(readCardCacheEntry(file)->body, "newer");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
      << "no temporary file is left behind";
}

TEST(CardCacheEntry, AnythingButAMapWithIntegerTimeAndTextBodyIsNoEntry) {
  testing::ScopedCardCacheKind scoped;
  const auto file = scoped.fileFor("https://services.example.org/tides");
  EXPECT_EQ(readCardCacheEntry(file), std::nullopt) << "no file";
  // The last two rows are integers but no usable times: the first is 2^64 - 1 and does not fit a
  // signed 64-bit number, the second fits and is still out of range.
  const std::vector<std::string> contents = {
      "",
      "not json",
      R"([1717243200123, "body"])",
      R"({"t": "1717243200123", "b": "body"})",
      R"({"t": 1717243200123.5, "b": "body"})",
      R"({"t": 1717243200123, "b": 42})",
      R"({"b": "body"})",
      R"({"t": 1717243200123})",
      R"({"t": 18446744073709551615, "b": "body"})",
      R"({"t": 9000000000000000000, "b": "body"})",
  };
  for (const auto& content : contents) {
    writeText(file, content);
    EXPECT_EQ(readCardCacheEntry(file), std::nullopt) << content;
  }
}

// A 300 MB body was once kept whole; entries over the limit are neither
// written (nothing is left in the folder) nor read back.
TEST(CardCacheEntry, EntriesOverTheLimitAreNeitherKeptNorRead) {
  testing::ScopedCardCacheKind scoped;
  const auto file = scoped.fileFor("https://services.example.org/huge");
  const DateTime fetched = DateTime::fromMillisecondsSinceEpoch(1717243200123);

  // The body alone fills the limit, so the JSON around it takes the entry over.
  EXPECT_FALSE(writeCardCacheEntry(file, {fetched, std::string(kMaxCardCacheEntryBytes, 'x')}));
  EXPECT_TRUE(std::filesystem::is_empty(file.parent_path())) << "no file, whole or partial, is left behind";

  const std::string small = R"({"t":1717243200123,"b":"kept"})";
  // Spaces after the JSON are legal padding: 30 bytes of entry plus the limit less 30 gives
  // exactly the limit.
  writeText(file, small + std::string(kMaxCardCacheEntryBytes - small.size(), ' '));
  EXPECT_EQ(readCardCacheEntry(file)->body, "kept") << "an entry of exactly the limit";
  writeText(file, small + std::string(kMaxCardCacheEntryBytes + 1 - small.size(), ' '));
  EXPECT_EQ(readCardCacheEntry(file), std::nullopt) << "one byte over the limit";

  writeText(file, R"({"t":1717243200123,"b":"kept","x":)" + std::string(200, '[') + std::string(200, ']') + "}");
  EXPECT_EQ(readCardCacheEntry(file), std::nullopt) << "nested deeper than any reader accepts";
}

TEST(CardCacheEntry, AWriteIntoAMissingFolderFailsAndSaysSo) {
  EXPECT_FALSE(writeCardCacheEntry("/nonexistent-folder/orvane/1.json", {DateTime::now(), "body"}));
}

}  // namespace
}  // namespace orvane::common
