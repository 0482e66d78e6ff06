#include "map/engines/effective_map_engine.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

using P = geodata::HomeMapProvider;

TEST(EffectiveMapEngineTest, UnavailableAndUnsafeEnginesAreReplaced) {
  struct Case {
    P requested;
    std::set<P> unsafe;
    P expected;
  };
  const Case cases[] = {
      {P::apple, {}, P::google},
      {P::amap, {}, P::raster},
      {P::mapbox, {}, P::raster},
      {P::kakao, {}, P::kakao},
      {P::google, {P::google}, P::raster},
      {P::raster, {P::raster}, P::google},
      // AMap and Mapbox are never their own engine here, so with both raster
      // and google unsafe nothing qualifies.
      {P::raster, {P::raster, P::google}, P::google},
      {P::windy, {P::windy, P::raster}, P::google},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(effectiveMapEngine(c.requested, c.unsafe), c.expected) << static_cast<int>(c.requested);
  }
  EXPECT_EQ(effectiveMapEngine(P::amap, {}, P::google), P::google) << "another fallback engine";
}

}  // namespace
}  // namespace orvane::map
