/*
 * Keeps the process-wide key store in one function-local slot, which secureKeyStore fills on
 * demand and setSecureKeyStore swaps.
 */
#include "platform/core/secure_key_store.h"

#include <utility>

#include "platform/core/keychain_secure_store.h"

namespace orvane::platform {
namespace {

std::unique_ptr<SecureKeyStore>& storeSlot() {
  static std::unique_ptr<SecureKeyStore> store;
  return store;
}

}  // namespace

SecureKeyStore& secureKeyStore() {
  auto& slot = storeSlot();
  if (!slot) slot = std::make_unique<KeychainSecureStore>();
  return *slot;
}

// A reference obtained from secureKeyStore earlier stays valid only while the caller keeps the
// returned pointer.
std::unique_ptr<SecureKeyStore> setSecureKeyStore(std::unique_ptr<SecureKeyStore> store) {
  return std::exchange(storeSlot(), std::move(store));
}

}  // namespace orvane::platform
