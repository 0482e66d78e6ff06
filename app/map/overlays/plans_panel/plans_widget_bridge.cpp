/*
 * Passes the plans panel's text and redraw requests to the home-screen channel, and reads the
 * user-data store either on the UI loop or in a background worker. A worker read brings back a
 * value or an error text; on an error the same reader runs once more on the application's own
 * store. A reader must therefore tolerate running twice and on another thread. The refresh counter
 * at the end is separate, shared by the whole process.
 */
#include "map/overlays/plans_panel/plans_widget_bridge.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {

namespace {

// The worker's answer; it catches its own failure so that only this value
// crosses back to the UI loop.
struct WorkerRead {
  nlohmann::json value;
  // When set, the read failed, and value is a null that must not be taken for an answer.
  std::optional<std::string> error;
};

WorkerRead readOnSecondConnection(const std::function<nlohmann::json(user_data::UserDataStore&)>& reader,
                                  const std::filesystem::path& path) {
  try {
    user_data::UserDataStore store = user_data::openWorkerUserDataStore(path);
    return {reader(store), std::nullopt};  // the store closes as it goes out of scope
  } catch (const std::exception& error) {
    return {nullptr, std::string(error.what())};
  } catch (...) {
    return {nullptr, std::string("unknown error")};
  }
}

}  // namespace

QCoro::Task<> saveWidgetPlans(std::string jsonText) {
  const platform::MethodChannel channel(kHomeWidgetChannel);
  QCoro::Task<nlohmann::json> saving =
      channel.invokeMethod("saveWidgetData", {{"id", kPlansWidgetDataId}, {"data", std::move(jsonText)}});
  co_await std::move(saving);  // the bridge's boolean answer says nothing more
}

QCoro::Task<> refreshPlansWidget() {
  const platform::MethodChannel channel(kHomeWidgetChannel);
  QCoro::Task<nlohmann::json> updating =
      channel.invokeMethod("updateWidget", {{"name", kPlansWidgetName}, {"iOSName", kPlansWidgetName}});
  co_await std::move(updating);
}

QCoro::Task<> preparePlansWidget() { co_return; }

QCoro::Task<nlohmann::json> runUserDataRead(std::function<nlohmann::json(user_data::UserDataStore& store)> reader,
                                            bool inWorker) {
  QCoro::Task<user_data::UserDataStore*> opening = user_data::userDataSyncService().getUserDataStore();
  user_data::UserDataStore* store = co_await std::move(opening);
  QCoro::Task<nlohmann::json> reading = runUserDataReadOn(*store, std::move(reader), inWorker);
  co_return co_await std::move(reading);
}

QCoro::Task<nlohmann::json> runUserDataReadOn(user_data::UserDataStore& appStore,
                                              std::function<nlohmann::json(user_data::UserDataStore& store)> reader,
                                              bool inWorker) {
  user_data::UserDataStore* store = &appStore;
  // A store without a path has no file for a second connection to open, so it is read directly
  // even when a worker was asked for.
  if (inWorker && store->path()) {
    const std::filesystem::path path = *store->path();
    // Copies the reader instead of moving it, because the fallback below still needs it after a
    // failed worker run.
    auto work = [reader, path] { return readOnSecondConnection(reader, path); };
    QCoro::Task<WorkerRead> running = platform::runInBackground(std::move(work));
    WorkerRead read = co_await std::move(running);
    // Tests the error and not the value, since a reader may rightly answer null.
    if (!read.error) co_return std::move(read.value);
    platform::logLine("plan read isolate failed \u2014 " + *read.error);
  }
  co_return reader(*store);
}

platform::ValueNotifier<int>& networkRefreshCounter() {
  static platform::ValueNotifier<int> counter{0};
  return counter;
}

int bumpNetworkRefreshCounter() {
  platform::ValueNotifier<int>& counter = networkRefreshCounter();
  // Taken before the store: a counter at 4 becomes 5 and the call returns 4.
  const int before = counter.value();
  counter.setValue(before + 1);
  return before;
}

}  // namespace orvane::map
