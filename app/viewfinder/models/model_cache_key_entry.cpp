/*
 * Reads and writes one text entry of the secure key store through coroutines.
 */
#include "viewfinder/models/model_cache_key_entry.h"

#include "platform/core/secure_key_store.h"

namespace orvane::viewfinder {

QCoro::Task<std::optional<std::string>> readModelCacheKeyEntry() {
  co_return co_await platform::secureKeyStore().read(kModelCacheKeyEntry);
}

// Taken by value, so the text outlives any suspension.
QCoro::Task<> writeModelCacheKeyEntry(std::string keyText) {
  co_await platform::secureKeyStore().write(kModelCacheKeyEntry, std::move(keyText));
}

}  // namespace orvane::viewfinder
