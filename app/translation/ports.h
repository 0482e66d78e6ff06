#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "translation/translation_edit_session.h"

class QWidget;

namespace orvane::translation {

// Where the editor sends the user's changes. Left empty, submitting does
// nothing.
struct TranslationFeedbackPort {
  // Sends a session as a translation suggestion from the view `context`.
  std::function<QCoro::Task<>(QWidget* context, TranslationEditSession session)> submitSession{};
};
inline common::Port<TranslationFeedbackPort> translationFeedbackPort{"translation/TranslationFeedbackPort",
                                                                     common::PortNeed::optional};

}  // namespace orvane::translation
