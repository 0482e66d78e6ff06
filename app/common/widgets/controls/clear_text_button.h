#pragma once

#include <memory>

#include "common/widgets/controls/decorated_input.h"
#include "platform/ui/text_controller.h"

namespace orvane::common::inline widgets {

// `base` with a small clear button (a close icon) that empties `controller`
// at the start of its trailing element, followed by the base's own trailing
// element. The button's object name is "clearTextButton".
InputDecoration withClearTextButton(std::shared_ptr<platform::ui::TextController> controller, InputDecoration base);

}  // namespace orvane::common::widgets
