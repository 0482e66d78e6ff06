#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::weather {

// The title and issue time at the head of a NOAA SWPC text product.
struct ProductHeader {
  std::string title{};                    // possibly empty
  std::optional<std::int64_t> issued{};   // milliseconds since the epoch, UTC

  friend bool operator==(const ProductHeader&, const ProductHeader&) = default;
};

// Line 0 ":Product: <title>" (file-name suffixes of the 27-day, 45-day and
// daily-indices products cut off) and line 1 ":Issued: 2026 Dec 16 0030 UTC".
// Fewer than two lines, or lines of another form, leave the parts empty.
ProductHeader parseProductHeader(const std::vector<std::string_view>& lines);

}  // namespace orvane::weather
