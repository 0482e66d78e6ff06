/*
 * Grades the position fixes of a recording and words the result for display. gpsFixStatusOf turns
 * a snapshot and a given time into a status, and the label functions take that status and look up
 * its texts in one table indexed by the grade. gpsSamplingText joins the long label, the accuracy
 * and the activity's sampling limits into one line. Nothing is kept between calls, and the caller
 * supplies the current time.
 */
#include "user_data/tracks/recording/gps_fix_quality.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "common/format/length_formatters.h"
#include "common/l10n/feature_texts.h"

namespace orvane::user_data {

namespace {

constexpr std::int64_t kFixStaleMicroseconds = 30'000'000;

struct QualityTexts {
  std::uint32_t colour;
  std::string_view shortEnglish;
  std::string_view shortChinese;
  std::string_view longEnglish;
  std::string_view longChinese;
};

// In the order of GpsFixQuality.
constexpr std::array<QualityTexts, 5> kQualityTexts{{
    {0xFF3DD68C, "GPS good", "GPS 良好", "GPS good", "GPS 良好"},
    {0xFFF6A62B, "GPS fair", "GPS 一般", "GPS fair", "GPS 一般"},
    {0xFFFF5C5C, "GPS poor", "GPS 较差", "GPS poor", "GPS 较差"},
    {0xFFF6A62B, "GPS wait", "等待 GPS", "Waiting GPS", "等待 GPS"},
    {0xFF8B93A7, "GPS", "GPS", "GPS connected", "GPS 已连接"},
}};

// The grade's number is the index and is not range-checked, so a grade added to the enumeration
// needs a row at the same position in the table.
const QualityTexts& textsOf(GpsFixQuality quality) { return kQualityTexts[static_cast<std::size_t>(quality)]; }

GpsFixStatus statusOf(GpsFixQuality quality, std::optional<double> accuracy) {
  return {quality, gpsFixColour(quality), accuracy};
}

}  // namespace

std::uint32_t gpsFixColour(GpsFixQuality quality) { return textsOf(quality).colour; }

GpsFixStatus gpsFixStatusOf(const RecordingSnapshot& snapshot, const base::DateTime& now) {
  const auto accuracy = snapshot.lastAccuracyMeters;
  // Age is tested before accuracy, so an old good reading does not pass as current: a fix 31 s old
  // with 4 m is waiting, one exactly 30 s old is still graded. The last accuracy stays in the
  // status either way.
  if (!snapshot.paused &&
      (!snapshot.lastFixAt || now.difference(*snapshot.lastFixAt).inMicroseconds() > kFixStaleMicroseconds)) {
    return statusOf(GpsFixQuality::waiting, accuracy);
  }
  if (!accuracy) return statusOf(GpsFixQuality::unknown, accuracy);
  if (*accuracy <= 10) return statusOf(GpsFixQuality::good, accuracy);
  // NaN fails both comparisons and would end up as fair without its own test. By the limits, 10 m
  // is good, 10.5 m and 25 m are fair and 25.1 m is poor.
  if (*accuracy > 25 || std::isnan(*accuracy)) return statusOf(GpsFixQuality::poor, accuracy);
  return statusOf(GpsFixQuality::fair, accuracy);
}

std::string gpsShortLabel(const common::AppLocalizations& messages, const GpsFixStatus& status) {
  const auto& texts = textsOf(status.quality);
  return common::pickByMessageLocale(messages, texts.shortEnglish, texts.shortChinese);
}

std::string gpsLongLabel(const common::AppLocalizations& messages, const GpsFixStatus& status) {
  const auto& texts = textsOf(status.quality);
  return common::pickByMessageLocale(messages, texts.longEnglish, texts.longChinese);
}

std::string gpsAccuracySuffix(const GpsFixStatus& status) {
  if (!status.accuracyMeters) return "";
  // The leading space belongs to the suffix, so callers can append it without checking for an
  // accuracy.
  return " " + common::formatHeightWhole(*status.accuracyMeters);
}

std::string formatFixInterval(base::Duration interval) {
  const std::int64_t micros = interval.inMicroseconds();
  // Integer division drops the fraction: 2,500,000 microseconds give "2 s", while 500,000 go on to
  // the decimal form and give "0.5 s".
  if (micros >= 1'000'000) return std::to_string(micros / 1'000'000) + " s";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(micros) / 1e6);
  return text;
}

std::string gpsSamplingText(const common::AppLocalizations& messages, const GpsFixStatus& status,
                            RecordActivity activity) {
  const auto& rules = recordActivityRules(activity);
  const std::string spacing = common::formatDistanceMeters(rules.shortestDistanceMeters);
  // The limit is held in seconds and converted first: 0.5 becomes 500,000 microseconds. The
  // shortest interval is the fastest sampling rate, hence the "max" in the text.
  const std::string interval = formatFixInterval(
      base::Duration::microseconds(static_cast<std::int64_t>(rules.shortestIntervalSeconds * 1e6)));
  const bool chinese = common::isChineseMessages(messages);
  return gpsLongLabel(messages, status) + gpsAccuracySuffix(status) + (chinese ? " · 每 " : " · every ") + spacing +
         (chinese ? " / 最快 " : " / max ") + interval;
}

}  // namespace orvane::user_data
