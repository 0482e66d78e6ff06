#include "planning/photo_calculators/camera/camera_sensor_database.h"

#include <exception>
#include <utility>
#include <vector>

#include "camera/remote/sensor_database_sources.h"
#include "planning/photo_calculators/camera/core/built_in_sensor_specs.h"
#include "platform/core/log.h"

namespace orvane::planning {

const SensorSpecList& builtInSensorSpecs() {
  static const SensorSpecList specs = camera::dedupeSensors(builtInSensorTable());
  return specs;
}

CameraSensorDatabase& CameraSensorDatabase::instance() {
  static CameraSensorDatabase database;
  return database;
}

SensorSpecList CameraSensorDatabase::currentSpecs() const { return specs_ ? specs_ : builtInSensorSpecs(); }

QCoro::Task<SensorSpecList> CameraSensorDatabase::load(bool force) {
  // A copy: the task's promise moves from a non-const lvalue, which would
  // empty the loaded list.
  if (!force && specs_) co_return SensorSpecList(specs_);
  // Two loads never ask the sources twice: the later one takes what there is now.
  if (loading_) co_return currentSpecs();
  loading_ = true;
  try {
    std::vector<common::SensorSpec> backend = co_await camera::fetchBackendSensors(force);
    if (!backend.empty()) {
      // Backend rows first, so they replace built-in rows of the same key.
      const SensorSpecList& builtIn = builtInSensorSpecs();
      backend.insert(backend.end(), builtIn->begin(), builtIn->end());
      specs_ = camera::dedupeSensors(backend);
    } else {
      specs_ = co_await camera::fetchCsvSensors(builtInSensorSpecs());
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera database] load failed, keeping the current list: ") + error.what());
  } catch (...) {
    platform::logLine("[camera database] load failed, keeping the current list");
  }
  loading_ = false;
  co_return currentSpecs();
}

void CameraSensorDatabase::resetForTesting() {
  specs_.reset();
  loading_ = false;
}

}  // namespace orvane::planning
