#include "user_data/store/core/database_page_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>
#include <utility>

#include "user_data/store/core/big_endian_words.h"

namespace orvane::user_data {
namespace {

constexpr unsigned char kTableLeaf = 0x0d;
constexpr std::size_t kLeafHeaderSize = 8;
constexpr std::uint32_t kSmallestPage = 512;
constexpr std::uint32_t kLargestPage = 65536;
// SQLite's own limit on a value (SQLITE_MAX_LENGTH) bounds a sane payload.
constexpr std::uint64_t kLargestPayload = 1'000'000'000;

// Reads a SQLite varint (1 to 9 bytes, big-endian, 7 bits a byte but all 8
// in the ninth) from [at, end); none when it runs past the end.
std::optional<std::uint64_t> varint(const unsigned char*& at, const unsigned char* end) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    const unsigned char byte = *at++;
    if (i == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7f);
    if ((byte & 0x80) == 0) return value;
  }
  return value;
}

// The column values of a record (SQLite's record format); none when the
// record does not hold together.
std::optional<std::vector<UserDataValue>> decodeRecord(const std::string& record) {
  const auto* start = reinterpret_cast<const unsigned char*>(record.data());
  const unsigned char* end = start + record.size();
  const unsigned char* at = start;
  const auto headerSize = varint(at, end);
  if (!headerSize || *headerSize > record.size() || start + *headerSize < at) return std::nullopt;
  const unsigned char* headerEnd = start + *headerSize;
  const unsigned char* body = headerEnd;
  std::vector<UserDataValue> values;
  while (at < headerEnd) {
    const auto type = varint(at, headerEnd);
    if (!type) return std::nullopt;
    if (*type == 0) {
      values.emplace_back(nullptr);
    } else if (*type <= 6 || *type == 7) {
      static constexpr std::size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8};
      const std::size_t size = kSizes[*type];
      if (static_cast<std::size_t>(end - body) < size) return std::nullopt;
      std::uint64_t bits = 0;
      for (std::size_t i = 0; i < size; ++i) bits = (bits << 8) | body[i];
      body += size;
      if (*type == 7) {
        double real = 0;
        static_assert(sizeof real == sizeof bits);
        std::memcpy(&real, &bits, sizeof real);
        values.emplace_back(real);
      } else {
        // Sign-extend from the stored width.
        const int shift = 64 - static_cast<int>(size) * 8;
        values.emplace_back(static_cast<std::int64_t>(bits << shift) >> shift);
      }
    } else if (*type == 8 || *type == 9) {
      values.emplace_back(static_cast<std::int64_t>(*type - 8));
    } else if (*type >= 12) {
      const std::uint64_t size = (*type - (*type % 2 == 0 ? 12 : 13)) / 2;
      if (static_cast<std::uint64_t>(end - body) < size) return std::nullopt;
      values.emplace_back(std::string(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size)));
      body += size;
    } else {
      return std::nullopt;  // 10 and 11 are reserved
    }
  }
  return values;
}

class LeafScan {
 public:
  LeafScan(const DatabasePageReader& read, const DatabaseLayout& layout)
      : read_(read), layout_(layout), usable_(layout.pageSize - layout.reservedBytes) {}

  void markFreePages() {
    std::uint32_t trunk = layout_.firstFreelistTrunk;
    std::vector<unsigned char> page;
    // A damaged list may loop; each trunk is followed once.
    while (valid(trunk) && free_.insert(trunk).second && read_(trunk, page) && page.size() >= 8) {
      const std::uint32_t count = bigEndian32(page.data() + 4);
      for (std::uint32_t i = 0; i < count && 8 + 4 * (std::size_t{i} + 1) <= usable_; ++i) {
        const std::uint32_t leaf = bigEndian32(page.data() + 8 + 4 * i);
        if (valid(leaf)) free_.insert(leaf);
      }
      trunk = bigEndian32(page.data());
    }
  }

  void scan(const std::function<void(std::vector<UserDataValue>)>& row) {
    std::vector<unsigned char> page;
    // Page 1 holds the schema, never a table of rows.
    for (std::uint32_t number = 2; number <= layout_.pageCount; ++number) {
      if (free_.contains(number) || claimed_.contains(number)) continue;
      if (!read_(number, page) || page.size() < layout_.pageSize || page[0] != kTableLeaf) continue;
      scanLeaf(page, row);
    }
  }

 private:
  bool valid(std::uint32_t number) const { return number >= 2 && number <= layout_.pageCount; }

  void scanLeaf(const std::vector<unsigned char>& page, const std::function<void(std::vector<UserDataValue>)>& row) {
    const std::uint32_t cells = bigEndian16(page.data() + 3);
    if (kLeafHeaderSize + 2 * std::size_t{cells} > usable_) return;
    for (std::uint32_t i = 0; i < cells; ++i) {
      const std::uint32_t offset = bigEndian16(page.data() + kLeafHeaderSize + 2 * i);
      if (offset < kLeafHeaderSize + 2 * cells || offset >= usable_) continue;
      if (auto cell = readCell(page, offset)) row(std::move(*cell));
    }
  }

  std::optional<std::vector<UserDataValue>> readCell(const std::vector<unsigned char>& page, std::uint32_t offset) {
    const unsigned char* at = page.data() + offset;
    const unsigned char* end = page.data() + usable_;
    const auto payloadSize = varint(at, end);
    const auto rowid = varint(at, end);  // read past; the rows are keyed by their columns
    if (!payloadSize || !rowid || *payloadSize > kLargestPayload) return std::nullopt;
    const std::uint64_t local = localPayload(*payloadSize);
    const std::uint64_t room = static_cast<std::uint64_t>(end - at);
    if (local > room || (local < *payloadSize && room - local < 4)) return std::nullopt;
    std::string payload(reinterpret_cast<const char*>(at), static_cast<std::size_t>(local));
    if (local < *payloadSize && !readOverflow(bigEndian32(at + local), *payloadSize, payload)) return std::nullopt;
    return decodeRecord(payload);
  }

  // How much of a payload stays on the leaf page (SQLite's rule for table
  // leaves); the rest goes to overflow pages of usable size - 4 bytes each.
  std::uint64_t localPayload(std::uint64_t payload) const {
    const std::uint64_t most = usable_ - 35;
    if (payload <= most) return payload;
    const std::uint64_t least = (std::uint64_t{usable_} - 12) * 32 / 255 - 23;
    const std::uint64_t spill = least + (payload - least) % (usable_ - 4);
    return spill <= most ? spill : least;
  }

  bool readOverflow(std::uint32_t next, std::uint64_t payloadSize, std::string& payload) {
    std::vector<unsigned char> page;
    while (payload.size() < payloadSize) {
      if (!valid(next) || free_.contains(next) || claimed_.contains(next) || !read_(next, page) ||
          page.size() < usable_) {
        return false;
      }
      claimed_.insert(next);
      const std::uint64_t take = std::min<std::uint64_t>(usable_ - 4, payloadSize - payload.size());
      payload.append(reinterpret_cast<const char*>(page.data() + 4), static_cast<std::size_t>(take));
      next = bigEndian32(page.data());
    }
    return true;
  }

  const DatabasePageReader& read_;
  DatabaseLayout layout_;
  std::uint32_t usable_;
  std::unordered_set<std::uint32_t> free_;
  std::unordered_set<std::uint32_t> claimed_;
};

}  // namespace

std::optional<DatabaseLayout> readDatabaseLayout(const std::vector<unsigned char>& header, std::uint64_t fileSize) {
  if (header.size() < 100) return std::nullopt;
  const std::uint32_t stored = bigEndian16(header.data() + 16);
  const std::uint32_t pageSize = stored == 1 ? kLargestPage : stored;
  if (pageSize < kSmallestPage || pageSize > kLargestPage || (pageSize & (pageSize - 1)) != 0) return std::nullopt;
  const std::uint32_t reserved = header[20];
  if (pageSize - reserved < 480) return std::nullopt;  // SQLite's least usable size
  return DatabaseLayout{.pageSize = pageSize,
                        .pageCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(fileSize / pageSize, std::numeric_limits<std::uint32_t>::max())),
                        .reservedBytes = reserved,
                        .firstFreelistTrunk = bigEndian32(header.data() + 32)};
}

void scanTableLeafRows(const DatabasePageReader& read, const DatabaseLayout& layout,
                       const std::function<void(std::vector<UserDataValue>)>& row) {
  if (layout.pageSize < kSmallestPage || layout.pageSize > kLargestPage ||
      layout.pageSize - layout.reservedBytes < 480) {
    return;
  }
  LeafScan scan(read, layout);
  scan.markFreePages();
  scan.scan(row);
}

}  // namespace orvane::user_data
