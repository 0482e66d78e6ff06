#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "equipment/focusers/core/eaf_frame.h"
#include "equipment/focusers/core/eaf_status.h"

namespace orvane::equipment {

// The commands of a connected focuser. A focuser's manager drives one per
// connection, one command at a time, and closes it on disconnect. A command
// the focuser did not take says so in its EafReplyKind (refused, timedOut);
// a read that got nothing usable answers none.
class FocuserDriver {
 public:
  virtual ~FocuserDriver() = default;

  virtual QCoro::Task<EafReplyKind> moveTo(long long position) = 0;
  // The indicator light.
  virtual QCoro::Task<EafReplyKind> setLed(bool on) = 0;
  // `flags`: kEafFlag… bits; other bits go back as they were read.
  virtual QCoro::Task<EafReplyKind> writeSettings(int flags, int maxStep, long long position) = 0;
  virtual QCoro::Task<std::optional<EafStatus>> readStatus() = 0;
  virtual QCoro::Task<std::optional<bool>> readLed() = 0;
  // "" when the focuser gave no name.
  virtual QCoro::Task<std::string> readName() = 0;
  virtual QCoro::Task<> close() = 0;
};

}  // namespace orvane::equipment
