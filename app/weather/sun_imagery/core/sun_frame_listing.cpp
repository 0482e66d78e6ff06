/*
 * Finds the Sun images that exist for a stretch of time. For the two archives, UTC days become
 * folder paths, a folder's listing is matched against a file name pattern, and windowFrames
 * merges, sorts and thins the frames found. Helioviewer needs no listing: evenly spaced times are
 * computed, and a time becomes a screenshot request. Nothing here does network access itself.
 */
#include "weather/sun_imagery/core/sun_frame_listing.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

namespace orvane::weather {

namespace {

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string yearText(const base::DateTime& t) { return std::to_string(t.year()); }

// Does no checks of its own: the stamp must hold digits at all `count` places from `at`, which the
// callers' patterns ensure. For "20240303", at 4 with count 2 gives 0 * 10 + 3 = 3.
int digitsAt(std::string_view stamp, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (stamp[i] - '0');
  return value;
}

// The stamp's fields; `timeAt` is where the six digits of the time begin.
base::DateTime stampTime(std::string_view stamp, std::size_t timeAt) {
  // The date fields sit at fixed places, while the time starts at 9 in an SDO stamp, past the
  // underscore, and at 8 in a GONG stamp.
  return base::DateTime::utc(digitsAt(stamp, 0, 4), digitsAt(stamp, 4, 2), digitsAt(stamp, 6, 2),
                             digitsAt(stamp, timeAt, 2), digitsAt(stamp, timeAt + 2, 2),
                             digitsAt(stamp, timeAt + 4, 2));
}

// The code with every character that is special in a regular expression escaped.
std::string escapedForPattern(std::string_view code) {
  static constexpr std::string_view kSpecial = "$()*+.?[\\]^{|}";
  std::string escaped;
  for (char c : code) {
    if (kSpecial.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string sdoDayFolderPath(const base::DateTime& dayUtc) {
  // Converted first because the folders go by UTC date: 01:00 on 4 March at +02:00 belongs to the
  // folder of 3 March.
  const base::DateTime day = dayUtc.toUtc();
  return "/assets/img/browse/" + yearText(day) + "/" + twoDigits(day.month()) + "/" + twoDigits(day.day()) + "/";
}

std::string gongDayFolderPath(const base::DateTime& dayUtc) {
  const base::DateTime day = dayUtc.toUtc();
  const std::string month = yearText(day) + twoDigits(day.month());
  return "/HA/hav/" + month + "/" + month + twoDigits(day.day()) + "/";
}

std::vector<SunFrame> listedSdoFrames(std::string_view listing, std::string_view sdoCode,
                                      const std::string& folderUrl) {
  // Built per call since the code varies; escaping makes the code match literally, so that a dot
  // in it can't stand for any character.
  const std::regex pattern("(\\d{8}_\\d{6})_" + std::to_string(kSdoBrowseImageSize) + "_" +
                           escapedForPattern(sdoCode) + "\\.jpg");
  std::vector<SunFrame> frames;
  // A name written twice in the listing gives two equal frames here, which windowFrames reduces to
  // one.
  for (std::cregex_iterator it(listing.data(), listing.data() + listing.size(), pattern), end; it != end; ++it) {
    const std::string stamp = (*it)[1].str();
    frames.push_back({stampTime(stamp, 9), folderUrl + stamp + "_" + std::to_string(kSdoBrowseImageSize) + "_" +
                                               std::string(sdoCode) + ".jpg"});
  }
  return frames;
}

std::vector<SunFrame> listedGongFrames(std::string_view listing, const std::string& folderUrl) {
  static const std::regex pattern("(\\d{14})([A-Z])h\\.jpg");
  std::vector<SunFrame> frames;
  for (std::cregex_iterator it(listing.data(), listing.data() + listing.size(), pattern), end; it != end; ++it) {
    const std::string station = (*it)[2].str();
    // Stations A and Z are left out of the archive's frames.
    if (station == "A" || station == "Z") continue;
    frames.push_back({stampTime((*it)[1].str(), 8), folderUrl + (*it)[0].str()});
  }
  return frames;
}

std::vector<base::DateTime> utcDaysBetween(const base::DateTime& start, const base::DateTime& end) {
  const base::DateTime first = start.toUtc();
  const base::DateTime last = end.toUtc();
  std::vector<base::DateTime> days;
  base::DateTime day = base::DateTime::utc(first.year(), first.month(), first.day());
  const base::DateTime lastDay = base::DateTime::utc(last.year(), last.month(), last.day());
  while (day <= lastDay) {
    days.push_back(day);
    // The step relies on utc() carrying a day past the month's end into the next month, as 32
    // March into 1 April.
    day = base::DateTime::utc(day.year(), day.month(), day.day() + 1);
  }
  return days;
}

std::vector<SunFrame> windowFrames(const std::vector<SunFrame>& frames, const base::DateTime& start,
                                   const base::DateTime& end) {
  // The map sorts and removes duplicates at once: its key is the time in microseconds, and
  // insert_or_assign lets the later frame win.
  std::map<std::int64_t, SunFrame> byTime;
  for (const SunFrame& frame : frames) {
    if (frame.time < start || frame.time > end) continue;
    byTime.insert_or_assign(frame.time.microsecondsSinceEpoch(), frame);
  }
  std::vector<SunFrame> sorted;
  sorted.reserve(byTime.size());
  for (auto& [time, frame] : byTime) sorted.push_back(std::move(frame));
  if (sorted.size() <= kMaxSunFrames) return sorted;
  std::vector<SunFrame> thinned;
  thinned.reserve(kMaxSunFrames);
  const double last = static_cast<double>(sorted.size() - 1);
  for (std::size_t j = 0; j < kMaxSunFrames; ++j) {
    // Spreads 60 picks evenly and keeps both ends. With more than 60 frames the step is above 1,
    // so no frame is picked twice: for 61 frames j = 29 gives 29 and j = 30 gives 31, leaving out
    // position 30.
    const auto at = static_cast<std::size_t>(std::lround(static_cast<double>(j) * last / (kMaxSunFrames - 1)));
    thinned.push_back(sorted[at]);
  }
  return thinned;
}

std::optional<SunFrame> nearestSunFrame(const std::vector<SunFrame>& frames, const base::DateTime& moment) {
  std::optional<SunFrame> best;
  std::int64_t bestDistance = 0;
  for (const SunFrame& frame : frames) {
    const std::int64_t distance = std::llabs(frame.time.millisecondsSinceEpoch() - moment.millisecondsSinceEpoch());
    if (!best || distance < bestDistance) {
      best = frame;
      bestDistance = distance;
    }
  }
  return best;
}

std::string helioviewerScreenshotPath(int sourceId, double imageScale, const base::DateTime& moment) {
  const base::DateTime t = moment.toUtc();
  const std::string date = yearText(t) + "-" + twoDigits(t.month()) + "-" + twoDigits(t.day()) + "T" +
                           twoDigits(t.hour()) + ":" + twoDigits(t.minute()) + ":" + twoDigits(t.second()) + "Z";
  // A decimal number with at least one fraction digit: 24.0, 112.0, 2.5.
  char scale[64];
  std::snprintf(scale, sizeof scale, "%.15g", imageScale);
  std::string scaleText = scale;
  // %.15g writes 24.0 as "24", hence the added fraction; an exponent, or the n of inf and nan,
  // leaves the text as it is.
  if (scaleText.find_first_of(".eEn") == std::string::npos) scaleText += ".0";
  const std::string size = std::to_string(kHelioviewerScreenshotSize);
  return "/v2/takeScreenshot/?date=" + date + "&imageScale=" + scaleText + "&layers=%5B" + std::to_string(sourceId) +
         ",1,100%5D&x0=0&y0=0&width=" + size + "&height=" + size + "&display=true&watermark=false";
}

std::vector<base::DateTime> helioviewerFrameTimes(const base::DateTime& now, base::Duration window) {
  const double windowMs = static_cast<double>(window.inMilliseconds());
  const int last = kHelioviewerFramesPerWindow - 1;
  std::vector<base::DateTime> times;
  times.reserve(kHelioviewerFramesPerWindow);
  for (int i = 0; i <= last; ++i) {
    // Counting back from `now` makes i = 0 the full window and i = 35 exactly `now`; in a 24-hour
    // window i = 34 lies 86400000 / 35 = 2468571 ms before it.
    const auto before = std::llround(windowMs * (last - i) / last);
    times.push_back(now.toUtc() - base::Duration::milliseconds(before));
  }
  return times;
}

std::string goesXrayWindowProduct(base::Duration window) {
  if (window.inHours() <= 24) return "/json/goes/primary/xrays-1-day.json";
  if (window.inDays() <= 2) return "/json/goes/primary/xrays-3-day.json";
  return "/json/goes/primary/xrays-7-day.json";
}

}  // namespace orvane::weather
