/*
 * Reads catalogue texts from the message object their namespace picks in a view's label context.
 */
#include "home/catalogue/feature_catalog_entry.h"

#include "common/l10n/message_lookup.h"

namespace orvane::home {

FeatureLabelContext FeatureLabelContext::of(const QObject* view) {
  return {common::appMessagesOf(view), common::appLocalizationsOf(view)};
}

std::string FeatureMessage::operator()(const FeatureLabelContext& context) const {
  // The chosen pointer must be set; a default-made context holds nulls.
  const common::AppLocalizations& messages =
      messageNamespace == Namespace::cards ? *context.cards : *context.viviz;
  return messages.message(key);
}

}  // namespace orvane::home
