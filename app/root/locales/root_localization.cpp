#include "root/locales/root_localization.h"

#include <QGuiApplication>
#include <QLocale>
#include <QObject>
#include <QString>
#include <utility>

#include "common/l10n/app_locales.h"
#include "common/l10n/message_override_facade.h"
#include "common/l10n/message_override_store.h"
#include "platform/core/listenable.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"

namespace orvane::root {
namespace {

constexpr const char* kAppLocalePreference = "app_locale";

void provideFor(QObject* root) {
  const common::LocaleParts locale = common::interfaceLocale(common::chosenLocaleNotifier().value());
  // Arabic and Hebrew lay out from the right: rows, back arrows and chevrons
  // mirror with the application's direction.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    QGuiApplication::setLayoutDirection(QLocale(QString::fromStdString(locale.language)).textDirection());
  }
  common::LocalizationScope::provide(root, common::wrapMessagesWithOverrides(lookupCardMessages(locale)),
                                     common::wrapMessagesWithOverrides(lookupAppLocalizations(locale)));
}

// Keeps the root's messages current while the root lives.
class RootLocalization : public QObject {
 public:
  explicit RootLocalization(QObject* root)
      : QObject(root),
        listening_(platform::listenToAll(
            {&common::chosenLocaleNotifier(), &common::MessageOverrideStore::instance().revision()},
            [root] { provideFor(root); })) {}

 private:
  platform::ListenerHandle listening_;
};

}  // namespace

void applySavedAppLocale() {
  const auto saved = platform::Preferences::instance().getString(kAppLocalePreference);
  if (!saved || saved->empty()) {
    common::chosenLocaleNotifier().setValue(std::nullopt);
    return;
  }
  if (auto chosen = common::chosenLocaleFromSaved(*saved)) common::chosenLocaleNotifier().setValue(std::move(chosen));
}

void provideRootLocalization(QObject* root) {
  provideFor(root);
  new RootLocalization(root);
}

}  // namespace orvane::root
