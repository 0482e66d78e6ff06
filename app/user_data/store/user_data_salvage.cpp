#include "user_data/store/user_data_salvage.h"

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/store/core/big_endian_words.h"
#include "user_data/store/core/database_page_scan.h"
#include "user_data/store/user_data_schema.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_files.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr int kNotADatabase = 26;
constexpr std::size_t kHeaderSize = 100;
// The page size this system's files use, then every other one SQLite allows.
constexpr std::uint32_t kPageSizes[] = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};
constexpr std::int64_t kBatchRows = 200;
// Failed reads after which the rest of a badly damaged table is given up.
constexpr int kFailureBudget = 20000;

constexpr std::string_view kItemColumns[] = {
    "kind",   "sid",        "user_object_id", "server_object_id", "server_timestamp", "base_server_timestamp",
    "local_updated_at", "data", "title", "tags", "lat", "lng", "icon_id", "parent_sid", "dirty", "deleted",
    "conflict", "created_at_ms", "updated_at_ms"};

std::string joinedColumns(std::string_view prefix) {
  std::string text;
  for (const std::string_view column : kItemColumns) {
    if (!text.empty()) text += ", ";
    text += std::string(prefix) + std::string(column);
  }
  return text;
}

std::string scanSql(std::string_view limit) {
  return "SELECT rowid AS salvage_rowid, " + joinedColumns("") +
         " FROM user_data_items WHERE rowid >= ? ORDER BY rowid LIMIT " + std::string(limit);
}

// Rows of this system carry a known kind, an id and a JSON object; anything
// else read from a damaged page is noise, and is not inserted. Of two rows of
// one item, the one written last wins.
std::string insertSql() {
  std::string values;
  std::string assignments;
  for (std::size_t i = 0; i < std::size(kItemColumns); ++i) {
    values += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
    assignments += (i == 0 ? "" : ", ") + std::string(kItemColumns[i]) + " = excluded." + std::string(kItemColumns[i]);
  }
  return "INSERT INTO user_data_items (" + joinedColumns("") + ") SELECT " + values +
         " WHERE typeof(?1) = 'integer' AND ?1 BETWEEN 0 AND 7 AND typeof(?2) = 'text' AND length(?2) > 0 "
         "AND typeof(?8) = 'text' AND CASE WHEN json_valid(?8) THEN json_type(?8) = 'object' ELSE 0 END "
         "ON CONFLICT(kind, sid) DO UPDATE SET " + assignments +
         " WHERE excluded.updated_at_ms > user_data_items.updated_at_ms";
}

// Rewrites the first 100 bytes of the copy as a header of this system's
// files with `pageSize`, keeping only the change counter and schema cookie.
// The in-header size and the free-page list are cleared, so SQLite takes the
// size from the file and never follows a damaged list.
void writeUsualHeader(const fs::path& copy, std::uint32_t pageSize, bool withLog) {
  std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
  std::array<unsigned char, kHeaderSize> old{};
  file.read(reinterpret_cast<char*>(old.data()), old.size());
  std::array<unsigned char, kHeaderSize> header{};
  std::memcpy(header.data(), "SQLite format 3", 16);
  const std::uint32_t storedSize = pageSize == 65536 ? 1 : pageSize;
  header[16] = static_cast<unsigned char>(storedSize >> 8);
  header[17] = static_cast<unsigned char>(storedSize);
  header[18] = header[19] = withLog ? 2 : 1;  // write-ahead log, or the rollback journal
  header[21] = 64;                             // the payload fractions SQLite requires
  header[22] = 32;
  header[23] = 32;
  std::memcpy(header.data() + 24, old.data() + 24, 4);
  std::memcpy(header.data() + 40, old.data() + 40, 4);
  putBigEndian32(header.data() + 44, 4);  // schema format
  putBigEndian32(header.data() + 56, 1);  // UTF-8
  file.clear();
  file.seekp(0);
  file.write(reinterpret_cast<const char*>(header.data()), header.size());
}

bool succeeds(UserDataStore& source, std::string_view sql) {
  try {
    return !queryUserData(source, sql).rows.empty();
  } catch (const SQLite::Exception&) {
    return false;
  }
}

// Whether the schema names the items table, so that its rows can be asked for.
bool itemsTableFound(UserDataStore& source) {
  return succeeds(source, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'user_data_items'");
}

// Whether the items table's first and last rows can be reached: the header's
// page size leads to the right pages.
bool itemsTableReadable(UserDataStore& source) {
  return itemsTableFound(source) &&
         succeeds(source, "SELECT count(*) FROM (SELECT rowid FROM user_data_items ORDER BY rowid LIMIT 1)") &&
         succeeds(source, "SELECT count(*) FROM (SELECT rowid FROM user_data_items ORDER BY rowid DESC LIMIT 1)");
}

bool isNotADatabase(UserDataStore& source) {
  try {
    queryUserData(source, "SELECT count(*) FROM sqlite_master");
    return false;
  } catch (const SQLite::Exception& error) {
    return primaryResultCode(error) == kNotADatabase;
  }
}

std::optional<UserDataStore> openCopy(const fs::path& copy) {
  try {
    auto connection = std::make_unique<SQLite::Database>(copy.string(), SQLite::OPEN_READWRITE);
    // Checks each cell's size against its page, so damage shows as an error
    // rather than as rows read from the wrong place.
    connection->exec("PRAGMA cell_size_check = ON");
    return UserDataStore(std::move(connection), std::nullopt);
  } catch (const SQLite::Exception&) {
    return std::nullopt;
  }
}

// The copy opened so that its items table can be asked for, repairing its
// header when SQLite no longer takes the file for a database; none when the
// table cannot be found. `repaired` tells whether the header was rewritten.
std::optional<UserDataStore> openReadableCopy(const fs::path& copy, bool withLog, bool& repaired) {
  repaired = false;
  std::optional<UserDataStore> source = openCopy(copy);
  if (!source) return std::nullopt;
  if (!isNotADatabase(*source)) {
    if (itemsTableFound(*source)) return source;
    return std::nullopt;
  }
  source.reset();
  // The first page size that reaches the table's ends; failing that, the
  // usual one, if it finds the table at all.
  for (const std::uint32_t pageSize : kPageSizes) {
    writeUsualHeader(copy, pageSize, withLog);
    source = openCopy(copy);
    if (source && itemsTableReadable(*source)) break;
    source.reset();
  }
  if (!source) {
    writeUsualHeader(copy, kPageSizes[0], withLog);
    source = openCopy(copy);
    if (source && !itemsTableFound(*source)) source.reset();
  }
  repaired = source.has_value();
  return source;
}

void copyFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::copy_file(from, to, error);
  if (error) throw fileSystemError("Cannot copy the damaged database", from, error.value());
}

// Inserts rescued rows into the new store.
class ItemInsert {
 public:
  explicit ItemInsert(UserDataStore& target) : insert_(target, insertSql()) {}

  void add(const std::vector<UserDataValue>& values) {
    if (values.size() != std::size(kItemColumns)) return;  // a row of another table
    try {
      insert_.execute(values);
    } catch (const SQLite::Exception&) {
      // A row that breaks the table's rules (a NULL where it wants a value)
      // is noise too.
    }
  }

 private:
  UserDataStatement insert_;
};

// The items of the copy read from its pages, for what the walk could not
// reach. The log was folded into the file first, so the pages are current.
void scanItemPages(const fs::path& copy, ItemInsert& insert) {
  std::ifstream file(copy, std::ios::binary);
  std::vector<unsigned char> header(kHeaderSize);
  file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  std::error_code error;
  const std::uint64_t size = fs::file_size(copy, error);
  if (!file || error) return;
  const DatabaseLayout layout =
      readDatabaseLayout(header, size).value_or(DatabaseLayout{.pageCount = static_cast<std::uint32_t>(size / 4096)});
  const DatabasePageReader read = [&](std::uint32_t number, std::vector<unsigned char>& page) {
    page.resize(layout.pageSize);
    file.clear();
    file.seekg(static_cast<std::streamoff>(number - 1) * layout.pageSize);
    file.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
    return static_cast<std::size_t>(file.gcount()) == page.size();
  };
  scanTableLeafRows(read, layout, [&](std::vector<UserDataValue> row) { insert.add(row); });
}

// Copies the readable rows of the items table in rowid order, skipping
// what damage makes unreadable.
class ItemsCopy {
 public:
  ItemsCopy(UserDataStore& source, ItemInsert& insert)
      : batch_(source, scanSql(std::to_string(kBatchRows))),
        single_(source, scanSql("1")),
        seek_(source, "SELECT rowid FROM user_data_items WHERE rowid >= ? ORDER BY rowid LIMIT 1"),
        insert_(insert) {}

  // Answers whether every row was read.
  bool run() {
    std::optional<std::int64_t> from = std::numeric_limits<std::int64_t>::min();
    while (from && failures_ < kFailureBudget) {
      if (const auto rows = read(batch_, *from)) {
        from = copy(*rows, *from);
        if (static_cast<std::int64_t>(rows->rows.size()) < kBatchRows) break;
        continue;
      }
      // Somewhere in this batch a page cannot be read: row by row up to it,
      // then past it.
      complete_ = false;
      std::int64_t singles = 0;
      while (from && singles < kBatchRows) {
        const auto row = read(single_, *from);
        if (!row) break;
        if (row->rows.empty()) return false;
        from = copy(*row, *from);
        ++singles;
      }
      if (from && singles < kBatchRows) from = nextReadable(*from);
    }
    if (failures_ >= kFailureBudget) complete_ = false;
    return complete_;
  }

 private:
  // The rows from `from` on, none when reading them fails.
  std::optional<UserDataResultSet> read(UserDataStatement& statement, std::int64_t from) {
    try {
      return statement.query({from});
    } catch (const SQLite::Exception&) {
      ++failures_;
      return std::nullopt;
    }
  }

  // Copies the usable rows read from `from` on; answers the rowid after the
  // last one, none after the largest rowid there can be.
  std::optional<std::int64_t> copy(const UserDataResultSet& rows, std::int64_t from) {
    if (rows.rows.empty()) return from;
    std::int64_t last = from;
    for (const UserDataRow& row : rows.rows) {
      last = row.integer("salvage_rowid");
      std::vector<UserDataValue> values;
      for (const std::string_view column : kItemColumns) values.push_back(row.value(column));
      insert_.add(values);
    }
    if (last == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    return last + 1;
  }

  // Whether a seek to `at` succeeds; `found` is then the first rowid from
  // `at` on, none at the end of the table.
  bool seek(__int128 at, std::optional<std::int64_t>& found) {
    const auto rows = read(seek_, static_cast<std::int64_t>(at));
    if (!rows) return false;
    found = rows->rows.empty() ? std::nullopt : std::optional(rows->rows.front().integer("rowid"));
    return true;
  }

  // The first row after the unreadable one at `bad` that a seek reaches:
  // seeks 1, 2, 4, ... rowids further until one succeeds, then halves the
  // gap back to the first rowid it succeeds from. None when no seek does.
  std::optional<std::int64_t> nextReadable(std::int64_t bad) {
    constexpr __int128 kLast = std::numeric_limits<std::int64_t>::max();
    __int128 failed = bad;
    __int128 reached = 0;
    std::optional<std::int64_t> found;
    for (__int128 step = 1;; step *= 2) {
      const __int128 at = failed + step > kLast ? kLast : failed + step;
      if (seek(at, found)) {
        reached = at;
        break;
      }
      if (at == kLast || failures_ >= kFailureBudget) return std::nullopt;
      failed = at;
    }
    while (reached - failed > 1 && failures_ < kFailureBudget) {
      const __int128 middle = failed + (reached - failed) / 2;
      std::optional<std::int64_t> there;
      if (seek(middle, there)) {
        reached = middle;
        found = there;
      } else {
        failed = middle;
      }
    }
    return found;
  }

  UserDataStatement batch_;
  UserDataStatement single_;
  UserDataStatement seek_;
  ItemInsert& insert_;
  int failures_ = 0;
  bool complete_ = true;
};

}  // namespace

UserDataSalvage salvageUserData(const fs::path& damaged, const fs::path& workFolder) {
  const fs::path copy = workFolder / "damaged.db";
  copyFile(damaged, copy);
  const bool withLog = entryExists(withSuffix(damaged, "-wal"));
  if (withLog) copyFile(withSuffix(damaged, "-wal"), withSuffix(copy, "-wal"));

  UserDataSalvage salvage{.database = createPrivateFile(workFolder / "salvaged.db-")};
  UserDataStore target(std::make_unique<SQLite::Database>(salvage.database.string(), SQLite::OPEN_READWRITE),
                       std::nullopt);
  ensureUserDataSchema(target);

  bool repaired = false;
  bool walked = false;
  runUserDataTransaction(target, [&] {
    ItemInsert insert(target);
    std::optional<UserDataStore> source = openReadableCopy(copy, withLog, repaired);
    if (source) walked = ItemsCopy(*source, insert).run();
    if (walked) return;
    if (source) {
      try {
        executeUserData(*source, "PRAGMA wal_checkpoint(TRUNCATE)");
      } catch (const SQLite::Exception&) {
        // The pages the log holds stay unread; those of the file still count.
      }
    }
    source.reset();
    scanItemPages(copy, insert);
  });
  salvage.items = queryUserData(target, "SELECT count(*) AS c FROM user_data_items").rows.at(0).integer("c");
  salvage.complete = walked && !repaired;
  return salvage;
}

}  // namespace orvane::user_data
