/*
 * Checks that the model cache key makes a round trip through the secure store under one fixed
 * entry name, and that store failures surface as exceptions, with an in-memory store in place of
 * the platform's.
 */
#include "viewfinder/models/model_cache_key_entry.h"

#include <gtest/gtest.h>

#include "platform/core/secure_key_store.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

TEST(ModelCacheKeyEntryTest, TheKeyIsKeptUnderItsEntryAndStoreFailuresReachTheCaller) {
  orvane::testing::ScopedInMemorySecureStore store;
  EXPECT_FALSE(orvane::testing::runTask(readModelCacheKeyEntry()));
  orvane::testing::runTask(writeModelCacheKeyEntry("-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s="));
  EXPECT_EQ(store.values().at("azwkkz_ingyg_jsccr_dytse_jxuml_jpa_g9"), "-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s=");
  EXPECT_EQ(orvane::testing::runTask(readModelCacheKeyEntry()), "-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s=");

  // Set only after the round trip has worked: an unavailable store must throw, not look like the
  // missing entry read at the start.
  store.store().failWith = platform::SecureKeyStoreError::Kind::unavailable;
  EXPECT_THROW(orvane::testing::runTask(readModelCacheKeyEntry()), platform::SecureKeyStoreError);
  EXPECT_THROW(orvane::testing::runTask(writeModelCacheKeyEntry("x")), platform::SecureKeyStoreError);
}

}  // namespace
}  // namespace orvane::viewfinder
