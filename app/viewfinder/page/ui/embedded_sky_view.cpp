/*
 * Translates a request for a small sky view into a sky-only viewfinder configuration and returns a
 * new host widget for it.
 */
#include "viewfinder/page/ui/embedded_sky_view.h"

#include <utility>

#include "viewfinder/page/ui/viewfinder_page_host.h"

namespace orvane::viewfinder {

QWidget* buildEmbeddedSkyView(const EmbeddedSkyViewRequest& request, QWidget* parent) {
  ViewfinderConfiguration params;
  params.key = request.key;
  params.location = request.location;
  params.sceneMode = ViewfinderSceneMode::skyOnly;
  if (request.aim) {
    params.initialHeading = request.aim->azimuthDegrees;
    params.initialPitch = request.aim->altitudeDegrees;
  }
  params.liveOverlays = request.showLiveAircraft;
  params.persistBackground = request.persistBackground;
  // A length of zero or less leaves the configuration's default, just as a missing aim leaves its
  // heading and pitch.
  if (request.focalLengthMm > 0) params.focalLength = request.focalLengthMm;
  return new ViewfinderPageHost(std::move(params), parent);
}

}  // namespace orvane::viewfinder
