/*
 * Hides a widget, provides it with message lookups of its own where the nearest scope belongs
 * elsewhere, then detaches it and queues its deletion.
 */
#include "common/widgets/controls/discard_later.h"

#include <QWidget>

#include "common/l10n/message_lookup.h"

namespace orvane::common {

void discardLater(QWidget* widget) {
  if (widget == nullptr) return;
  widget->hide();
  // This has to come before setParent(nullptr), while the widget still stands in its old place.
  const LocalizationScope* scope = LocalizationScope::nearest(widget);
  if (scope != nullptr && scope->parent() != widget) {
    LocalizationScope::provide(widget, scope->cards(), scope->viviz());
  }
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace orvane::common
