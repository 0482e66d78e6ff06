#include "weather/bodies/small_body_catalogue_loader.h"

#include <QFile>
#include <exception>
#include <string>
#include <vector>


#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::weather {

namespace {

enum class LoadState { idle, loading, loaded, failed };

struct CatalogueHolder {
  std::string assetPath = kSmallBodyCatalogueAsset;
  LoadState state = LoadState::idle;
  std::exception_ptr failure;
  std::vector<platform::Completer<void>> waiters;
  std::shared_ptr<const SmallBodyCatalogue> catalogue;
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
  std::shared_ptr<const SmallBodyCatalogue> loaded;
  std::exception_ptr failure;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    const std::string message =
        "small-body catalogue " + path + ": cannot be opened (" + file.errorString().toStdString() + ")";
    platform::logLine("[asteroids] " + message);
    failure = std::make_exception_ptr(SmallBodyCatalogueError(message));
  } else {
    auto parse = [bytes = file.readAll(), path] {
      return std::make_shared<const SmallBodyCatalogue>(smallBodyCatalogueFromJson(
          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path));
    };
    // The task is made outside the co_await expression: GCC 12 destroys a
    // lambda temporary inside one twice.
    QCoro::Task<std::shared_ptr<const SmallBodyCatalogue>> parsing = platform::runInBackground(std::move(parse));
    try {
      loaded = co_await std::move(parsing);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[asteroids] the catalogue could not be loaded: ") + error.what());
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

QCoro::Task<std::shared_ptr<const SmallBodyCatalogue>> loadSmallBodyCatalogue() {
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
  co_return std::shared_ptr<const SmallBodyCatalogue>(holder().catalogue);
}

void resetSmallBodyCatalogueForTesting(const char* assetPath) {
  CatalogueHolder& state = holder();
  const int generation = state.generation + 1;
  state = CatalogueHolder{};
  state.generation = generation;
  state.assetPath = assetPath;
}

}  // namespace orvane::weather
