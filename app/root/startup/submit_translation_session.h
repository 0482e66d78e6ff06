#pragma once

#include <qcoro/qcorotask.h>

#include "translation/translation_edit_session.h"

class QWidget;

namespace orvane::root {

// Sends a session as a translation suggestion: opens the feedback composer
// (source "translation_editor") with the readable text as its message and the
// JSON file as its attachment.
QCoro::Task<> submitTranslationSession(QWidget* context, translation::TranslationEditSession session);

}  // namespace orvane::root
