#include "platform/ui/animation_preference.h"

namespace orvane::platform::ui {
namespace {

bool& disabledFlag() {
  static bool disabled = false;
  return disabled;
}

}  // namespace

bool platformDisablesAnimations() { return disabledFlag(); }

void setPlatformDisablesAnimations(bool disabled) { disabledFlag() = disabled; }

}  // namespace orvane::platform::ui
