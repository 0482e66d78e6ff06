#pragma once

#include <optional>

#include "base/date_time.h"

namespace orvane::common::inline net {

// A value a source gave, with where it came from: `fetchedAt` is now for an
// answer from the network and the entry's time for one the card cache gave
// (absent for a value made without a fetch), `fromCache` is true when the
// cache stood in for a failed request or answered while offline. A source
// answers SourceResult<Fetched<T>>.
template <typename T>
struct Fetched {
  T value{};
  std::optional<base::DateTime> fetchedAt{};
  bool fromCache = false;
};

}  // namespace orvane::common::net
