#pragma once

namespace orvane::platform::ui {

// Whether the platform asks applications to leave out animations (an
// accessibility setting of reduced motion). Qt 6.4 reports no such setting on
// the desktop platforms, so it answers false unless a platform integration
// (or a test) has set it. UI thread.
bool platformDisablesAnimations();
void setPlatformDisablesAnimations(bool disabled);

}  // namespace orvane::platform::ui
