#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// Lists of more rows than this are handed to a page only after its entry
// transition has ended.
inline constexpr std::int64_t kLargeListRows = 300;

// Every live item of the kind as list summaries, for the plan and marker
// list pages. A store with a file is read by a background job on its own
// connection; when that fails the rows are read on the UI loop, a page at a
// time with a yield between pages. `isCancelled` tells whether the page gave
// up on the list; `listPage` is a widget of the page (its route's entry
// transition is waited for). A page that was cancelled still receives rows
// that had already been read, and an empty list when the background read
// failed. `store` must outlive the returned task.
QCoro::Task<std::vector<UserDataItemSummary>> loadUserDataItemSummaries(UserDataStore& store,
                                                                        std::function<bool()> isCancelled,
                                                                        OrvaneUserDataKind kind,
                                                                        QPointer<QWidget> listPage);

// The background job of loadUserDataItemSummaries: every summary page of
// the kind, read on a connection of its own that is closed at the end, also
// when a read fails.
std::vector<UserDataItemSummary> readSummariesInWorker(const std::filesystem::path& path, OrvaneUserDataKind kind);

}  // namespace orvane::user_data
