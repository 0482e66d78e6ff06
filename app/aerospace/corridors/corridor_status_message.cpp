/*
 * Turns a controller status word into display text in two steps: word to message key, then key to
 * localized message.
 */
#include "aerospace/corridors/corridor_status_message.h"

#include "aerospace/corridors/core/corridor_status_keys.h"

namespace orvane::aerospace {

std::string corridorStatusMessage(const common::AppLocalizations& messages, std::string_view status) {
  return messages.message(corridorStatusMessageKey(status));
}

}  // namespace orvane::aerospace
