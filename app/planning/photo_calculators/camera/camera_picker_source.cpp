/*
 * Adapts the process-wide sensor database to the callbacks the camera picker reads. The lists are
 * copied into plain vectors, so the picker's bodies stay as they are when a later load replaces
 * the database's list. The supported makers are read once, when the source is built.
 */
#include "planning/photo_calculators/camera/camera_picker_source.h"

#include "planning/photo_calculators/camera/camera_sensor_database.h"

namespace orvane::planning {
namespace {

// A null list becomes an empty vector, so callers need no null check.
std::vector<common::SensorSpec> copied(const SensorSpecList& list) {
  return list ? *list : std::vector<common::SensorSpec>{};
}

}  // namespace

CameraPickerSource cameraDatabasePickerSource() {
  return {.currentSpecs = [] { return copied(CameraSensorDatabase::instance().currentSpecs()); },
          .load = [](bool force) -> QCoro::Task<std::vector<common::SensorSpec>> {
            co_return copied(co_await CameraSensorDatabase::instance().load(force));
          },
          .isRemoteSupported = [](const std::string& maker,
                                  const std::string& model) { return isRemoteSupportedBody(maker, model); },
          .remoteSupportedMakers = remoteSupportedMakers()};
}

}  // namespace orvane::planning
