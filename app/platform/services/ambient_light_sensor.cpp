#include "platform/services/ambient_light_sensor.h"

#include <QTimer>
#include <optional>

#include "platform/core/platform_error.h"

namespace orvane::platform::services {
namespace {

std::optional<Stream<double>>& installed() {
  static std::optional<Stream<double>> stream;
  return stream;
}

// The stream of a desktop without a sensor: it says so to whoever listens.
Stream<double> unavailableStream() {
  Stream<double> stream;
  stream.setOnListen([weak = stream.weakRef()] {
    // Not from inside listen(): the listener keeps its subscription first.
    QTimer::singleShot(0, [weak] {
      if (auto stream = weak.lock(); stream && !stream->isClosed()) {
        stream->addError(std::make_exception_ptr(
            PlatformError("UNAVAILABLE", "This device has no ambient-light sensor")));
      }
    });
  });
  return stream;
}

}  // namespace

Stream<double> ambientLightStream() {
  if (!installed()) installed() = unavailableStream();
  return *installed();
}

void setAmbientLightStream(Stream<double> stream) { installed() = std::move(stream); }

}  // namespace orvane::platform::services
