/*
 * Finds the nearest NestedPageScope around a widget; a null context gives nullptr without a
 * search.
 */
#include "common/widgets/panes/nested_page_scope.h"

#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

const NestedPageScope* nestedPageOf(const QWidget* context) {
  return context == nullptr ? nullptr : platform::ui::findScope<NestedPageScope>(context);
}

}  // namespace orvane::common::widgets
