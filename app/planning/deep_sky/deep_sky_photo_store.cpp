/*
 * Loads photo bytes and lets callers who ask for the same file share one fetch. load reads a
 * bundled photo directly; for another it adds a completer to the file's waiter list in
 * inFlightLoads_, and the first caller also starts runLoad, which completes the whole list with
 * the bytes or with the error.
 */
#include "planning/deep_sky/deep_sky_photo_store.h"

#include <exception>

#include "planning/deep_sky/core/deep_sky_photo_assets.h"
#include "platform/core/async.h"

namespace orvane::planning {

QCoro::Task<std::string> DeepSkyPhotoStore::load(DeepSkyImageRecord record) {
  if (isBundledThumbnail(record)) {
    QCoro::Task<std::string> reading = readPhotoAsset(deepSkyImageAssetPath(record));
    co_return co_await std::move(reading);
  }
  const std::string fileName = record.imageFile;
  platform::Completer<std::string> result;
  auto found = inFlightLoads_.find(fileName);
  if (found != inFlightLoads_.end()) {
    found->second->push_back(result);
  } else {
    auto waiters = std::make_shared<Waiters>(Waiters{result});
    // The entry goes in before runLoad starts, since a fetch that ends at once must find it to
    // erase it.
    inFlightLoads_.emplace(fileName, waiters);
    platform::runDetached(runLoad(fileName, waiters));
  }
  co_return co_await result;
}

QCoro::Task<> DeepSkyPhotoStore::runLoad(std::string fileName, std::shared_ptr<Waiters> waiters) {
  std::string bytes;
  std::exception_ptr failure;
  try {
    QCoro::Task<std::string> fetching = fetchDeepSkyPhotoFile(fileName, downloadPhoto, photoCacheFolder);
    bytes = co_await std::move(fetching);
  } catch (...) {
    failure = std::current_exception();
  }
  // The store lives for the process, so `this` is still here.
  if (const auto entry = inFlightLoads_.find(fileName); entry != inFlightLoads_.end() && entry->second == waiters) {
    // Erased before the waiters are completed, so a caller that asks again on resuming starts a
    // new load instead of joining a list already served.
    inFlightLoads_.erase(entry);
  }
  for (const auto& waiter : *waiters) {
    if (failure) {
      waiter.completeError(failure);
    } else {
      waiter.complete(bytes);
    }
  }
}

DeepSkyPhotoStore& deepSkyPhotoStore() {
  static DeepSkyPhotoStore store;
  return store;
}

QCoro::Task<std::string> loadDeepSkyPhoto(const DeepSkyImageRecord& record) {
  return deepSkyPhotoStore().load(record);
}

}  // namespace orvane::planning
