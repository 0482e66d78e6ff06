#pragma once

namespace orvane::geodata {

// The satellite imagery sources of the terrain and the model previews, in
// member order.
enum class ViewfinderSatelliteSource {
  googleOfficial,
  googleChina,
  amapSatellite,
  tencentSatellite,
  tiandituSatellite,
  geovisSatellite,
};

}  // namespace orvane::geodata
