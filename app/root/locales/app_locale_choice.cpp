#include "root/locales/app_locale_choice.h"

#include <exception>
#include <string>

#include "base/date_time.h"
#include "common/l10n/app_locales.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "root/locales/root_localization.h"

namespace orvane::root {

void applyAppLocale(const std::optional<common::LocaleParts>& locale) {
  try {
    platform::Preferences& preferences = platform::Preferences::instance();
    preferences.setInt("app_locale_updated_at", base::DateTime::now().millisecondsSinceEpoch());
    preferences.setString("app_locale", locale ? common::underscoreText(*locale) : std::string());
  } catch (const std::exception& e) {
    platform::logLine(std::string("[locale] the language choice was not stored: ") + e.what());
    return;
  }
  common::chosenLocaleNotifier().setValue(locale);
}

}  // namespace orvane::root
