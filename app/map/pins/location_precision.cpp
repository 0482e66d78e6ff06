#include "map/pins/location_precision.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/method_channel.h"

namespace orvane::map {

QCoro::Task<bool> applyLocationTracking() {
  try {
    // Built before the co_await: GCC 12 cannot keep a braced list alive across it.
    nlohmann::json options{{"minTimeMs", 0}, {"minDistanceMeters", 0.0}, {"highAccuracy", true}};
    const platform::MethodChannel channel(kDeviceLocationChannel);
    const nlohmann::json answer = co_await channel.invokeMethod("setPrecision", std::move(options));
    co_return answer.is_boolean() && answer.get<bool>();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[location] precise tracking not applied: ") + error.what());
    co_return false;
  }
}

}  // namespace orvane::map
