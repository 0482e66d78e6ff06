#include "common/widgets/controls/view_texts.h"

#include <QWidget>
#include <stdexcept>

#include "common/l10n/message_lookup.h"

namespace orvane::common::inline widgets {

namespace {

QString lookUp(const AppLocalizations* messages, std::string_view key, const QString& fallback) {
  if (messages == nullptr) return fallback;
  try {
    return QString::fromStdString(messages->message(key));
  } catch (const std::out_of_range&) {
    return fallback;  // a catalogue without the key: the toolkit's label stands in
  }
}

}  // namespace

QString cardsText(const QWidget* view, std::string_view key, const QString& fallback) {
  const auto* scope = LocalizationScope::nearest(view);
  return lookUp(scope != nullptr ? scope->cards().get() : nullptr, key, fallback);
}

QString appText(const QWidget* view, std::string_view key, const QString& fallback) {
  const auto* scope = LocalizationScope::nearest(view);
  return lookUp(scope != nullptr ? scope->viviz().get() : nullptr, key, fallback);
}

}  // namespace orvane::common::widgets
