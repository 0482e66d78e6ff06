/*
 * Reduces a prediction to the time, satellite and target name of a capture, and derives its key,
 * equality and folder name from them.
 */
#include "aerospace/station_transits/core/transit_capture_target.h"

#include <cctype>

#include "base/text_trim.h"

namespace orvane::aerospace {

TransitCaptureTarget transitCaptureTargetOf(const StationTransitPrediction& prediction) {
  std::string member(transitTargetLabel(prediction.target));
  // The cast is needed because tolower is undefined for negative char values. Lower case matters
  // later, when transitCaptureFolderName compares with "sun".
  for (char& c : member) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return {prediction.time.toUtc(), prediction.name, std::move(member)};
}

std::string transitCaptureKey(const TransitCaptureTarget& target) {
  return target.satelliteName + "|" + std::to_string(target.transitTime.millisecondsSinceEpoch());
}

bool operator==(const TransitCaptureTarget& a, const TransitCaptureTarget& b) {
  // The key holds only satellite name and millisecond, so targets differing in targetName alone
  // compare equal.
  return transitCaptureKey(a) == transitCaptureKey(b);
}

std::string transitCaptureFolderName(const TransitCaptureTarget& target) {
  const std::string& name = target.satelliteName;
  // Without a bracket, find returns npos and substr keeps the whole name; "Alpha (Beta)" is cut to
  // "Alpha".
  const std::size_t cut = name.find(" (");
  const std::string head(base::trimmedText(std::string_view(name).substr(0, cut)));
  return head + (target.targetName == "sun" ? " (Sun)" : " (Moon)");
}

bool operator==(const TransitCaptureSettings& a, const TransitCaptureSettings& b) {
  return a.captureMode == b.captureMode && a.trackingMount == b.trackingMount &&
         a.warmupLead.inMicroseconds() == b.warmupLead.inMicroseconds() &&
         a.captureDuration.inMicroseconds() == b.captureDuration.inMicroseconds() && a.focalMm == b.focalMm &&
         a.objectAngularSizeArcSec == b.objectAngularSizeArcSec;
}

}  // namespace orvane::aerospace
