#pragma once

#include <optional>
#include <utility>

#include "common/net/fetch_outcome.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"

namespace orvane::weather::tidetest {

// The outcome a card would show for the answer; none for a value.
template <typename T>
std::optional<common::FetchOutcome> outcomeOf(const common::SourceResult<T>& result) {
  if (result.ok()) return std::nullopt;
  return result.error().outcome();
}

// A fake source's answers: a value (no fetch time, not from the cache), or
// the failure whose outcome the cards show.
template <typename T>
common::Fetched<T> answerOf(T value) {
  return common::Fetched<T>{.value = std::move(value)};
}
inline common::SourceError failureOf(common::FetchOutcome outcome) {
  return common::sourceErrorOfOutcome("test", outcome);
}

}  // namespace orvane::weather::tidetest
