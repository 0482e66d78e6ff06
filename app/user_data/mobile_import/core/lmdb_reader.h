#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "user_data/mobile_import/core/lmdb_file.h"
#include "user_data/mobile_import/core/mobile_record_layout.h"

namespace orvane::user_data {

// A read-only view of the main tree of a mobile-edition database file (an
// LMDB file of a 64-bit writer, little-endian): the two meta pages, branch
// and leaf pages and values on overflow pages. Sub-databases and the free
// page tree are never read. Damage to the tree (a page beyond the end of the
// file, a node or value outside its page, a page of an unknown kind, a loop)
// throws MobileDataFormatError naming the page; short reads throw
// std::out_of_range.
class LmdbReader {
 public:
  LmdbReader(std::shared_ptr<LmdbFile> file, std::uint32_t pageSize, std::int64_t rootPage,
             std::optional<MobileRecordLayout> layout);

  std::uint32_t pageSize() const { return pageSize_; }
  // -1 for an empty tree.
  std::int64_t rootPage() const { return rootPage_; }
  // Set once the reader is open.
  const std::optional<MobileRecordLayout>& layout() const { return layout_; }
  LmdbFile& file() const { return *file_; }

 private:
  std::shared_ptr<LmdbFile> file_;
  std::uint32_t pageSize_ = 0;
  std::int64_t rootPage_ = -1;
  std::optional<MobileRecordLayout> layout_;
};

// One page as read.
struct LmdbPage {
  std::int64_t number = 0;
  std::string bytes;
  bool branch = false;
  bool leaf = false;
  int keyCount = 0;
};

// The pages from the root down to the current leaf, with the node followed
// on each (on the leaf: the current key), and every page the walk has read,
// so that a page met twice is a loop.
struct LmdbCursor {
  std::vector<LmdbPage> pages;
  std::vector<int> indexes;
  std::unordered_set<std::int64_t> visited;
};

struct LmdbEntry {
  std::string key;
  std::optional<std::string> value;
};

// Checks the file, picks the meta page with the higher transaction id (page 0
// on a tie) and detects the record layout. Throws MobileDataFormatError with
// "file is too small to be a database", "not an ObjectBox/LMDB database",
// "implausible page size <n>", "no readable meta page" or "no plans or
// markers in this database", or what a read throws; the file is closed first.
LmdbReader openLmdbReader(LmdbFile file);
void closeLmdbReader(LmdbReader& reader);

// Page n, or none when it would end beyond the file.
std::optional<LmdbPage> readLmdbPage(const LmdbReader& reader, std::int64_t pageNumber);

// Unsigned bytes in turn; a prefix orders first.
int compareLmdbKeys(std::string_view a, std::string_view b);

// A cursor on the first key not less than `key`, or none when there is none.
std::optional<LmdbCursor> lmdbSeek(const LmdbReader& reader, std::string_view key);
// Moves to the next key; false at the end of the tree.
bool lmdbNext(const LmdbReader& reader, LmdbCursor& cursor);
// The key under the cursor (and its value when asked), or none.
std::optional<LmdbEntry> lmdbCurrentEntry(const LmdbReader& reader, const LmdbCursor& cursor, bool withValue);

// The 8-byte key of the first object of an entity: 0x18, 0, entity << 2
// big-endian, then four zero bytes.
std::string lmdbEntityKey(int entityId);

// The keys of one entity in key order, read one at a time as asked: keys of
// 8 bytes that start with 0x18 and name the entity in bytes 2 and 3 (their
// low two bits ignored); the first other key ends the range.
class LmdbEntityEntries {
 public:
  LmdbEntityEntries(const LmdbReader& reader, int entityId, bool withValues);
  std::optional<LmdbEntry> next();

 private:
  const LmdbReader* reader_;
  int entityId_;
  bool withValues_;
  bool started_ = false;
  bool ended_ = false;
  std::optional<LmdbCursor> cursor_;
};

// The keys of the entity from its first one, with or without their values.
LmdbEntityEntries lmdbEntityEntries(const LmdbReader& reader, int entityId, bool withValues);

}  // namespace orvane::user_data
