#pragma once

#include "common/state/coalesced_notifier.h"

namespace orvane::common::inline settings {

// The glass fill opacity a setter keeps: 0.72 for an infinite or not-a-number
// value, otherwise the value clamped to 0.35..0.95 (fainter fills lose the
// panel's edge, denser ones hide the glass).
double clampGlassOpacity(double opacity);

// The application-wide glass look of floating chrome: whether panels are drawn
// as frosted glass and how opaque their fill is. One instance for the process;
// setters notify only on change. Stored under "viviz_glass_chrome_enabled" and
// "viviz_glass_chrome_opacity".
class GlassChromeSettings : public CoalescedNotifier {
 public:
  static constexpr double kDefaultOpacity = 0.72;
  static constexpr double kMinOpacity = 0.35;
  static constexpr double kMaxOpacity = 0.95;

  static GlassChromeSettings& instance();

  // Set once start-up has read the preferences.
  bool loaded() const { return loaded_; }
  bool enabled() const { return enabled_; }
  // Fill opacity of glass panels, kMinOpacity..kMaxOpacity.
  double opacity() const { return opacity_; }
  // Whether the platform asks for high contrast (set by the host); glass is
  // then drawn as plain panels.
  bool highContrast() const { return highContrast_; }

  // Reads both preferences (enabled false, opacity 0.72 when absent) and
  // applies them with applyGlassChromeSettings. A store that could not be
  // read is logged ("Glass appearance preferences unavailable: ...") and the
  // defaults stay.
  void load();
  // Sets, stores and records for crash reports the glass look; notifies only
  // when it changes. A store that cannot be read is said and not written.
  void setEnabled(bool enabled);
  // Sets (through clampGlassOpacity) and stores the fill opacity; notifies when
  // the kept value differs from the stored one or that is not a number.
  void setOpacity(double opacity);
  // The same without storing it (a slider being dragged stores once, at its end).
  void setOpacityUnsaved(double opacity);
  void setHighContrast(bool highContrast);

  // Whether panels draw as glass now: enabled and no high contrast.
  bool showsGlass() const { return enabled_ && !highContrast_; }

  // Back to the values of a fresh start (the instance outlives each test).
  void resetForTesting();

 private:
  GlassChromeSettings() = default;
  friend void applyGlassChromeSettings(GlassChromeSettings& settings, bool enabled, double opacity);

  bool loaded_ = false;
  bool enabled_ = false;
  double opacity_ = kDefaultOpacity;
  bool highContrast_ = false;
};

// Marks `settings` loaded, keeps the flag and the clamped opacity, and
// notifies, even when nothing else changed: views waiting for the stored look
// redraw once it is known.
void applyGlassChromeSettings(GlassChromeSettings& settings, bool enabled, double opacity);

// Once crash reporting is ready, records whether the glass look is on as the
// crash-report key "glass_enabled" ("true" or "false"); before, nothing.
void recordGlassEnabledForCrashReports(bool enabled);

// Start-up: loads the instance and records its flag for crash reports.
void loadGlassChromePreferences();

}  // namespace orvane::common::settings
