/*
 * Turns a failed action into a log line; only exceptions derived from std::exception are caught,
 * others reach the awaiter.
 */
#include "camera/remote/quiet_camera_action.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace orvane::camera {

QCoro::Task<> runQuietCameraAction(QCoro::Task<> action) {
  try {
    co_await action;
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu: action failed ") + error.what());
  }
}

}  // namespace orvane::camera
