#include "map/overlays/sky_and_alignment/sky_catalogue.h"

#include <QFile>
#include <exception>
#include <stdexcept>
#include <string>

#include "map/overlays/sky_and_alignment/core/sky_catalogue_reader.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::map {

namespace {

enum class LoadState { idle, loading, loaded, failed };

struct CatalogueHolder {
  std::string assetPath = kSkyCatalogueAsset;
  LoadState state = LoadState::idle;
  std::exception_ptr failure;
  std::vector<platform::Completer<void>> waiters;
  std::shared_ptr<const std::vector<CatalogStar>> stars;
  std::shared_ptr<const std::vector<StarSegment>> segments;
  int generation = 0;  // a reset during a load drops that load's outcome
};

CatalogueHolder& holder() {
  static CatalogueHolder instance;
  return instance;
}

SkyCatalogue readAsset(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("star list " + path + ": cannot be opened (" + file.errorString().toStdString() + ")");
  }
  const QByteArray bytes = file.readAll();
  return readSkyCatalogue(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path);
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
  std::optional<SkyCatalogue> loaded;
  std::exception_ptr failure;
  // The task is made outside the co_await expression: GCC 12 destroys a
  // lambda temporary inside one twice.
  auto read = [path] { return readAsset(path); };
  QCoro::Task<SkyCatalogue> reading = platform::runInBackground(std::move(read));
  try {
    loaded = co_await std::move(reading);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[sky] the star list could not be loaded: ") + error.what());
    failure = std::current_exception();
  }
  CatalogueHolder& state = holder();
  if (state.generation != generation) co_return;
  if (failure) {
    state.failure = failure;
    state.state = LoadState::failed;
  } else {
    // Both lists appear together: a reader never sees stars without their lines.
    state.stars = std::make_shared<const std::vector<CatalogStar>>(std::move(loaded->stars));
    state.segments = std::make_shared<const std::vector<StarSegment>>(std::move(loaded->segments));
    state.state = LoadState::loaded;
  }
  settleWaiters(state);
}

}  // namespace

QCoro::Task<> ensureSkyCatalogueLoaded() {
  CatalogueHolder& state = holder();
  if (state.state == LoadState::loaded) co_return;
  if (state.state == LoadState::failed) std::rethrow_exception(state.failure);
  platform::Completer<void> done;
  state.waiters.push_back(done);
  if (state.state == LoadState::idle) {
    state.state = LoadState::loading;
    platform::runDetached(runLoad(state.generation, state.assetPath));
  }
  co_await done;
}

std::shared_ptr<const std::vector<CatalogStar>> loadedSkyStars() { return holder().stars; }

std::shared_ptr<const std::vector<StarSegment>> loadedSkySegments() { return holder().segments; }

void resetSkyCatalogueForTesting(const char* assetPath) {
  CatalogueHolder& state = holder();
  const int generation = state.generation + 1;
  state = CatalogueHolder{};
  state.generation = generation;
  state.assetPath = assetPath;
}

}  // namespace orvane::map
