#include "user_data/mobile_import/core/lmdb_reader.h"

#include <algorithm>
#include <utility>

#include "user_data/mobile_import/core/mobile_data_format_error.h"

namespace orvane::user_data {

namespace {

constexpr std::uint32_t kMagic = 0xBEEFC0DE;
constexpr std::size_t kMetaBytes = 152;
constexpr std::uint32_t kMinPageSize = 512;
constexpr std::uint32_t kMaxPageSize = 0x100000;
constexpr std::size_t kPageHeader = 16;
constexpr std::size_t kNodeHeader = 8;
// No stored plan or marker comes near this; a larger value is damage, and
// reading it would only fill the memory.
constexpr std::uint64_t kMaxValueBytes = 64u << 20;

std::uint64_t readLittle(std::string_view bytes, std::size_t offset, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

std::string pageText(std::int64_t page) { return "page " + std::to_string(page); }

// A node of a page: where it starts and its key size, after checking that
// its header and key lie inside the page.
struct LmdbNode {
  std::size_t offset = 0;
  std::size_t keySize = 0;
};

LmdbNode nodeAt(const LmdbPage& page, int index) {
  const std::size_t pointer = kPageHeader + 2 * static_cast<std::size_t>(index);
  if (pointer + 2 > page.bytes.size()) {
    throw MobileDataFormatError(pageText(page.number) + " claims more keys than it can hold");
  }
  const std::size_t offset = readLittle(page.bytes, pointer, 2);
  if (offset + kNodeHeader > page.bytes.size()) {
    throw MobileDataFormatError("node " + std::to_string(index) + " of " + pageText(page.number) +
                                " lies outside the page");
  }
  const std::size_t keySize = readLittle(page.bytes, offset + 6, 2);
  if (offset + kNodeHeader + keySize > page.bytes.size()) {
    throw MobileDataFormatError("key of node " + std::to_string(index) + " of " + pageText(page.number) +
                                " runs past the end of the page");
  }
  return {offset, keySize};
}

std::string nodeKey(const LmdbPage& page, const LmdbNode& node) {
  return page.bytes.substr(node.offset + kNodeHeader, node.keySize);
}

std::int64_t childPage(const LmdbPage& page, int index) {
  const LmdbNode node = nodeAt(page, index);
  const std::uint64_t low = readLittle(page.bytes, node.offset, 2);
  const std::uint64_t high = readLittle(page.bytes, node.offset + 2, 2);
  const std::uint64_t flags = readLittle(page.bytes, node.offset + 4, 2);
  return static_cast<std::int64_t>(low | high << 16 | flags << 32);
}

// Reads a page of the walk: a page beyond the file or one met before is damage.
LmdbPage walkPage(const LmdbReader& reader, LmdbCursor& cursor, std::int64_t number) {
  if (!cursor.visited.insert(number).second) throw MobileDataFormatError("loop in the page tree at " + pageText(number));
  auto page = readLmdbPage(reader, number);
  if (!page) throw MobileDataFormatError(pageText(number) + " lies beyond the end of the file");
  if (!page->branch && !page->leaf) throw MobileDataFormatError(pageText(number) + " is neither a branch nor a leaf page");
  return std::move(*page);
}

struct MetaChoice {
  std::int64_t transaction = -1;
  std::int64_t root = -1;
};

void failClosed(LmdbFile& file, const std::string& text) {
  file.close();
  throw MobileDataFormatError(text);
}

}  // namespace

LmdbReader::LmdbReader(std::shared_ptr<LmdbFile> file, std::uint32_t pageSize, std::int64_t rootPage,
                       std::optional<MobileRecordLayout> layout)
    : file_(std::move(file)), pageSize_(pageSize), rootPage_(rootPage), layout_(std::move(layout)) {}

LmdbReader openLmdbReader(LmdbFile opened) {
  auto file = std::make_shared<LmdbFile>(std::move(opened));
  try {
    if (file->length() < kMetaBytes) failClosed(*file, "file is too small to be a database");
    const std::string first = file->readAt(0, kMetaBytes);
    if (readLittle(first, 16, 4) != kMagic) failClosed(*file, "not an ObjectBox/LMDB database");
    const auto pageSize = static_cast<std::uint32_t>(readLittle(first, 40, 4));
    if (pageSize < kMinPageSize || pageSize > kMaxPageSize || pageSize > file->length()) {
      failClosed(*file, "implausible page size " + std::to_string(pageSize));
    }
    MetaChoice best;
    for (std::uint64_t n = 0; n < 2; ++n) {
      if ((n + 1) * pageSize > file->length()) continue;
      const std::string meta = file->readAt(n * pageSize, kMetaBytes);
      if (readLittle(meta, 16, 4) != kMagic) continue;
      const auto transaction = static_cast<std::int64_t>(readLittle(meta, 144, 8));
      if (transaction > best.transaction) best = {transaction, static_cast<std::int64_t>(readLittle(meta, 128, 8))};
    }
    if (best.transaction < 0) failClosed(*file, "no readable meta page");
    LmdbReader probe(file, pageSize, best.root, std::nullopt);
    auto layout = detectMobileRecordLayout(probe);
    if (!layout) failClosed(*file, "no plans or markers in this database");
    return LmdbReader(file, pageSize, best.root, std::move(layout));
  } catch (...) {
    file->close();
    throw;
  }
}

void closeLmdbReader(LmdbReader& reader) { reader.file().close(); }

std::optional<LmdbPage> readLmdbPage(const LmdbReader& reader, std::int64_t pageNumber) {
  if (pageNumber < 0) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(reader.pageSize());
  const auto start = static_cast<std::uint64_t>(pageNumber);
  if (start > reader.file().length() / size || (start + 1) * size > reader.file().length()) return std::nullopt;
  LmdbPage page;
  page.number = pageNumber;
  page.bytes = reader.file().readAt(start * size, size);
  const auto flags = readLittle(page.bytes, 10, 2);
  page.branch = (flags & 0x01) != 0;
  page.leaf = (flags & 0x02) != 0;
  const auto lower = static_cast<int>(readLittle(page.bytes, 12, 2));
  page.keyCount = std::max(0, (lower - static_cast<int>(kPageHeader)) / 2);
  return page;
}

int compareLmdbKeys(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::optional<LmdbCursor> lmdbSeek(const LmdbReader& reader, std::string_view key) {
  if (reader.rootPage() == -1) return std::nullopt;
  LmdbCursor cursor;
  std::int64_t visit = reader.rootPage();
  while (true) {
    LmdbPage page = walkPage(reader, cursor, visit);
    if (page.leaf) {
      int low = 0;
      int high = page.keyCount;
      while (low < high) {
        const int mid = (low + high) / 2;
        if (compareLmdbKeys(nodeKey(page, nodeAt(page, mid)), key) < 0) {
          low = mid + 1;
        } else {
          high = mid;
        }
      }
      const int keyCount = page.keyCount;
      cursor.pages.push_back(std::move(page));
      cursor.indexes.push_back(low);
      if (low >= keyCount && !lmdbNext(reader, cursor)) return std::nullopt;
      return cursor;
    }
    // The last node not greater than the key; node 0 stands below every key.
    int low = 1;
    int high = page.keyCount - 1;
    while (low <= high) {
      const int mid = (low + high) / 2;
      if (compareLmdbKeys(nodeKey(page, nodeAt(page, mid)), key) > 0) {
        high = mid - 1;
      } else {
        low = mid + 1;
      }
    }
    const int answer = low - 1;
    if (answer < 0 || answer >= page.keyCount) throw MobileDataFormatError(pageText(page.number) + " is a branch without keys");
    visit = childPage(page, answer);
    cursor.pages.push_back(std::move(page));
    cursor.indexes.push_back(answer);
  }
}

bool lmdbNext(const LmdbReader& reader, LmdbCursor& cursor) {
  if (cursor.pages.empty()) return false;
  while (true) {
    if (++cursor.indexes.back() < cursor.pages.back().keyCount) return true;
    while (true) {
      if (cursor.pages.size() < 2) return false;
      cursor.pages.pop_back();
      cursor.indexes.pop_back();
      if (++cursor.indexes.back() < cursor.pages.back().keyCount) break;
    }
    // Down the leftmost edge of the next subtree; an empty leaf is stepped over.
    while (true) {
      const std::int64_t child = childPage(cursor.pages.back(), cursor.indexes.back());
      LmdbPage page = walkPage(reader, cursor, child);
      const bool leaf = page.leaf;
      const int keyCount = page.keyCount;
      cursor.pages.push_back(std::move(page));
      cursor.indexes.push_back(0);
      if (leaf) {
        if (keyCount >= 1) return true;
        cursor.indexes.back() = -1;
        break;
      }
      if (keyCount < 1) throw MobileDataFormatError(pageText(cursor.pages.back().number) + " is a branch without keys");
    }
  }
}

std::optional<LmdbEntry> lmdbCurrentEntry(const LmdbReader& reader, const LmdbCursor& cursor, bool withValue) {
  if (cursor.pages.empty()) return std::nullopt;
  const LmdbPage& page = cursor.pages.back();
  const int index = cursor.indexes.back();
  if (index < 0 || index >= page.keyCount) return std::nullopt;
  const LmdbNode node = nodeAt(page, index);
  LmdbEntry entry{nodeKey(page, node), std::nullopt};
  if (!withValue) return entry;
  const std::uint64_t dataSize = readLittle(page.bytes, node.offset, 2) | readLittle(page.bytes, node.offset + 2, 2) << 16;
  const std::uint64_t flags = readLittle(page.bytes, node.offset + 4, 2);
  const std::size_t data = node.offset + kNodeHeader + node.keySize;
  if ((flags & 0x01) == 0) {
    if (data + dataSize > page.bytes.size()) {
      throw MobileDataFormatError("value of node " + std::to_string(index) + " of " + pageText(page.number) +
                                  " runs past the end of the page");
    }
    entry.value = page.bytes.substr(data, dataSize);
    return entry;
  }
  if (data + 8 > page.bytes.size()) {
    throw MobileDataFormatError("overflow page number of node " + std::to_string(index) + " of " + pageText(page.number) +
                                " runs past the end of the page");
  }
  if (dataSize > kMaxValueBytes) {
    throw MobileDataFormatError("value of node " + std::to_string(index) + " of " + pageText(page.number) +
                                " claims " + std::to_string(dataSize) + " bytes");
  }
  const std::uint64_t overflow = readLittle(page.bytes, data, 8);
  const std::uint64_t size = reader.pageSize();
  const std::uint64_t length = reader.file().length();
  if (overflow > length / size || overflow * size + kPageHeader + dataSize > length) {
    throw MobileDataFormatError("overflow value of node " + std::to_string(index) + " of " + pageText(page.number) +
                                " runs past the end of the file");
  }
  entry.value = reader.file().readAt(overflow * size + kPageHeader, dataSize);
  return entry;
}

std::string lmdbEntityKey(int entityId) {
  const auto shifted = static_cast<std::uint16_t>(entityId << 2);
  return std::string{'\x18', '\0', static_cast<char>(shifted >> 8), static_cast<char>(shifted & 0xFF), '\0', '\0', '\0',
                     '\0'};
}

LmdbEntityEntries lmdbEntityEntries(const LmdbReader& reader, int entityId, bool withValues) {
  return LmdbEntityEntries(reader, entityId, withValues);
}

LmdbEntityEntries::LmdbEntityEntries(const LmdbReader& reader, int entityId, bool withValues)
    : reader_(&reader), entityId_(entityId), withValues_(withValues) {}

std::optional<LmdbEntry> LmdbEntityEntries::next() {
  if (ended_) return std::nullopt;
  if (!started_) {
    started_ = true;
    cursor_ = lmdbSeek(*reader_, lmdbEntityKey(entityId_));
  } else if (!lmdbNext(*reader_, *cursor_)) {
    ended_ = true;
    return std::nullopt;
  }
  if (!cursor_) {
    ended_ = true;
    return std::nullopt;
  }
  auto entry = lmdbCurrentEntry(*reader_, *cursor_, withValues_);
  const auto belongs = [this](const std::string& key) {
    if (key.size() != 8 || static_cast<unsigned char>(key[0]) != 0x18) return false;
    const int shifted = static_cast<unsigned char>(key[2]) << 8 | static_cast<unsigned char>(key[3]);
    return (shifted >> 2) == entityId_;
  };
  if (!entry || !belongs(entry->key)) {
    ended_ = true;
    return std::nullopt;
  }
  return entry;
}

}  // namespace orvane::user_data
