// A connection is refused before it starts while the adapter is off.
#include "platform/services/ble/core/ble_access.h"

#include <gtest/gtest.h>

#include "base/bluetooth_off.h"

namespace orvane::platform {
namespace {

class Adapter final : public BleAccess {
 public:
  explicit Adapter(bool off) : off_(off) {}
  bool adapterOff() const override { return off_; }

 private:
  bool off_;
};

TEST(BluetoothOff, EnsuringBluetoothOnThrowsOnlyWhileTheAdapterIsOff) {
  EXPECT_NO_THROW(ensureBluetoothOn(Adapter(false)));
  EXPECT_THROW(ensureBluetoothOn(Adapter(true)), base::BluetoothOffError);
}

}  // namespace
}  // namespace orvane::platform
