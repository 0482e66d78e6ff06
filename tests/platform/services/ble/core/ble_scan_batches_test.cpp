// A scan's batches reach the results callback and end the scan once.
#include "platform/services/ble/core/ble_scan_batches.h"

#include <gtest/gtest.h>

#include "platform/services/ble/core/ble_adapter_state.h"

namespace orvane::platform {
namespace {

BleScanResult seen(const std::string& id, const std::string& name) { return {{id, name}, {}, {}, name}; }

TEST(BleScanBatches, AStopIsDueOnceEvenWhenLaterBatchesMatchToo) {
  std::vector<std::size_t> handed;
  BleScanBatches batches([](const BleScanResult& result) { return result.advertisedName.starts_with("ILCE"); },
                         [&](const std::vector<BleScanResult>& sofar) { handed.push_back(sofar.size()); });
  const BleScanResult phone = seen("01", "Phone");
  const BleScanResult camera = seen("02", "ILCE-7M4");
  const BleScanResult other = seen("03", "ILCE-1");
  ASSERT_TRUE(batches.wanted());
  EXPECT_FALSE(batches.take({phone}, {phone}));
  EXPECT_TRUE(batches.take({camera, phone}, {phone, camera}));
  EXPECT_FALSE(batches.take({other}, {phone, camera, other}));
  // Every batch still reaches the callback with the list so far.
  EXPECT_EQ(handed, (std::vector<std::size_t>{1, 2, 3}));
}

TEST(BleScanBatches, WithoutAPredicateNoStopIsDueAndWithNeitherNoBatchIsWanted) {
  int calls = 0;
  BleScanBatches following({}, [&](const std::vector<BleScanResult>&) { ++calls; });
  EXPECT_FALSE(following.take({seen("01", "ILCE-7M4")}, {seen("01", "ILCE-7M4")}));
  EXPECT_EQ(calls, 1);
  BleScanBatches stopping([](const BleScanResult&) { return true; }, {});
  EXPECT_TRUE(stopping.wanted());
  EXPECT_TRUE(stopping.take({seen("01", "")}, {seen("01", "")}));
  EXPECT_FALSE(BleScanBatches({}, {}).wanted());
}

TEST(BleAdapterState, OnlyOffAndUnauthorizedRefuse) {
  const struct {
    BleAdapterState state;
    bool refuses;
  } cases[] = {{BleAdapterState::undetermined, false},
               {BleAdapterState::on, false},
               {BleAdapterState::off, true},
               {BleAdapterState::unauthorized, true}};
  for (const auto& c : cases) EXPECT_EQ(bleAdapterRefuses(c.state), c.refuses) << static_cast<int>(c.state);
}

}  // namespace
}  // namespace orvane::platform
