#include "common/settings/glass_chrome_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/crash_reporter.h"

namespace orvane::common::inline settings {

namespace {
constexpr const char* kEnabledKey = "viviz_glass_chrome_enabled";
constexpr const char* kOpacityKey = "viviz_glass_chrome_opacity";
}  // namespace

double clampGlassOpacity(double opacity) {
  if (!std::isfinite(opacity)) return GlassChromeSettings::kDefaultOpacity;
  return std::clamp(opacity, GlassChromeSettings::kMinOpacity, GlassChromeSettings::kMaxOpacity);
}

GlassChromeSettings& GlassChromeSettings::instance() {
  static GlassChromeSettings* settings = new GlassChromeSettings();
  return *settings;
}

void GlassChromeSettings::load() {
  auto& prefs = platform::Preferences::instance();
  const auto problem = prefs.problem();
  if (problem && problem->kind == platform::PreferencesProblemKind::unreadable) {
    platform::logLine("Glass appearance preferences unavailable: " + problem->detail);
  }
  applyGlassChromeSettings(*this, prefs.getBool(kEnabledKey).value_or(false),
                           prefs.getDouble(kOpacityKey).value_or(kDefaultOpacity));
}

void GlassChromeSettings::setEnabled(bool enabled) {
  const bool changed = enabled != enabled_;
  enabled_ = enabled;
  recordGlassEnabledForCrashReports(enabled);
  // The switch stores its value even when it is the current one, so the
  // preference always follows the last choice.
  auto& prefs = platform::Preferences::instance();
  const auto problem = prefs.problem();
  if (problem && problem->kind == platform::PreferencesProblemKind::unreadable) {
    platform::logLine("Glass appearance preferences unavailable: " + problem->detail);
  } else {
    prefs.setBool(kEnabledKey, enabled);
  }
  if (changed) notifyChanged();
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

void applyGlassChromeSettings(GlassChromeSettings& settings, bool enabled, double opacity) {
  settings.loaded_ = true;
  settings.enabled_ = enabled;
  // A stored NaN or infinity gives the default, as a setter would keep.
  settings.opacity_ = clampGlassOpacity(opacity);
  settings.notifyChanged();
}

void recordGlassEnabledForCrashReports(bool enabled) {
  if (!platform::services::isCrashReportingReady()) return;
  platform::services::crashReporter().setCustomKey("glass_enabled", enabled ? "true" : "false");
}

void loadGlassChromePreferences() {
  GlassChromeSettings& settings = GlassChromeSettings::instance();
  settings.load();
  recordGlassEnabledForCrashReports(settings.enabled());
}

}  // namespace orvane::common::settings
