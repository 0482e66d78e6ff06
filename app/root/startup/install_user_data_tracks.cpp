/*
 * Lends the track module the map's region reader and file import, and gives the home menu its
 * track list. The text and the document variant of the KML hook share one helper, which runs the
 * reader, translates its error and encodes each region set. The add-track and home menu ports are
 * read, changed in one field and filled again to keep what they hold, while the KML and recording
 * banner ports are filled whole.
 */
#include "root/startup/install_user_data_tracks.h"

#include <string>

#include "home/menu/ports.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/ui/gpx_kml_file_import.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "user_data/tracks/page/ui/recording_banner.h"
#include "map/regions/xml_document_reader.h"
#include "user_data/tracks/ports.h"

namespace orvane::root {
void installTrackFileReaders() {
  // Both through the map's region reader, its error in the track import's words.
  const auto regionTracksOf = [](auto reading) {
    std::vector<map::KmlRegionSet> sets;
    // The reading arrives as a callable and not as a result, so that the reader runs inside this
    // try. Only its XML error is translated; other exceptions pass through unchanged.
    try {
      sets = reading();
    } catch (const map::XmlDocumentError& error) {
      throw user_data::TrackImportError(std::string("That KML could not be read: ") + error.what());
    }
    std::vector<user_data::KmlRegionTrack> regions;
    regions.reserve(sets.size());
    for (const auto& set : sets) regions.push_back({set.title, map::encodeKmlRegionSet(set)});
    return regions;
  };
  user_data::tracksKmlRegionsPort.fill({
      .readKmlRegionTracks =
          [regionTracksOf](std::string_view defaultTitle, std::string_view text) {
            // The inner lambda may refer to the arguments, because the helper calls it before
            // returning.
            return regionTracksOf([&] { return map::readKmlRegions(defaultTitle, text, /*includeLineFiles=*/true); });
          },
      .readKmlRegionTracksOfDocument =
          [regionTracksOf](std::string_view defaultTitle, const common::ImportedDocument& document) {
            return regionTracksOf(
                [&] { return map::readKmlRegions(defaultTitle, document, /*includeLineFiles=*/true); });
          },
  });
  user_data::AddTrackPort addTrack = user_data::addTrackPort.filled() ? user_data::addTrackPort.get() : user_data::AddTrackPort{};
  addTrack.openKmlOrGpxSpecially = [](QWidget* context, common::ImportedDocument document) {
    return map::importGpxOrKmlFile(context, std::move(document));
  };
  user_data::addTrackPort.fill(std::move(addTrack));
}

void installTrackListPage() {
  home::HomeMenuPort services = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  // The page is made without a parent, so the caller has to take ownership of it.
  services.userTrackListPage = [] { return new map::UserTrackListPage; };
  map::trackListRecordingPort.fill({.recordingBanner = [](QWidget* parent) -> QWidget* {
    return new user_data::RecordingBanner(parent);
  }});
  home::homeMenuPort.fill(std::move(services));
}

}  // namespace orvane::root
