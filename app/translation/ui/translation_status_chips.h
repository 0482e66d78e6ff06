#pragma once

#include <QWidget>

#include "common/l10n/message_override_store.h"

namespace orvane::translation {

// The state of a rewrite as small tinted labels: "Accepted" alone for an
// accepted entry, else "Changed", followed by "Submitted" once submitted.
class TranslationStatusChips : public QWidget {
 public:
  explicit TranslationStatusChips(const common::MessageOverrideEntry& entry, QWidget* parent = nullptr);
};

}  // namespace orvane::translation
