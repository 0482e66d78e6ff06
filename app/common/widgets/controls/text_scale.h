#pragma once

class QWidget;

namespace orvane::common::inline widgets {

// The user's text scale (1 = text as designed) for a view subtree: the root
// view provides it as a scope (platform::ui::provideScope); views that size
// icons or measure text against it read it with textScaleOf.
struct TextScale {
  double factor = 1.0;
};

// The text scale provided above `view`, 1 when none is.
double textScaleOf(const QWidget* view);

}  // namespace orvane::common::widgets
