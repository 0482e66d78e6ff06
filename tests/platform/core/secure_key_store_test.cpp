#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/core/keychain_secure_store.h"
#include "platform/core/secure_key_store.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::platform {
namespace {

using orvane::testing::runTask;

// A keyring must answer quickly or fail quickly; a hang fails the test here
// rather than at the test time-out.
constexpr std::chrono::seconds kKeyringLimit{20};

class InMemoryKeyStore : public SecureKeyStore {
 public:
  QCoro::Task<std::optional<std::string>> read(std::string key) override {
    const auto it = values_.find(key);
    co_return it == values_.end() ? std::nullopt : std::optional(it->second);
  }
  QCoro::Task<> write(std::string key, std::string value) override {
    values_[key] = value;
    co_return;
  }
  QCoro::Task<> remove(std::string key) override {
    values_.erase(key);
    co_return;
  }

 private:
  std::map<std::string, std::string> values_;
};

class SecureKeyStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { setSecureKeyStore(nullptr); }
};

bool anyFileUnderContains(const std::filesystem::path& root, const std::string& text) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find(text) != std::string::npos) return true;
  }
  return false;
}

// Runs against whatever keyring this machine has: with one, values round-trip;
// without one (a headless machine), every call fails promptly with a
// SecureKeyStoreError. Either way the secret never lands in a plain file or in
// the log.
TEST_F(SecureKeyStoreTest, TheKeychainStoresSecretsOrFailsPromptlyWithoutWritingThemInTheClear) {
  KeychainSecureStore store("Orvane Zuzur Tests");
  const std::string key = "pairing-key-test";
  const std::string secret = "s3cret-7f2e9a41c0";
  testing::LogCapture log;

  bool working = true;
  try {
    runTask(store.write(key, secret), kKeyringLimit);
  } catch (const SecureKeyStoreError& e) {
    working = false;
    RecordProperty("keychain_failure", e.what());
    EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << "the message names the key";
    EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos);
    EXPECT_NE(e.kind(), SecureKeyStoreError::Kind::accessDenied) << e.what();
  }

  EXPECT_FALSE(anyFileUnderContains(testing::testHome(), secret)) << "the secret was written in the clear";

  if (working) {
    EXPECT_EQ(runTask(store.read(key), kKeyringLimit), secret);
    runTask(store.write(key, "replaced"), kKeyringLimit);
    EXPECT_EQ(runTask(store.read(key), kKeyringLimit), "replaced");
    runTask(store.remove(key), kKeyringLimit);
    EXPECT_EQ(runTask(store.read(key), kKeyringLimit), std::nullopt);
    EXPECT_NO_THROW(runTask(store.remove(key), kKeyringLimit)) << "removing a missing key succeeds";
  } else {
    EXPECT_THROW(runTask(store.read(key), kKeyringLimit), SecureKeyStoreError);
    EXPECT_THROW(runTask(store.read("another-" + key), kKeyringLimit), SecureKeyStoreError);
    EXPECT_THROW(runTask(store.remove(key), kKeyringLimit), SecureKeyStoreError);
    int readFailures = 0;
    for (const auto& line : log.lines()) readFailures += line.starts_with("[secure-store] could not read") ? 1 : 0;
    EXPECT_LE(readFailures, 1) << "reads failing alike are told once, then counted";
    EXPECT_TRUE(log.contains("[secure-store] could not write")) << "each kind of failure shows";
  }

  for (const auto& line : log.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SecureKeyStoreTest, TheProcessWideStoreCanBeReplaced) {
  EXPECT_NE(dynamic_cast<KeychainSecureStore*>(&secureKeyStore()), nullptr) << "the system keyring by default";

  auto previous = setSecureKeyStore(std::make_unique<InMemoryKeyStore>());
  EXPECT_NE(dynamic_cast<KeychainSecureStore*>(previous.get()), nullptr) << "the replaced store is handed back";
  auto& store = secureKeyStore();
  ASSERT_NE(dynamic_cast<InMemoryKeyStore*>(&store), nullptr);
  runTask(store.write("session_token", "abc"));
  EXPECT_EQ(runTask(secureKeyStore().read("session_token")), "abc");
  runTask(secureKeyStore().remove("session_token"));
  EXPECT_EQ(runTask(secureKeyStore().read("session_token")), std::nullopt);

  auto replaced = setSecureKeyStore(nullptr);
  EXPECT_EQ(replaced.get(), &store);
  EXPECT_NE(dynamic_cast<KeychainSecureStore*>(&secureKeyStore()), nullptr) << "nullptr brings the keyring back";
}

}  // namespace
}  // namespace orvane::platform
