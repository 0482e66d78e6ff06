#include "common/settings/glass_chrome_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/preferences.h"
#include "platform/services/crash_reporter.h"

namespace orvane::common::inline settings {

namespace {
constexpr const char* kEnabledKey = "viviz_glass_chrome_enabled";
constexpr const char* kOpacityKey = "viviz_glass_chrome_opacity";
}  // namespace

double clampGlassOpacity(double opacity) {
  if (!std::isfinite(opacity)) return GlassChromeSettings::kDefaultOpacity;
  return std::clamp(opacity, 0.35, 0.95);
}

GlassChromeSettings& GlassChromeSettings::instance() {
  static GlassChromeSettings* settings = new GlassChromeSettings();
  return *settings;
}

void GlassChromeSettings::load() {
  auto& prefs = platform::Preferences::instance();
  const bool enabled = prefs.getBool(kEnabledKey).value_or(false);
  // A stored NaN or infinity gives the default, as a setter would keep.
  const double opacity = clampGlassOpacity(prefs.getDouble(kOpacityKey).value_or(kDefaultOpacity));
  if (loaded_ && enabled == enabled_ && opacity == opacity_) return;
  loaded_ = true;
  enabled_ = enabled;
  opacity_ = opacity;
  notifyChanged();
}

void GlassChromeSettings::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  platform::Preferences::instance().setBool(kEnabledKey, enabled);
  notifyChanged();
}

void GlassChromeSettings::setOpacity(double opacity) {
  opacity = clampGlassOpacity(opacity);
  if (opacity == opacity_ && !std::isnan(opacity_)) return;
  opacity_ = opacity;
  platform::Preferences::instance().setDouble(kOpacityKey, opacity);
  notifyChanged();
}

void GlassChromeSettings::setOpacityUnsaved(double opacity) {
  opacity = clampGlassOpacity(opacity);
  if (opacity == opacity_ && !std::isnan(opacity_)) return;
  opacity_ = opacity;
  notifyChanged();
}

void GlassChromeSettings::setHighContrast(bool highContrast) {
  if (highContrast == highContrast_) return;
  highContrast_ = highContrast;
  notifyChanged();
}

void GlassChromeSettings::resetForTesting() {
  loaded_ = false;
  enabled_ = false;
  opacity_ = kDefaultOpacity;
  highContrast_ = false;
  notifyChanged();
}

void loadGlassChromePreferences() {
  GlassChromeSettings& settings = GlassChromeSettings::instance();
  settings.load();
  if (platform::services::isCrashReportingReady()) {
    platform::services::crashReporter().setCustomKey("glass_enabled", settings.enabled() ? "true" : "false");
  }
}

}  // namespace orvane::common::settings
