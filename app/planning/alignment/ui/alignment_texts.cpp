/*
 * Resolves message keys for the alignment views. Both public overloads pass a small callable to
 * one shared template, which runs it on each catalogue of the nearest localization scope until a
 * call returns instead of throwing std::out_of_range.
 */
#include "planning/alignment/ui/alignment_texts.h"

#include <stdexcept>

#include <QWidget>

#include "common/l10n/message_lookup.h"

namespace orvane::planning {

namespace {

template <typename Lookup>
QString lookUp(const QWidget* view, std::string_view key, Lookup lookup) {
  const auto* scope = common::l10n::LocalizationScope::nearest(view);
  // Without a scope the key itself is shown; its size is passed along because a string_view need
  // not end in a null character.
  if (scope == nullptr) return QString::fromUtf8(key.data(), static_cast<int>(key.size()));
  for (const auto& messages : {scope->viviz(), scope->cards()}) {
    if (!messages) continue;
    try {
      return QString::fromStdString(lookup(*messages));
    } catch (const std::out_of_range&) {
      // not in this catalogue: try the next
    }
  }
  return QString::fromUtf8(key.data(), static_cast<int>(key.size()));
}

}  // namespace

QString alignText(const QWidget* view, std::string_view key) {
  return lookUp(view, key, [key](const common::l10n::AppLocalizations& m) { return m.message(key); });
}

QString alignText(const QWidget* view, std::string_view key, const common::l10n::MessageArguments& arguments) {
  return lookUp(view, key,
                [key, &arguments](const common::l10n::AppLocalizations& m) { return m.formatMessage(key, arguments); });
}

}  // namespace orvane::planning
