#pragma once

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvane::platform {

// A failure of the secure key store. The message names the key, never its value.
class SecureKeyStoreError : public std::runtime_error {
 public:
  enum class Kind {
    unavailable,   // no secure store on this system (no keyring service)
    accessDenied,  // the store or the user refused access
    other,
  };

  SecureKeyStoreError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

  Kind kind() const noexcept { return kind_; }

 private:
  Kind kind_;
};

// Where secrets live (session tokens, camera pairing keys, passwords, user
// service keys): a store of text values by key, kept by the system's keyring,
// never in a plain file. Failures throw SecureKeyStoreError. Used on the UI loop.
class SecureKeyStore {
 public:
  virtual ~SecureKeyStore() = default;

  // The value stored under key, or none when there is none.
  virtual QCoro::Task<std::optional<std::string>> read(std::string key) = 0;
  // Stores value under key, replacing an earlier value.
  virtual QCoro::Task<> write(std::string key, std::string value) = 0;
  // Removes key; removing a key that is not there succeeds.
  virtual QCoro::Task<> remove(std::string key) = 0;
};

// The process-wide store; the system keyring (KeychainSecureStore) unless
// replaced.
SecureKeyStore& secureKeyStore();

// Replaces the process-wide store (tests, platforms with another store) and
// returns the previous one, so that calls running on it can finish; nullptr
// brings back the system keyring on the next secureKeyStore().
std::unique_ptr<SecureKeyStore> setSecureKeyStore(std::unique_ptr<SecureKeyStore> store);

}  // namespace orvane::platform
