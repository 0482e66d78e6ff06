#include "planning/deep_sky/deep_sky_catalogue_loader.h"

#include <QFile>
#include <exception>
#include <string>
#include <vector>

#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

enum class LoadState { idle, loading, loaded, failed };

struct CatalogueHolder {
  std::string assetPath = kDeepSkyCatalogueAsset;
  LoadState state = LoadState::idle;
  std::exception_ptr failure;
  std::vector<platform::Completer<void>> waiters;
  std::shared_ptr<const DeepSkyCatalogue> catalogue;
  int generation = 0;  // a reset during a load drops that load's outcome
};

CatalogueHolder& holder() {
  static CatalogueHolder instance;
  return instance;
}

void settleWaiters(CatalogueHolder& state) {
  std::vector<platform::Completer<void>> waiters = std::move(state.waiters);
  state.waiters.clear();
  for (const auto& waiter : waiters) {
    if (state.failure) {
      waiter.completeError(state.failure);
    } else {
      waiter.complete();
    }
  }
}

QCoro::Task<> runLoad(int generation, std::string path) {
  std::shared_ptr<const DeepSkyCatalogue> loaded;
  std::exception_ptr failure;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    const std::string message =
        "deep-sky catalogue " + path + ": cannot be opened (" + file.errorString().toStdString() + ")";
    platform::logLine("[deep_sky] " + message);
    failure = std::make_exception_ptr(DeepSkyCatalogueError(message));
  } else {
    auto parse = [bytes = file.readAll(), path] {
      return std::make_shared<const DeepSkyCatalogue>(parseDeepSkyCatalogue(
          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path));
    };
    // The task is made outside the co_await expression: GCC 12 destroys a
    // lambda temporary inside one twice.
    QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> parsing = platform::runInBackground(std::move(parse));
    try {
      loaded = co_await std::move(parsing);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[deep_sky] the catalogue could not be loaded: ") + error.what());
      failure = std::current_exception();
    }
  }
  CatalogueHolder& state = holder();
  if (state.generation != generation) co_return;
  if (failure) {
    state.failure = failure;
    state.state = LoadState::failed;
  } else {
    state.catalogue = std::move(loaded);
    state.state = LoadState::loaded;
  }
  settleWaiters(state);
}

}  // namespace

QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> loadDeepSkyCatalogue() {
  CatalogueHolder& state = holder();
  if (state.state == LoadState::failed) std::rethrow_exception(state.failure);
  if (state.state != LoadState::loaded) {
    platform::Completer<void> done;
    state.waiters.push_back(done);
    if (state.state == LoadState::idle) {
      state.state = LoadState::loading;
      platform::runDetached(runLoad(state.generation, state.assetPath));
    }
    co_await done;
  }
  co_return std::shared_ptr<const DeepSkyCatalogue>(holder().catalogue);
}

void resetDeepSkyCatalogueForTesting(const char* assetPath) {
  CatalogueHolder& state = holder();
  const int generation = state.generation + 1;
  state = CatalogueHolder{};
  state.generation = generation;
  state.assetPath = assetPath;
}

}  // namespace orvane::planning
