#pragma once

#include "map/engines/providers/provider_credentials_store.h"
#include "map/regions/map_view_fixture.h"
#include "platform/ui/theme.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::map::testing {

// The English window of the map views over the application's credentials
// store, loaded afresh from an in-memory keyring; nobody is signed in.
class CredentialsViewTest : public MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    store.resetForTesting();
    orvane::testing::runTask(store.load());
  }
  void TearDown() override {
    MapViewTest::TearDown();
    store.resetForTesting();
  }
  const platform::ui::ThemeColors& colors() const { return platform::ui::Theme::of(window.get()).colors(); }

  orvane::testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
};

}  // namespace orvane::map::testing
