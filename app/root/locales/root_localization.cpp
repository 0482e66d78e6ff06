#include "root/locales/root_localization.h"

#include <QObject>

#include "common/l10n/message_override_facade.h"
#include "common/l10n/message_override_store.h"
#include "platform/core/listenable.h"
#include "platform/core/preferences.h"
#include "root/locales/app_locales.h"
#include "root/locales/message_classes.h"

namespace orvane::root {
namespace {

constexpr const char* kAppLocalePreference = "app_locale";

void provideFor(QObject* root) {
  const common::LocaleParts locale = interfaceLocale(chosenLocaleNotifier().value());
  common::LocalizationScope::provide(root, common::wrapMessagesWithOverrides(lookupCardMessages(locale)),
                                     common::wrapMessagesWithOverrides(lookupAppLocalizations(locale)));
}

// Keeps the root's messages current while the root lives.
class RootLocalization : public QObject {
 public:
  explicit RootLocalization(QObject* root)
      : QObject(root),
        listening_(platform::listenToAll(
            {&chosenLocaleNotifier(), &common::MessageOverrideStore::instance().revision()},
            [root] { provideFor(root); })) {}

 private:
  platform::ListenerHandle listening_;
};

}  // namespace

platform::ValueNotifier<std::optional<common::LocaleParts>>& chosenLocaleNotifier() {
  static platform::ValueNotifier<std::optional<common::LocaleParts>> chosen;
  return chosen;
}

void loadChosenLocale() {
  const auto saved = platform::Preferences::instance().getString(kAppLocalePreference);
  chosenLocaleNotifier().setValue(saved ? chosenLocaleFromSaved(*saved) : std::nullopt);
}

void provideRootLocalization(QObject* root) {
  provideFor(root);
  new RootLocalization(root);
}

}  // namespace orvane::root
