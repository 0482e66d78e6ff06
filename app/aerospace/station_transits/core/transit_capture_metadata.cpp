/*
 * Builds the JSON description of a transit recording and its storage key, both from the same
 * TransitCaptureTarget.
 */
#include "aerospace/station_transits/core/transit_capture_metadata.h"

namespace orvane::aerospace {

nlohmann::ordered_json transitCaptureMetadata(const TransitCaptureTarget& target,
                                              const TransitCaptureSettings& settings) {
  // The ordered type writes members as inserted, where plain json would sort them by name, so
  // moving an assignment below changes the document's layout.
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["format"] = kCaptureMetadataFormat;
  document["transitObject"] = "satellite";
  document["satellite"] = target.satelliteName;
  document["target"] = target.targetName;
  document["predictedTransitUtc"] = target.transitTime.toUtc().toIso8601String();
  document["captureFolder"] = transitCaptureFolderName(target);
  document["focalMm"] = settings.focalMm;
  document["objectAngularSizeArcSec"] = settings.objectAngularSizeArcSec;
  document["trackingMount"] = settings.trackingMount;
  return document;
}

std::string transitCaptureSidecarKey(const TransitCaptureTarget& target) {
  return "satellite:" + transitCaptureKey(target);
}

}  // namespace orvane::aerospace
