#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "common/geo/geo_point.h"
#include "common/widgets/controls/decorated_input.h"
#include "platform/ui/text_controller.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::aerospace {

// The editor's four text fields; made by the caller, so that it decides what
// they start with and reads them after the dialog.
struct UserSourceEditorControllers {
  std::shared_ptr<platform::ui::TextController> name = std::make_shared<platform::ui::TextController>();
  std::shared_ptr<platform::ui::TextController> url = std::make_shared<platform::ui::TextController>();
  std::shared_ptr<platform::ui::TextController> latitude = std::make_shared<platform::ui::TextController>();
  std::shared_ptr<platform::ui::TextController> longitude = std::make_shared<platform::ui::TextController>();
};

// Where the editor takes the time and the current location from.
struct UserSourceEditorSources {
  // The device position, (0, 0) while there is none.
  std::function<common::GeoPoint()> devicePosition;
  // The centre of the home map; none without a map view.
  std::function<std::optional<common::GeoPoint>()> mapCentre;
  // Microseconds since 1970-01-01T00:00:00Z.
  std::function<std::int64_t()> nowMicroseconds;

  // The device location service, the home map and the system clock.
  static UserSourceEditorSources app();
};

// The outlined field decoration with `label` (as its hint) and 12-pixel
// padding that the source editor and the catalogue key dialog use.
common::InputDecoration userSourceFieldDecoration(const QString& label);

// The dialog content that adds or edits one of the user's aircraft sources;
// it closes its route with the stored form of the source
// (aircraftSourceToJson) or with null.
class AircraftUserSourceEditor : public QWidget {
 public:
  // `editing` is the source being edited (its type is then fixed); a preset
  // type fixes the type of a new source; otherwise the user picks custom,
  // receiver or TCP SBS.
  // `context` gives the messages and the theme (the dialog itself has no
  // parent until its route shows it).
  AircraftUserSourceEditor(const QWidget* context, UserSourceEditorControllers fields,
                           std::optional<AircraftSourceConfig> editing,
                           std::optional<AirplaneUserSourceType> presetType,
                           UserSourceEditorSources sources = UserSourceEditorSources::app(), QWidget* parent = nullptr);

  AirplaneUserSourceType type() const { return type_; }
  bool typeFixed() const { return typeFixed_; }
  // The type choice; the dialog shows what the type needs.
  void chooseType(AirplaneUserSourceType type);
  // The Save action: closes with the edited source, or does nothing while a
  // required text is missing (see editedAircraftSource).
  void saveAircraftUserSource();
  // The current-location action: the device position, else the map centre,
  // written with 6 decimals into the position fields.
  void fillSourceLocationFromDevice();

 private:
  void build();
  void showType();
  QWidget* fieldFor(const std::shared_ptr<platform::ui::TextController>& controller, const char* labelKey,
                    const char* objectName, bool numeric);

  QPointer<const QWidget> context_;
  UserSourceEditorControllers fields_;
  std::optional<AircraftSourceConfig> editing_;
  AirplaneUserSourceType type_;
  bool typeFixed_;
  UserSourceEditorSources sources_;
  QVBoxLayout* column_ = nullptr;
  QLabel* title_ = nullptr;
  std::vector<std::pair<AirplaneUserSourceType, QPushButton*>> segments_;
  QLabel* body_ = nullptr;
  QWidget* url_ = nullptr;
  QLabel* format_ = nullptr;
  QWidget* position_ = nullptr;
};

// The page's edit and add action: for a catalogue source only its key
// (promptCatalogSourceKey, the stored key first; "airplane_catalog_unavailable"
// when its entry left the catalogue); otherwise the editor with fields from
// `existing` (position with 6 decimals), storing the result in the list in
// place of the source with the same id, else at its end.
QCoro::Task<> editUserAircraftSource(QWidget* page, std::optional<AircraftSourceConfig> existing,
                                     std::optional<AirplaneUserSourceType> presetType = std::nullopt);

}  // namespace orvane::aerospace
