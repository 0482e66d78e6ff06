#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/l10n/app_localizations.h"
#include "user_data/tracks/recording/recording_snapshot.h"

namespace orvane::user_data {

// How usable the position fixes of the running recording are, in this order.
enum class GpsFixQuality { good, fair, poor, waiting, unknown };

// A grade of the fixes with its colour and the accuracy it was made from.
struct GpsFixStatus {
  GpsFixQuality quality = GpsFixQuality::unknown;
  std::uint32_t colour = 0;  // 0xAARRGGBB
  std::optional<double> accuracyMeters{};

  friend bool operator==(const GpsFixStatus&, const GpsFixStatus&) = default;
};

// The colour of each grade (opaque ARGB).
std::uint32_t gpsFixColour(GpsFixQuality quality);

// Waiting when a running recording has had no fix for more than 30 s (or none
// at all); else by the last accuracy: none unknown, up to 10 m good, up to
// 25 m fair, beyond (or not a number) poor. A paused recording is graded by
// its accuracy alone.
GpsFixStatus gpsFixStatusOf(const RecordingSnapshot& snapshot, const base::DateTime& now);

// The built-in labels: simplified Chinese when the messages' language is
// Chinese, else English. The short one heads the recording display, the long
// one starts the recording panel's sampling line.
std::string gpsShortLabel(const common::AppLocalizations& messages, const GpsFixStatus& status);
std::string gpsLongLabel(const common::AppLocalizations& messages, const GpsFixStatus& status);
// "" without an accuracy, else " " and the accuracy as a whole height ("4 m").
std::string gpsAccuracySuffix(const GpsFixStatus& status);
// Whole seconds from 1 s on ("1 s"), else one decimal ("0.5 s").
std::string formatFixInterval(base::Duration interval);
// The sampling line: "GPS good 4 m · every 300 m / max 0.5 s" (in Chinese
// "… · 每 … / 最快 …") for the status and the activity's sampling limits.
std::string gpsSamplingText(const common::AppLocalizations& messages, const GpsFixStatus& status,
                            RecordActivity activity);

}  // namespace orvane::user_data
