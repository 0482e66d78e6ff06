/*
 * Applies a glass opacity in two stages, first to the shared settings in memory and then, if
 * asked, to the preference store. It also turns an opacity into the whole transparency percentage
 * and the localized text that the settings card shows. The two percent functions read no settings,
 * so the caller passes in the opacity and the locale.
 */
#include "map/overlays/settings_and_about/glass_chrome_opacity.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "common/settings/glass_chrome_settings.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::map {

QCoro::Task<> setGlassChromeOpacity(double opacity, bool save) {
  common::GlassChromeSettings& settings = common::GlassChromeSettings::instance();
  settings.setOpacityUnsaved(opacity);
  if (!save) co_return;
  try {
    // Stores the value read back from the settings rather than the argument, so memory and store
    // agree after clamping.
    platform::Preferences::instance().setDouble(kGlassChromeOpacityKey, settings.opacity());
  } catch (const std::exception& error) {
    platform::logLine(std::string("Glass appearance preferences unavailable: ") + error.what());
  }
}

int glassTransparencyPercent(double opacity) {
  const double transparency = (1.0 - opacity) * 100.0;
  // NaN or infinity cannot be rounded to an integer; 28 is the transparency of opacity 0.72.
  if (!std::isfinite(transparency)) return 28;
  return std::clamp(static_cast<int>(std::lround(transparency)), 5, 65);
}

std::string glassPercentText(const std::string& localeName, int percent) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = localeName.empty() ? icu::Locale::getDefault() : icu::Locale(localeName.c_str());
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(locale, status));
  if (U_FAILURE(status) || !format) return std::to_string(percent) + "%";
  icu::UnicodeString text;
  // ICU's percent style multiplies by 100, so 28 goes in as 0.28.
  format->format(static_cast<double>(percent) / 100.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace orvane::map
