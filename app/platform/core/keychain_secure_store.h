#pragma once

#include <string>

#include "platform/core/secure_key_store.h"

namespace orvane::platform {

// The secure key store over the system keyring (Secret Service or KWallet on
// Linux, Keychain on macOS, Credential Manager on Windows) through qtkeychain.
// There is no fallback to a plain file: without a keyring every call fails
// with kind unavailable. A call needs only what it was given, so the store
// object may go away while calls run. Logs name at most the key.
class KeychainSecureStore : public SecureKeyStore {
 public:
  static constexpr const char* kDefaultService = "Orvane Zuzur";

  // service: the keyring's namespace for the keys (tests use their own).
  explicit KeychainSecureStore(std::string service = kDefaultService);

  QCoro::Task<std::optional<std::string>> read(std::string key) override;
  QCoro::Task<> write(std::string key, std::string value) override;
  QCoro::Task<> remove(std::string key) override;

 private:
  std::string service_;
};

}  // namespace orvane::platform
