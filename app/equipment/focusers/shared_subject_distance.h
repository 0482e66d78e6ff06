#pragma once

#include <optional>

#include "platform/core/value_notifier.h"

namespace orvane::equipment {

// The distance to the subject in metres that a focuser or a tool last
// measured, shared across the app; none until one is known. UI loop only.
platform::ValueNotifier<std::optional<double>>& sharedSubjectDistance();

}  // namespace orvane::equipment
