#pragma once

#include <cstdio>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::weather::testing {

// A whole-second UTC instant `before` the current time: the products' times
// are relative to now, since the readers keep only the recent ones.
inline base::DateTime wholeSecondsBeforeNow(base::Duration before) {
  const base::DateTime t = base::DateTime::now().toUtc() - before;
  return base::DateTime::utc(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second());
}

// "2024-05-10T06:27:00" followed by `zone` ("Z", "" or "+02:00"), as SWPC
// writes its times.
inline std::string swpcTimeText(const base::DateTime& utc, const std::string& zone = "Z") {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", static_cast<int>(utc.year()), utc.month(),
                utc.day(), utc.hour(), utc.minute(), utc.second());
  return text + zone;
}

}  // namespace orvane::weather::testing
