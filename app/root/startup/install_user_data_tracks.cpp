#include "root/startup/install_user_data_tracks.h"

#include <string>

#include "home/menu/ports.h"
#include "map/regions/region_file_reading.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "map/regions/xml_document_reader.h"
#include "user_data/tracks/ports.h"

namespace orvane::root {
namespace {

// A KML line or gx:Track as an imported track: absolute altitudes where the
// file gives them, then the steps every track reader applies.
user_data::ParsedTrack importedTrackOf(map::FileTrack&& file) {
  user_data::ParsedTrack track;
  track.title = std::move(file.title);
  track.regionModel = std::move(file.regionData);
  std::vector<user_data::KmlPoint> samples;
  samples.reserve(file.points.size());
  for (const auto& point : file.points) {
    user_data::KmlPoint sample;
    sample.latitude = point.latitude;
    sample.longitude = point.longitude;
    sample.altitude = point.altitude;
    sample.altitudeMode = point.altitude ? user_data::KmlAltitudeMode::absolute : user_data::KmlAltitudeMode::clampToGround;
    sample.time = point.time;
    samples.push_back(sample);
  }
  user_data::sortSamplesByTime(samples);
  track.samples = user_data::fillMissingHeadings(samples);
  track.kind = user_data::airborneKindOrTrail(track.samples, user_data::classifyTrackKindByName(track.title));
  track.timeMode = user_data::timeModeOfSamples(track.samples);
  return track;
}

}  // namespace

void installTrackFileReaders() {
  user_data::tracksKmlReaderPort.fill({
      .readKmlTrackFile =
          [](std::string_view path, std::string_view text) {
            map::PointImport import;
            try {
              import = map::readPointImport(std::string(path), text);
            } catch (const map::XmlDocumentError& error) {
              throw user_data::TrackImportError(std::string("That KML could not be read: ") + error.what());
            }
            std::vector<user_data::ParsedTrack> tracks;
            for (auto& file : import.tracks) tracks.push_back(importedTrackOf(std::move(file)));
            return tracks;
          },
  });
}

void installTrackListPage() {
  home::HomeMenuPort services = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  services.userTrackListPage = [] { return new map::UserTrackListPage; };
  home::homeMenuPort.fill(std::move(services));
}

}  // namespace orvane::root
