#pragma once

#include <string>
#include <string_view>

namespace orvane::equipment {

// Bluetooth device ids of classic serial-profile devices carry this prefix in
// front of the address the host reported; every other id is Bluetooth LE.
inline constexpr std::string_view kClassicBluetoothPrefix = "classic:";

// True exactly when the id begins with "classic:" (case-sensitive).
bool isClassicBluetoothAddress(std::string_view deviceId);
// The device address of a classic id: the id without its prefix.
std::string classicBluetoothDeviceAddress(std::string_view deviceId);

}  // namespace orvane::equipment
