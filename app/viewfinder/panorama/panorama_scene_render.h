#pragma once

#include "viewfinder/panorama/panorama_scene.h"

namespace orvane::viewfinder {

// The panoramic render: the sphere's sample views (180 degree fisheyes from
// the page's eye) one after the other, each captured as a sky layer (drawn by
// the sky overlay on the UI thread) and a terrain layer (painted on a worker
// over nothing), both warped into the equirectangular layers through the
// cells the sample owns. A sky-only request over a panorama with terrain
// renders only the sky and keeps that terrain. Matches PanoramaSceneRenderer.
QCoro::Task<std::optional<PanoramaSceneResult>> renderPanoramaScene(PanoramaRenderRequest request,
                                                                    std::function<bool()> cancelled,
                                                                    std::function<void(int done, int total)> progress);

}  // namespace orvane::viewfinder
