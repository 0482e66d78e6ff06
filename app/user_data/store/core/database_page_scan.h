#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "user_data/store/core/user_data_value.h"

namespace orvane::user_data {

// The rows of a SQLite database read straight from its pages, for a file
// whose b-tree can no longer be walked: an interior page that is damaged hides
// every leaf below it from SQLite, though the leaves themselves are whole.
// Each page that reads as a table leaf (SQLite's file format) gives up its
// cells, payloads that spill onto overflow pages included; pages on the free
// list are passed over, since they hold rows that were deleted. Whatever a
// page holds is checked against the page before it is used, so damage costs
// the cells it hits and nothing else.

// Reads page `number` (1 is the first) into `bytes`; false when it cannot.
using DatabasePageReader = std::function<bool(std::uint32_t number, std::vector<unsigned char>& bytes)>;

// The layout that the database header gives, as the scan uses it.
struct DatabaseLayout {
  std::uint32_t pageSize = 4096;
  std::uint32_t pageCount = 0;
  std::uint32_t reservedBytes = 0;  // at the end of every page
  std::uint32_t firstFreelistTrunk = 0;
};

// The layout in the first 100 bytes of a database, none when the page size
// there is not one SQLite allows; `fileSize` gives the page count.
std::optional<DatabaseLayout> readDatabaseLayout(const std::vector<unsigned char>& header, std::uint64_t fileSize);

// Hands the column values of every row of every table leaf page to `row`,
// page by page (a BLOB reads as its bytes in a text). Reads each
// page at most twice: once as a page of the scan, and once as an overflow page
// of the one cell that claims it first (a page claimed again is damage).
void scanTableLeafRows(const DatabasePageReader& read, const DatabaseLayout& layout,
                       const std::function<void(std::vector<UserDataValue>)>& row);

}  // namespace orvane::user_data
