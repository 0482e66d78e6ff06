#include "user_data/store/user_data_summary_loading.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/route.h"
#include "user_data/store/route_transition_wait.h"
#include "user_data/store/user_data_store_opening.h"

namespace orvane::user_data {
namespace {

// Reads the page after `cursor` into `rows` and moves the cursor past it;
// true when it was the last page.
bool appendNextPage(UserDataStore& store, std::string& cursor, OrvaneUserDataKind kind,
                    std::vector<UserDataItemSummary>& rows) {
  std::vector<UserDataItemSummary> page = queryUserDataItemSummaries(store, cursor, kind);
  const bool last = static_cast<std::int64_t>(page.size()) < kSummaryPageSize;
  if (!page.empty()) cursor = page.back().item.sid;
  rows.insert(rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
  return last;
}

}  // namespace

std::vector<UserDataItemSummary> readSummariesInWorker(const std::filesystem::path& path, OrvaneUserDataKind kind) {
  UserDataStore store = openWorkerUserDataStore(path);
  // The store closes its connection when it goes out of scope, also on failure.
  std::vector<UserDataItemSummary> rows;
  std::string cursor;
  bool last = false;
  while (!last) last = appendNextPage(store, cursor, kind, rows);
  closeUserDataStore(store);
  return rows;
}

QCoro::Task<std::vector<UserDataItemSummary>> loadUserDataItemSummaries(UserDataStore& store,
                                                                        std::function<bool()> isCancelled,
                                                                        OrvaneUserDataKind kind,
                                                                        QPointer<QWidget> listPage) {
  // Looked up at each wait: the page may have been closed meanwhile.
  const auto routeOfPage = [listPage]() -> platform::ui::Route* {
    return listPage ? platform::ui::Route::of(listPage) : nullptr;
  };

  if (store.path()) {
    std::optional<std::vector<UserDataItemSummary>> read;
    std::string failure;
    auto job = [path = *store.path(), kind] { return readSummariesInWorker(path, kind); };
    try {
      read = co_await platform::runInBackground(std::move(job));
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (read) {
      if (isCancelled()) co_return std::move(*read);
      if (static_cast<std::int64_t>(read->size()) > kLargeListRows) co_await waitForRouteTransition(routeOfPage());
      co_return std::move(*read);
    }
    platform::logLine("user-data list: " + std::string(kindName(kind)) +
                      " background read failed, reading on the main loop: " + failure);
    if (isCancelled()) co_return std::vector<UserDataItemSummary>{};
  }

  if (countUserDataItems(store, kind) > kLargeListRows) {
    co_await waitForRouteTransition(routeOfPage());
    if (isCancelled()) co_return std::vector<UserDataItemSummary>{};
  }
  std::vector<UserDataItemSummary> rows;
  std::string cursor;
  while (!appendNextPage(store, cursor, kind, rows)) {
    co_await platform::delay(std::chrono::milliseconds(0));
    co_await waitForRouteTransition(routeOfPage());
    if (isCancelled()) break;
  }
  co_return rows;
}

}  // namespace orvane::user_data
