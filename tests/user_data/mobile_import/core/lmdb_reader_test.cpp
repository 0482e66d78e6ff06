/*
 * Checks the reader of LMDB files used for the mobile import: which files it opens, how it walks
 * and seeks in the page tree, where an entity's range of keys ends, and which error each kind of
 * damage gives. Databases come either from fixture files or from SyntheticDatabase, which builds
 * pages in memory so that single bytes can be altered. The helpers turn a MobileDataFormatError
 * into its text, with an empty text for success, so most tests compare one string. A reader needs
 * an opened file first and is closed after use.
 */
#include "user_data/mobile_import/core/lmdb_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user_data/mobile_import/core/mobile_data_format_error.h"
#include "user_data/mobile_import/core/mobile_record.h"
#include "user_data/mobile_import/core/mobile_fixtures.h"
#include "user_data/mobile_import/core/synthetic_database.h"

namespace orvane::user_data {
namespace {

using testing::mobileFixture;
using testing::SyntheticDatabase;
using testing::TempFolder;

// The text openLmdbReader fails with, or "" when it opens.
std::string openingError(const std::filesystem::path& path) {
  // Only format errors become text; any other exception, such as one from the file system, goes
  // through to the test.
  try {
    LmdbReader reader = openLmdbReader(openLmdbFile(path));
    closeLmdbReader(reader);
    return "";
  } catch (const MobileDataFormatError& error) {
    return error.what();
  }
}

std::string openingError(const std::string& bytes) {
  TempFolder folder;
  const auto path = folder.path() / "data.mdb";
  // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
  // before the file is opened for reading.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return openingError(path);
}

std::string androidMarkerKey(std::uint32_t id) {
  std::string key = lmdbEntityKey(6);
  // Only the last of the key's eight bytes is set, so ids stay distinct from 0 to 255; a larger id
  // would lose its upper bits.
  key[7] = static_cast<char>(id);
  return key;
}

std::vector<std::string> allKeys(const LmdbReader& reader) {
  std::vector<std::string> keys;
  // The empty string sorts before every other key, so this seek lands on the first entry, and an
  // empty tree gives no cursor at all.
  auto cursor = lmdbSeek(reader, std::string());
  if (!cursor) return keys;
  // The cursor already stands on an entry, which has to be taken before the first step.
  do {
    keys.push_back(lmdbCurrentEntry(reader, *cursor, false)->key);
  } while (lmdbNext(reader, *cursor));
  return keys;
}

TEST(LmdbReaderOpening, RefusesFilesThatAreNoDatabaseWithTheirOwnTexts) {
  // 151 bytes is one short of the smallest size let through; the 152-byte file below gets as far
  // as the page size check.
  EXPECT_EQ(openingError(std::string(151, '\0')), "file is too small to be a database");
  SyntheticDatabase noMagic(4096, 1);
  // The arguments are meta page, root page, transaction and magic number. Root -1 stands for an
  // empty tree.
  noMagic.setMeta(0, -1, 1, 0x12345678);
  EXPECT_EQ(openingError(noMagic.bytes()), "not an ObjectBox/LMDB database");
  // The page size may not exceed the file: 152 bytes cannot hold a 4096-byte page.
  SyntheticDatabase tiny(4096, 1);
  tiny.setMeta(0, -1, 1);
  EXPECT_EQ(openingError(tiny.bytes().substr(0, 152)), "implausible page size 4096");
}

TEST(LmdbReaderOpening, AcceptsPageSizesFrom512To1048576) {
  struct Case {
    std::uint32_t pageSize;
    bool accepted;
  };
  // Both limits are themselves accepted, and one byte beyond either is refused.
  for (const Case& c : {Case{511, false}, Case{512, true}, Case{1048576, true}, Case{1048577, false}}) {
    SyntheticDatabase database(c.pageSize, 2);
    database.setMeta(0, -1, 1);
    database.setMeta(1, -1, 0);
    // An accepted size goes on to the empty tree.
    EXPECT_EQ(openingError(database.bytes()),
              c.accepted ? "no plans or markers in this database" : "implausible page size " + std::to_string(c.pageSize))
        << c.pageSize;
  }
}

TEST(LmdbReaderOpening, TakesTheRootOfTheMetaPageWithTheHigherTransaction) {
  // Page 2 holds an Android marker's key, page 3 an iOS marker's.
  struct Case {
    std::int64_t transaction0;
    std::int64_t transaction1;
    std::string platform;
  };
  // The higher transaction wins whichever page it is on. At 5 and 5 meta page 0 is kept, so the
  // answer is android.
  for (const Case& c : {Case{7, 3, "android"}, Case{3, 7, "ios"}, Case{5, 5, "android"}}) {
    SyntheticDatabase database;
    const auto android = database.addLeaf({{androidMarkerKey(1), "value"}});
    const auto ios = database.addLeaf({{lmdbEntityKey(15), "value"}});
    database.setMeta(0, android, c.transaction0);
    database.setMeta(1, ios, c.transaction1);
    TempFolder folder;
    database.write(folder.path() / "data.mdb");
    LmdbReader reader = openLmdbReader(openLmdbFile(folder.path() / "data.mdb"));
    // The platform is found from the keys under the chosen root, which makes it show which meta
    // page was used.
    EXPECT_EQ(reader.layout()->platform, c.platform) << c.transaction0 << " " << c.transaction1;
    closeLmdbReader(reader);
  }
}

TEST(LmdbReaderOpening, ReadsMetaPageOneOnlyWhenTheFileHoldsAllOfIt) {
  // Meta 1 names a root past the end; it counts only once the file holds it.
  SyntheticDatabase database;
  database.setMeta(0, -1, 1);
  database.setMeta(1, 9, 5);
  // Two pages of 4096 bytes are 8192, so 8191 leaves meta page 1 a byte short and meta 0 with its
  // empty tree is used. In the whole file transaction 5 beats 1, and root 9 is followed.
  EXPECT_EQ(openingError(database.bytes().substr(0, 8191)), "no plans or markers in this database");
  EXPECT_EQ(openingError(database.bytes()), "page 9 lies beyond the end of the file");
  // Meta 0 with a negative transaction id, meta 1 without the magic number.
  SyntheticDatabase neither;
  neither.setMeta(0, -1, -1);
  // Meta 0 has the right magic number, so the file passes as a database; the failure comes later,
  // when neither page turns out usable.
  neither.setMeta(1, -1, 9, 0);
  EXPECT_EQ(openingError(neither.bytes()), "no readable meta page");
}

TEST(LmdbReaderOpening, AnEmptyTreeHoldsNoPlansOrMarkers) {
  EXPECT_EQ(openingError(mobileFixture("empty/data.mdb")), "no plans or markers in this database");
  SyntheticDatabase database;
  database.setMeta(0, -1, 1);
  TempFolder folder;
  database.write(folder.path() / "data.mdb");
  LmdbFile file = openLmdbFile(folder.path() / "data.mdb");
  // Built by hand with root -1, because openLmdbReader refuses an empty tree and would not let the
  // seek and the range be tried on one.
  LmdbReader reader(std::make_shared<LmdbFile>(std::move(file)), 4096, -1, std::nullopt);
  EXPECT_FALSE(lmdbSeek(reader, std::string()).has_value());
  EXPECT_FALSE(lmdbEntityEntries(reader, 6, true).next().has_value());
}

TEST(LmdbReaderOpening, AMissingFileFailsWithTheFileSystemError) {
  // A missing file is not a damaged one, so it keeps the file system's own exception type.
  EXPECT_THROW((void)openLmdbFile(mobileFixture("nothing/data.mdb")), std::filesystem::filesystem_error);
}

TEST(LmdbReaderWalk, VisitsEveryKeyInOrderAndSeeksOnIntoTheNextLeaf) {
  LmdbReader reader = openLmdbReader(openLmdbFile(mobileFixture("bulk/data.mdb")));
  const std::vector<std::string> keys = allKeys(reader);
  ASSERT_EQ(keys.size(), 3u + 250u + 1234u);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    // Strictly below zero, so a key visited twice would fail here as well as one out of order.
    ASSERT_LT(compareLmdbKeys(keys[i], keys[i + 1]), 0) << i;
    // A key just above key i lands after the last key of a leaf at a leaf's end.
    const auto cursor = lmdbSeek(reader, keys[i] + std::string(1, '\0'));
    ASSERT_TRUE(cursor.has_value()) << i;
    // Key i with a zero byte added is the smallest key above key i, so nothing can lie between the
    // two and the seek has to give key i + 1.
    EXPECT_EQ(lmdbCurrentEntry(reader, *cursor, false)->key, keys[i + 1]) << i;
  }
  // Above the last key there is no entry, and the seek answers with no cursor.
  EXPECT_FALSE(lmdbSeek(reader, keys.back() + std::string(1, '\0')).has_value());
  closeLmdbReader(reader);
}

TEST(LmdbReaderWalk, PassesOverAnEmptyLeaf) {
  SyntheticDatabase database;
  const auto first = database.addLeaf({{androidMarkerKey(1), "one"}});
  const auto empty = database.addLeaf({});
  const auto last = database.addLeaf({{androidMarkerKey(3), "three"}});
  // Each key is the lower bound of the child at the same place; the leftmost child has an empty
  // one, as it takes everything below the second key.
  const auto root = database.addBranch({"", androidMarkerKey(2), androidMarkerKey(3)}, {first, empty, last});
  database.setMeta(0, root, 1);
  TempFolder folder;
  database.write(folder.path() / "data.mdb");
  LmdbReader reader = openLmdbReader(openLmdbFile(folder.path() / "data.mdb"));
  EXPECT_EQ(allKeys(reader), (std::vector<std::string>{androidMarkerKey(1), androidMarkerKey(3)}));
  // Key 2 leads down into the empty leaf, so the seek has to move on to the next leaf and finds
  // key 3.
  const auto cursor = lmdbSeek(reader, androidMarkerKey(2));
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(lmdbCurrentEntry(reader, *cursor, true)->value, "three");
  closeLmdbReader(reader);
}

TEST(LmdbReaderWalk, KeyOrderIsUnsignedBytesThenLength) {
  // With signed bytes 0xFF would count as -1 and sort before 0x01.
  EXPECT_LT(compareLmdbKeys("\x01", "\xFF"), 0);
  EXPECT_LT(compareLmdbKeys("ab", "abc"), 0);
  // Length decides only when one key is the start of the other: b is shorter than abc but still
  // comes after it.
  EXPECT_GT(compareLmdbKeys("b", "abc"), 0);
  EXPECT_EQ(compareLmdbKeys("abc", "abc"), 0);
}

TEST(LmdbEntityRange, EndsAtAnotherKeyShapeAndIgnoresTheLowBitsOfTheEntity) {
  LmdbReader reader = openLmdbReader(openLmdbFile(mobileFixture("edges/data.mdb")));
  // Entity 6: keys 1, 2 (low bits 01) and 3 (low bits 11, value on overflow
  // pages), then a 9-byte key ends the range before key 5.
  auto markers = lmdbEntityEntries(reader, 6, true);
  std::vector<std::size_t> sizes;
  while (auto entry = markers.next()) sizes.push_back(entry->value->size());
  // Three and not four: the range stops at the foreign key and does not skip it to reach key 5.
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_GT(sizes[2], 10000u);
  // Entity 7: three keys, then a key starting 0x19; of its values one of 7
  // bytes and one whose root offset points outside it are no records.
  int keys = 0;
  auto other = lmdbEntityEntries(reader, 7, false);
  while (other.next()) ++keys;
  // The plain range counts keys whatever their values hold, so the two unusable values are still
  // among the three.
  EXPECT_EQ(keys, 3);
  MobileEntityLayout layout{7, {}};
  auto records = mobileEntityRecords(reader, layout);
  int count = 0;
  while (records.next()) ++count;
  // The record walk passes over values that are no records without an error, which leaves one of
  // the three.
  EXPECT_EQ(count, 1);
  closeLmdbReader(reader);
}

// Walks every marker record; the text of the MobileDataFormatError on the way, or "".
std::string walkError(const std::filesystem::path& path) {
  try {
    LmdbReader reader = openLmdbReader(openLmdbFile(path));
    auto records = mobileEntityRecords(reader, *reader.layout()->marker);
    // The body is empty because damage is reported while advancing. Opening is inside the same
    // try, so errors from either stage come back as text.
    while (records.next()) {
    }
    closeLmdbReader(reader);
    return "";
  } catch (const MobileDataFormatError& error) {
    return error.what();
  }
}

TEST(LmdbReaderDamage, EachDamageEndsWithAnErrorNamingIt) {
  struct Case {
    const char* file;
    const char* error;
  };
  // The first file is the undamaged control: its walk has to reach the end with an empty text.
  for (const Case& c : {
           Case{"small_tree/data.mdb", ""},
           Case{"damaged/loop.mdb", "loop in the page tree at page 4"},
           Case{"damaged/truncated.mdb", "page 5 lies beyond the end of the file"},
           Case{"damaged/bad_meta.mdb", "not an ObjectBox/LMDB database"},
           Case{"damaged/crowded_page.mdb", "page 4 claims more keys than it can hold"},
           Case{"damaged/overflow_past_end.mdb", "overflow value of node 2 of page 2 runs past the end of the file"},
       }) {
    EXPECT_EQ(walkError(mobileFixture(c.file)), c.error) << c.file;
  }
}

TEST(LmdbReaderDamage, AnOverflowValueOfImplausibleSizeIsDamage) {
  // A leaf node whose value lies on overflow pages, claiming 100 MiB.
  SyntheticDatabase database;
  // Eight bytes of value, the size of the page number that a node holds in place of a value on
  // overflow pages.
  const auto leaf = database.addLeaf({{androidMarkerKey(1), std::string(8, '\0')}});
  database.setMeta(0, leaf, 1);
  // The first node sits at the end of its page: 8 bytes of header, 8 of key and 8 of value. With
  // leaf 2 that is 8192 + 4096 - 24 = 12264.
  const std::size_t node = leaf * 4096 + 4096 - 8 - 8 - 8;
  const std::uint32_t size = 100u << 20;
  // The size is stored lowest byte first: 104857600 is 0x06400000, written as 00 00 40 06.
  database.bytes()[node] = static_cast<char>(size & 0xFF);
  database.bytes()[node + 1] = static_cast<char>((size >> 8) & 0xFF);
  database.bytes()[node + 2] = static_cast<char>((size >> 16) & 0xFF);
  database.bytes()[node + 3] = static_cast<char>((size >> 24) & 0xFF);
  database.bytes()[node + 4] = 0x01;  // the value is on overflow pages
  TempFolder folder;
  database.write(folder.path() / "data.mdb");
  // The claimed size is what gets reported, not the page number of zero in the node, so the size
  // is judged before the overflow page is followed.
  EXPECT_EQ(walkError(folder.path() / "data.mdb"), "value of node 0 of page 2 claims 104857600 bytes");
}

TEST(LmdbReaderDamage, NodesOutsideTheirPageAreDamage) {
  SyntheticDatabase database;
  const auto leaf = database.addLeaf({{androidMarkerKey(1), "value"}});
  database.setMeta(0, leaf, 1);
  // The node's key size reaching past the page.
  database.bytes()[leaf * 4096 + 4096 - 8 - 13 + 6] = '\xFF';
  // Header 8, key 8 and value 5 put the node at 12288 - 21 = 12267, with its key size at offsets 6
  // and 7. The two bytes make 0x7FFF, or 32767, far more than a 4096-byte page.
  database.bytes()[leaf * 4096 + 4096 - 8 - 13 + 7] = '\x7F';
  // Opening already fails, without a walk, because it reads keys to find out which platform the
  // database is from.
  EXPECT_EQ(openingError(database.bytes()), "key of node 0 of page 2 runs past the end of the page");
}

}  // namespace
}  // namespace orvane::user_data
