#include "root/settings/ui/language_settings_page.h"

#include <QLayout>
#include <algorithm>
#include <optional>

#include "common/l10n/app_locales.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/settings/settings_section.h"
#include "l10n/generated/cards_messages.h"
#include "map/translation/offline_translation_engine.h"
#include "map/translation/ui/offline_translation_switch.h"
#include "root/locales/app_locale_choice.h"
#include "root/locales/root_localization.h"
#include "root/settings/language_names.h"

namespace orvane::root {
namespace {

using Choice = std::optional<common::LocaleParts>;

}  // namespace

LanguageSettingsPage::LanguageSettingsPage(QWidget* parent) : common::SettingsPage({}, parent) {
  setObjectName(QStringLiteral("languageSettingsPage"));
}

std::vector<common::LocaleParts> LanguageSettingsPage::sortedLocales() {
  std::vector<common::LocaleParts> locales;
  for (const common::AppLocale& locale : common::appLocales()) locales.push_back(common::parseLocaleName(locale.localeName));
  const auto sortKey = [](const common::LocaleParts& locale) {
    return QString::fromStdString(common::nativeLanguageName(locale)).toLower();
  };
  std::stable_sort(locales.begin(), locales.end(),
                   [&](const common::LocaleParts& a, const common::LocaleParts& b) { return sortKey(a) < sortKey(b); });
  return locales;
}

QString LanguageSettingsPage::pageTitle() const {
  return QString::fromStdString(::orvane::l10n::cards::Messages(*common::appLocalizationsOf(this)).settingsCategoryLanguage());
}

void LanguageSettingsPage::buildSections(QWidget* column) {
  const auto& messages = *common::appLocalizationsOf(column);
  const common::LocaleParts uiLocale = common::parseLocaleName(messages.localeName());
  const Choice current = common::chosenLocaleNotifier().value();
  const auto apply = [](const Choice& choice) { applyAppLocale(choice); };

  std::vector<QWidget*> rows;
  auto* system = new common::SettingsOption<Choice>(
      QString::fromStdString(::orvane::l10n::cards::Messages(messages).settingsLanguageSystem()), std::nullopt, std::nullopt,
      current, apply);
  system->setObjectName(QStringLiteral("language/system"));
  rows.push_back(system);
  for (const common::LocaleParts& locale : sortedLocales()) {
    std::optional<QString> inUiLanguage;
    if (auto name = languageNameInUiLanguage(uiLocale, locale)) inUiLanguage = QString::fromStdString(*name);
    auto* row = new common::SettingsOption<Choice>(QString::fromStdString(common::nativeLanguageName(locale)),
                                                   inUiLanguage, locale, current, apply);
    row->setObjectName(QStringLiteral("language/") + QString::fromStdString(common::underscoreText(locale)));
    rows.push_back(row);
  }
  column->layout()->addWidget(new common::SettingsOptionList(std::move(rows)));
  // Shown only when the offline models cover the interface language.
  column->layout()->addWidget(new map::OfflineTranslationSwitch(map::OfflineTranslationEngine::instance(), column));
}

}  // namespace orvane::root
