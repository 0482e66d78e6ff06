/*
 * Finds the message objects for a view by climbing its parent chain to the nearest scope object,
 * which sits as a direct child of the object that provides it. It also resolves the cards messages
 * that match another message object's locale, through a resolver held by the catalogues' port.
 * Resolved objects are kept per locale until the port's revision changes, while the user's
 * overrides are applied afresh on each call.
 */
#include "common/l10n/message_lookup.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/l10n/message_override_facade.h"
#include "common/l10n/ports.h"

namespace orvane::common::inline l10n {
namespace {

// The messages resolved since the catalogues' port was last filled.
struct CardsLocaleCache {
  // The port revision that the stored messages belong to; a different one makes the whole map
  // stale.
  std::uint64_t portRevision = 0;
  std::map<std::string, std::shared_ptr<const AppLocalizations>, std::less<>> byLocale;
};

CardsLocaleCache& cardsLocaleCache() {
  static CardsLocaleCache cache;
  return cache;
}

const LocalizationScope& requireScope(const QObject* context) {
  const LocalizationScope* scope = LocalizationScope::nearest(context);
  if (scope == nullptr) throw std::logic_error("no localisation is provided above this view");
  return *scope;
}

}  // namespace

LocalizationScope::LocalizationScope(QObject* host) : QObject(host) {}

// The arguments are checked before anything changes, so a rejected call leaves an existing scope
// as it was. A new scope becomes a child of the host and is deleted with it.
void LocalizationScope::provide(QObject* host, std::shared_ptr<const AppLocalizations> cards,
                                std::shared_ptr<const AppLocalizations> viviz) {
  if (host == nullptr || !cards || !viviz) throw std::invalid_argument("a localisation scope needs a host and both namespaces");
  // Direct children only: a scope deeper down belongs to another host and must not be overwritten.
  auto* scope = host->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
  const bool replacing = scope != nullptr;
  if (scope == nullptr) scope = new LocalizationScope(host);
  scope->cards_ = std::move(cards);
  scope->viviz_ = std::move(viviz);
  // The event is delivered synchronously, so both fields must already hold the new messages when
  // handlers read them. A first call sends none.
  if (replacing) {
    QEvent changed(QEvent::LanguageChange);
    QCoreApplication::sendEvent(host, &changed);
  }
}

const LocalizationScope* LocalizationScope::nearest(const QObject* context) {
  // The search begins with the context itself, so a host sees its own scope before those of its
  // ancestors.
  for (const QObject* object = context; object != nullptr; object = object->parent()) {
    if (const auto* scope = object->findChild<const LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly)) {
      return scope;
    }
  }
  return nullptr;
}

std::shared_ptr<const AppLocalizations> appMessagesOf(const QObject* context) { return requireScope(context).viviz(); }

std::shared_ptr<const AppLocalizations> appLocalizationsOf(const QObject* context) {
  return requireScope(context).cards();
}

LocaleParts parseLocaleName(std::string_view localeName) {
  // The loop stores at least one part, even for an empty name, so reading the first part below is
  // valid.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = localeName.find('_', start);
    parts.emplace_back(localeName.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A third part is ignored: "zh_Hant_TW" is Traditional Chinese, which the
  // catalogues keep under its script alone.
  LocaleParts result{parts[0], std::nullopt, std::nullopt};
  if (parts.size() >= 2) {
    // Length alone decides: "zh_Hant" gives a script, "pt_BR" a region.
    if (parts[1].size() == 4) {
      result.script = parts[1];
    } else {
      result.region = parts[1];
    }
  }
  return result;
}

std::shared_ptr<const AppLocalizations> resolveCardMessages(const AppLocalizations& messages) {
  CardsLocaleCache& cache = cardsLocaleCache();
  // A refilled port may resolve the same locale to other messages, so the old results are dropped
  // before the lookup.
  if (cache.portRevision != l10nCataloguesPort.revision()) {
    cache.byLocale.clear();
    cache.portRevision = l10nCataloguesPort.revision();
  }
  const std::string localeName = messages.localeName();
  auto found = cache.byLocale.find(localeName);
  if (found == cache.byLocale.end()) {
    const auto& resolver = l10nCataloguesPort.get().resolveCardsLocale;
    if (!resolver) throw std::logic_error("the cards message catalogues are not available");
    // If the resolver throws or gives null, nothing is stored and the next call tries again.
    auto resolved = resolver(parseLocaleName(localeName));
    if (!resolved) throw std::logic_error("the cards locale resolver gave no messages for " + localeName);
    found = cache.byLocale.emplace(localeName, std::move(resolved)).first;
  }
  // The cache holds the unwrapped object, so overrides added or removed later take effect without
  // clearing it.
  return wrapMessagesWithOverrides(found->second);
}

}  // namespace orvane::common::l10n
