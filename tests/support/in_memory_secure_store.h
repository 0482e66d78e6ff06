#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/secure_key_store.h"

namespace orvane::testing {

// A secure key store in memory, installed as the process-wide store while the
// object lives (test machines have no keyring). Its values outlive the
// objects that use it, as the system keyring outlives a run of the app.
// `failWith` makes every call fail with that kind, as a missing keyring does.
class InMemorySecureStore : public platform::SecureKeyStore {
 public:
  using Values = std::map<std::string, std::string>;

  QCoro::Task<std::optional<std::string>> read(std::string key) override {
    failIfAsked(key);
    const auto it = values_->find(key);
    co_return it == values_->end() ? std::nullopt : std::optional(it->second);
  }
  QCoro::Task<> write(std::string key, std::string value) override {
    failIfAsked(key);
    (*values_)[key] = std::move(value);
    co_return;
  }
  QCoro::Task<> remove(std::string key) override {
    failIfAsked(key);
    values_->erase(key);
    co_return;
  }

  std::shared_ptr<Values> values_ = std::make_shared<Values>();
  std::optional<platform::SecureKeyStoreError::Kind> failWith;

 private:
  void failIfAsked(const std::string& key) const {
    if (failWith) throw platform::SecureKeyStoreError(*failWith, "no keyring for " + key);
  }
};

// Installs an InMemorySecureStore for the life of the object and brings the
// previous store back after.
class ScopedInMemorySecureStore {
 public:
  ScopedInMemorySecureStore() {
    auto store = std::make_unique<InMemorySecureStore>();
    store_ = store.get();
    previous_ = platform::setSecureKeyStore(std::move(store));
  }
  ~ScopedInMemorySecureStore() { platform::setSecureKeyStore(std::move(previous_)); }
  ScopedInMemorySecureStore(const ScopedInMemorySecureStore&) = delete;
  ScopedInMemorySecureStore& operator=(const ScopedInMemorySecureStore&) = delete;

  InMemorySecureStore& store() { return *store_; }
  const InMemorySecureStore::Values& values() const { return *store_->values_; }

 private:
  InMemorySecureStore* store_ = nullptr;
  std::unique_ptr<platform::SecureKeyStore> previous_;
};

}  // namespace orvane::testing
