// Fuzzes the readers that rescue a damaged user-data store: the check of a
// write-ahead log and the scan of a database's pages for rows. Their input is
// a file that is damaged by definition: whatever it holds, they must finish
// without reading outside it, and the scan must read no page more than twice.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/finding.h"
#include "user_data/store/core/database_page_scan.h"
#include "user_data/store/core/write_ahead_log_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  std::istringstream log(std::string(reinterpret_cast<const char*>(data), size));
  checkWriteAheadLog(log);

  const std::vector<unsigned char> bytes(data, data + size);
  const DatabaseLayout layout = readDatabaseLayout(bytes, size).value_or(DatabaseLayout{
      .pageSize = 512, .pageCount = static_cast<std::uint32_t>(size / 512)});
  std::map<std::uint32_t, int> reads;
  const DatabasePageReader read = [&](std::uint32_t number, std::vector<unsigned char>& page) {
    if (++reads[number] > 2) finding("a page was read more than twice");
    const std::size_t start = std::size_t{number - 1} * layout.pageSize;
    if (number == 0 || start + layout.pageSize > bytes.size()) return false;
    page.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(start + layout.pageSize));
    return true;
  };
  scanTableLeafRows(read, layout, [](std::vector<UserDataValue>) {});
  return 0;
}
