#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/listener_handle.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::aerospace {

// The catalogue picker's content: its note and one row per entry of the
// catalogue in list order, following the catalogue as it changes; tapping a
// row closes the route with that entry's JSON form, Cancel with null.
class AircraftCataloguePicker : public QWidget {
 public:
  // `context` gives the messages and the theme.
  AircraftCataloguePicker(const QWidget* context, user_data::AircraftSourceCatalogueHolder& catalogue,
                          QWidget* parent = nullptr);

 private:
  void rebuildRows();

  QPointer<const QWidget> context_;
  user_data::AircraftSourceCatalogueHolder& catalogue_;
  QScrollArea* scroller_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  platform::ListenerHandle listener_;
};

// Shows the picker as a dialog titled "Data Sources"; the chosen entry, or
// none when cancelled or dismissed.
QCoro::Task<std::optional<user_data::AircraftSourceCatalogEntry>> pickAircraftSourceFromCatalogue(
    QWidget* context, user_data::AircraftSourceCatalogueHolder& catalogue = user_data::aircraftSourceCatalogue());

}  // namespace orvane::aerospace
