#pragma once

#include <functional>

#include "platform/core/stream.h"

namespace orvane::platform::services {

// The platform's ambient-light readings in lux. The stream is opened once per
// run and shared by every listener. This desktop has no ambient-light sensor:
// unless a source is installed, each first listener gets a PlatformError with
// the code "UNAVAILABLE" on the next turn of the loop.
Stream<double> ambientLightStream();

// Installs the stream a platform with a sensor offers (tests give their own);
// later calls of ambientLightStream() return it.
void setAmbientLightStream(Stream<double> stream);

}  // namespace orvane::platform::services
