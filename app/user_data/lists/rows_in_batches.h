#pragma once

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/lists/user_data_list_row.h"
#include "user_data/store/user_data_queries.h"

namespace orvane::user_data {

// The rows of listed items in order, built in slices of about 6 ms with a
// yield to the event loop between slices; `cancelled` is asked after each
// yield, and when it answers true the rows built so far are returned.
QCoro::Task<std::vector<UserDataListRow>> buildRowsInBatches(std::vector<UserDataItemSummary> items,
                                                             UserDataRowBuilder builder,
                                                             std::function<bool()> cancelled);

}  // namespace orvane::user_data
