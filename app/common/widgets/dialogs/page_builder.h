#pragma once

#include <functional>

class QWidget;

namespace orvane::common::inline widgets {

// Builds the page a route or pane shows; called once, when it is first shown.
using PageBuilder = std::function<QWidget*()>;

}  // namespace orvane::common::widgets
