#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/sun_imagery/core/sun_frame.h"

namespace orvane::weather {

// Reading the day folders of the SDO browse archive and the GONG H-alpha
// archive, and the frames the Helioviewer API renders. Nothing here throws on
// a listing's text: the patterns admit digits only where numbers are read.

// The SDO image size in the file names of browse frames.
inline constexpr int kSdoBrowseImageSize = 512;
// The Helioviewer screenshot size, pixels, both ways.
inline constexpr int kHelioviewerScreenshotSize = 512;
// Helioviewer frames computed for any window.
inline constexpr int kHelioviewerFramesPerWindow = 36;
// The longest frame list handed to the time-lapse.
inline constexpr std::size_t kMaxSunFrames = 60;

// "/assets/img/browse/2024/03/03/" for 3 March 2024 (the date's UTC fields).
std::string sdoDayFolderPath(const base::DateTime& dayUtc);
// "/HA/hav/202403/20240303/" for 3 March 2024 (the date's UTC fields).
std::string gongDayFolderPath(const base::DateTime& dayUtc);

// The frames of an SDO day folder listing for the channel `sdoCode`, in the
// listing's order: every "<8 digits>_<6 digits>_512_<code>.jpg", its address
// `folderUrl` + that file name.
std::vector<SunFrame> listedSdoFrames(std::string_view listing, std::string_view sdoCode,
                                      const std::string& folderUrl);
// The frames of a GONG day folder listing, in the listing's order: every
// "<14 digits><station>h.jpg" except those of stations "A" and "Z".
std::vector<SunFrame> listedGongFrames(std::string_view listing, const std::string& folderUrl);

// The UTC dates from the date of `start` to that of `end`, both included, as
// midnights UTC, oldest first; empty when end is before start.
std::vector<base::DateTime> utcDaysBetween(const base::DateTime& start, const base::DateTime& end);

// The frames sorted oldest first, one per time (a later one of the same time
// replaces an earlier one), those outside [start, end] left out, thinned to
// kMaxSunFrames: of n > 60 frames those at positions round(j (n - 1) / 59).
std::vector<SunFrame> windowFrames(const std::vector<SunFrame>& frames, const base::DateTime& start,
                                   const base::DateTime& end);

// The frame closest to `moment` in whole milliseconds, the first of equal
// distances; none for no frames.
std::optional<SunFrame> nearestSunFrame(const std::vector<SunFrame>& frames, const base::DateTime& moment);

// The path and query of a Helioviewer screenshot of a source at a moment:
// "/v2/takeScreenshot/?date=2024-03-03T12:34:56Z&imageScale=24.0&layers=%5B4,1,100%5D"
// followed by "&x0=0&y0=0&width=512&height=512&display=true&watermark=false"
// (the fraction of the second dropped).
std::string helioviewerScreenshotPath(int sourceId, double imageScale, const base::DateTime& moment);

// The times of the Helioviewer frames of a window ending at `now`, oldest
// first: now - round(W (35 - i) / 35) ms for i = 0 ... 35.
std::vector<base::DateTime> helioviewerFrameTimes(const base::DateTime& now, base::Duration window);

// The SWPC path of the GOES X-ray flux product that covers a window: up to 24
// whole hours the 1-day file, up to 2 whole days the 3-day file, else the
// 7-day file.
std::string goesXrayWindowProduct(base::Duration window);

}  // namespace orvane::weather
