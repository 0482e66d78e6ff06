/*
 * Defines the constructor and destructor here because destroying the owned controller needs its
 * complete type.
 */
#include "equipment/focusers/focuser_device.h"

#include <utility>

#include "equipment/focusers/focus_run_controller.h"

namespace orvane::equipment {

FocuserDevice::FocuserDevice(std::string id) : id_(std::move(id)) {}

FocuserDevice::~FocuserDevice() = default;

}  // namespace orvane::equipment
