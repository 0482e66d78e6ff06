#pragma once

namespace orvane::platform {

// The adapter's state as a Bluetooth library reports it.
enum class BleAdapterState { undetermined, on, off, unauthorized };

// Whether operations that need the adapter are refused: off, or not allowed
// to this app. An undetermined state does not refuse.
constexpr bool bleAdapterRefuses(BleAdapterState state) {
  return state == BleAdapterState::off || state == BleAdapterState::unauthorized;
}

}  // namespace orvane::platform
