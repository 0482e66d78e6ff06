#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/sun_imagery/core/sun_frame.h"
#include "weather/sun_imagery/sun_frame_source.h"

namespace orvane::weather {

// An archive of one folder of frames per UTC day: its name in errors, where a
// day's folder is, how its listing reads, what a failed request logs.
struct SunDayFolderArchive {
  std::string source;  // "SDO browse"
  std::function<std::string(const base::DateTime&)> folderUrl;
  std::function<std::vector<SunFrame>(std::string_view listing, const std::string& folderUrl)> framesOf;
  std::string listFailureLog;  // "SDO browse fetch failed ("
  std::string atFailureLog;    // "fetchSunFrameAt failed ("
};

// The archive's frames of the last `window` (SunFrameSource::frameList): the
// folders of the window's days, one after the other.
QCoro::Task<SunFrameListResult> scanSunDayFolders(SunDayFolderArchive archive, base::Duration window);
// The archive's frame nearest to `moment` in the folder of its UTC date
// (SunFrameSource::frameAt).
QCoro::Task<SunFrameResult> nearestInSunDayFolder(SunDayFolderArchive archive, base::DateTime moment);

}  // namespace orvane::weather
