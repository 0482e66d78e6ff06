#include "weather/tides/tide_service.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace orvane::weather {
namespace {

// Every provider is handed the service of that provider, and no two share one:
// a service registered under the wrong provider would send its stations to
// another country's address.
TEST(TideServiceOfProvider, EachProviderHasItsOwnService) {
  std::set<const TideService*> seen;
  for (TideProvider provider : kTideProviders) {
    SCOPED_TRACE(tideProviderName(provider));
    const TideService& service = tideService(provider);
    EXPECT_EQ(service.provider(), provider);
    EXPECT_TRUE(seen.insert(&service).second) << "shared with another provider";
  }
  EXPECT_EQ(seen.size(), kTideProviders.size());
}

// One past the last provider.
TEST(TideServiceOfProvider, AValueOutsideTheProvidersIsRefused) {
  EXPECT_THROW(tideService(static_cast<TideProvider>(kTideProviders.size())), std::out_of_range);
}

}  // namespace
}  // namespace orvane::weather
