#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"

namespace orvane::common::inline l10n {

// The message objects that a view subtree reads: the application root provides
// one on its root view (and rebuilds it when the override store's revision
// moves); views find the nearest one up their parent chain.
class LocalizationScope : public QObject {
  Q_OBJECT

 public:
  // Makes `host` provide these message objects to itself and everything below
  // it, replacing what it provided before. On a replacement `host` receives a
  // QEvent::LanguageChange, which a widget passes on to its children, so that
  // views that read their texts rebuild them from the new messages.
  static void provide(QObject* host, std::shared_ptr<const AppLocalizations> cards,
                      std::shared_ptr<const AppLocalizations> viviz);

  // The nearest scope at or above `context`, or null.
  static const LocalizationScope* nearest(const QObject* context);

  const std::shared_ptr<const AppLocalizations>& cards() const { return cards_; }
  const std::shared_ptr<const AppLocalizations>& viviz() const { return viviz_; }

 private:
  explicit LocalizationScope(QObject* host);

  std::shared_ptr<const AppLocalizations> cards_;
  std::shared_ptr<const AppLocalizations> viviz_;
};

// The application's own screens' messages provided above `context`. Throws
// std::logic_error when nothing above it provides them.
std::shared_ptr<const AppLocalizations> appMessagesOf(const QObject* context);

// The cards messages provided above `context`. Throws std::logic_error when
// nothing above it provides them.
std::shared_ptr<const AppLocalizations> appLocalizationsOf(const QObject* context);

// A locale name cut at underscores: the language, then a script when the second
// part has four characters, else a region; a third part is ignored
// ("zh_Hant_TW" is language "zh" with script "Hant").
struct LocaleParts {
  std::string language;
  std::optional<std::string> script;
  std::optional<std::string> region;

  friend bool operator==(const LocaleParts&, const LocaleParts&) = default;
};
LocaleParts parseLocaleName(std::string_view localeName);

// The cards messages for the locale of `messages` (as a rule the viviz messages
// of a view), wrapped with the user's overrides when there are any. Each
// locale is resolved once for each filling of L10nCataloguesPort. Throws
// std::logic_error without the catalogues, and passes on their failure for an
// unsupported locale.
std::shared_ptr<const AppLocalizations> resolveCardMessages(const AppLocalizations& messages);

}  // namespace orvane::common::l10n
