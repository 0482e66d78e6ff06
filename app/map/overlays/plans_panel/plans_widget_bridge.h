#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/value_notifier.h"

namespace orvane::user_data {
class UserDataStore;
}

namespace orvane::map {

// The operating system's home-screen panel of upcoming plans and the reads
// that fill it.

// The channel of the home-screen panel bridge and the panel's data id.
inline constexpr const char* kHomeWidgetChannel = "home_widget";
inline constexpr const char* kPlansWidgetDataId = "orvaneearth_widget_plans";
// The panel's names on the platforms that have one.
inline constexpr const char* kPlansWidgetName = "OrvaneEarthPlansWidget";

// Stores the panel's JSON text under "orvaneearth_widget_plans"
// ("saveWidgetData"). A host without the bridge fails with MissingPluginError,
// which the publisher logs.
QCoro::Task<> saveWidgetPlans(std::string jsonText);

// Asks the bridge to redraw the plans panel ("updateWidget").
QCoro::Task<> refreshPlansWidget();

// Nothing to prepare on this platform; completes at once.
QCoro::Task<> preparePlansWidget();

// Runs `reader` on the user-data store: with `inWorker` and a store on a
// file, on a second connection to that file in a background worker (closed
// afterwards, also when the reader throws); when that fails, logged and run
// again on the application's own store on the UI loop, as without `inWorker`.
// A failure on the UI loop reaches the caller.
QCoro::Task<nlohmann::json> runUserDataRead(std::function<nlohmann::json(user_data::UserDataStore& store)> reader,
                                            bool inWorker);
// The same over a given store, which outlives the read.
QCoro::Task<nlohmann::json> runUserDataReadOn(user_data::UserDataStore& store,
                                              std::function<nlohmann::json(user_data::UserDataStore& store)> reader,
                                              bool inWorker);

// The process-wide counter that network-dependent views reload on.
platform::ValueNotifier<int>& networkRefreshCounter();
// Adds 1 (telling the listeners) and answers the value before.
int bumpNetworkRefreshCounter();

}  // namespace orvane::map
