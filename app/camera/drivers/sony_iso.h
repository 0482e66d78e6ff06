#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "camera/drivers/sony_camera_driver.h"

namespace orvane::camera {

// The ISO dial property of bodies that are set by turning it.
inline constexpr std::uint32_t kSonyIsoDial = 0xD20D;
// The ISO property written directly.
inline constexpr std::uint32_t kSonyIso = 0xD21E;

// Turns the body's ISO dial step by step to an ISO value.
using SonyIsoDialStepper = std::function<QCoro::Task<>(SonyCameraDriver& camera, std::uint32_t iso)>;

// Sets the ISO of a Sony body: by turning the dial (`stepDial`) when the body
// lists 0xD20D among `supportedProperties`, else by writing 0xD21E with the
// value as four little-endian bytes through operation 0x9205. A dial body
// without a dial stepper throws CameraError failed.
QCoro::Task<> setSonyIso(SonyCameraDriver& camera, std::uint32_t iso,
                         std::vector<std::uint32_t> supportedProperties, SonyIsoDialStepper stepDial = {});

// `value` as four bytes, little-endian.
std::vector<std::uint8_t> sonyUint32Bytes(std::uint32_t value);

}  // namespace orvane::camera
