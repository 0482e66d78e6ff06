#include "common/widgets/panes/workspace_pane_scope.h"

#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

const WorkspacePaneScope* paneOf(const QWidget* context) {
  return context == nullptr ? nullptr : platform::ui::findScope<WorkspacePaneScope>(context);
}

}  // namespace orvane::common::widgets
