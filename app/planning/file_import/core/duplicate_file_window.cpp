/*
 * Compares each key with the last accepted one; a repeat exactly 3,000,000 microseconds later is
 * admitted again.
 */
#include "planning/file_import/core/duplicate_file_window.h"

namespace orvane::planning {

bool DuplicateFileWindow::admit(const std::string& key, std::int64_t nowMicros) {
  if (lastKey_ == key && nowMicros - lastAcceptedMicros_ < kDuplicateFileWindowMicros) return false;
  lastKey_ = key;
  lastAcceptedMicros_ = nowMicros;
  return true;
}

}  // namespace orvane::planning
