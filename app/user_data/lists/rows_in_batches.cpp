/*
 * Turns items into rows on the calling thread, pausing whenever a time slice is used up. The
 * arguments are taken by value, so the coroutine owns them across its suspensions.
 */
#include "user_data/lists/rows_in_batches.h"

#include <chrono>

#include "platform/core/async.h"
#include "user_data/items/user_data_items.h"

namespace orvane::user_data {

QCoro::Task<std::vector<UserDataListRow>> buildRowsInBatches(std::vector<UserDataItemSummary> items,
                                                             UserDataRowBuilder builder,
                                                             std::function<bool()> cancelled) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSlice = std::chrono::milliseconds(6);
  std::vector<UserDataListRow> rows;
  rows.reserve(items.size());
  auto sliceStart = Clock::now();
  for (const UserDataItemSummary& item : items) {
    rows.push_back(userDataListRowFromItem(item, builder));
    // The clock is read after each row, so even a slow row makes progress.
    if (Clock::now() - sliceStart < kSlice) continue;
    co_await platform::delay(std::chrono::milliseconds(0));
    if (cancelled && cancelled()) co_return rows;
    // Restarted after the yield, so time spent in other events is not charged to the next slice.
    sliceStart = Clock::now();
  }
  co_return rows;
}

}  // namespace orvane::user_data
