#include "root/startup/install_user_data_track_actions.h"

#include <QPointer>
#include <QWidget>

#include "aerospace/aircraft/aircraft_type_database.h"
#include "map/selection/tracks/track_sketcher.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/tracks/track_embed_view.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "platform/core/async.h"
#include "user_data/tracks/core/place_fix.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/recording/ui/place_fix_result.h"

namespace orvane::root {

namespace {

// The ephemeris page's track tool: the track that its slot names.
void installTrackEmbedTool() {
  planning::ephemerisToolView(planning::EmbedKind::track) = [](const planning::EmbedArguments&, QWidget* parent) {
    return new map::TrackEmbedView(planning::EphemerisSlots::instance().trackEmbedId.value().value_or(""), parent);
  };
}

}  // namespace

void installTrackActionServices() {
  installTrackEmbedTool();
  map::trackAircraftTypesPort.fill({
      .loadAircraftTypes = []() -> QCoro::Task<std::vector<user_data::AircraftTypeRow>> {
        auto& database = aerospace::AircraftTypeDatabase::instance();
        co_await aerospace::loadAircraftTypeDatabase(database);
        std::vector<user_data::AircraftTypeRow> rows;
        rows.reserve(database.table().size());
        for (const auto& [code, entry] : database.table()) {
          rows.push_back({entry.icaoType.empty() ? code : entry.icaoType, entry.name, entry.lengthM,
                          entry.resolvedIconName, entry.modelName});
        }
        co_return rows;
      },
      .aircraftTypeLength = [](const std::string& typeCode) {
        return aerospace::aircraftTypeLength(aerospace::AircraftTypeDatabase::instance(), typeCode);
      },
  });
  map::trackPlaceFixPort.fill({
      .showWalkedCentre = [](QWidget* context, std::vector<user_data::KmlPoint> samples,
                             QString label) -> QCoro::Task<> {
        QPointer<QWidget> view = context;
        auto measuring = platform::runInBackground(
            [samples = std::move(samples)] { return user_data::findWalkedCentre(samples); });
        const user_data::PlaceFixResult result = co_await std::move(measuring);
        if (!view) co_return;
        user_data::showPlaceFixResult(view, result, label.toStdString());
      },
  });
  // The menu has closed the pages over the home map before it asks.
  user_data::AddTrackPort addTrack =
      user_data::addTrackPort.filled() ? user_data::addTrackPort.get() : user_data::AddTrackPort{};
  addTrack.startTrackDrawing = [](QWidget*) { map::startTrackDrawing(); };
  user_data::addTrackPort.fill(std::move(addTrack));
}

}  // namespace orvane::root
