#pragma once

#include <functional>

#include "common/state/core/port_registry.h"
#include "community/feedback/ui/feedback_form_page.h"

class QWidget;

namespace orvane::community {

// The feedback form's page (composer and conversation). While the member is
// empty, opening the form fails with "Feedback form not available".
struct FeedbackFormPagePort {
  std::function<QWidget*(FeedbackFormPage page)> buildPage{};
};
inline common::Port<FeedbackFormPagePort> feedbackFormPagePort{"community/feedback/FeedbackFormPage",
                                                               common::PortNeed::optional};

}  // namespace orvane::community
