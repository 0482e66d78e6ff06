#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ui/text_controller.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::aerospace {

// The key dialog of a catalogue source: the entry's name and description, the
// key field (monospaced, hidden characters, the key hint as hint), the page
// where a key is obtained when the entry names one, Cancel and Save. It
// closes its route with the trimmed key text or with null.
class CatalogueKeyDialog : public QWidget {
 public:
  // `context` gives the messages and the theme.
  CatalogueKeyDialog(const QWidget* context, user_data::AircraftSourceCatalogEntry entry,
                     std::shared_ptr<platform::ui::TextController> key, QWidget* parent = nullptr);

  // The Save action: does nothing while the key is empty and the entry
  // requires one; otherwise closes with the trimmed key (which may be empty).
  void confirmCatalogueKey();

 private:

  user_data::AircraftSourceCatalogEntry entry_;
  std::shared_ptr<platform::ui::TextController> key_;
};

// Asks the key of a catalogue source, the field starting with `initialText`;
// the trimmed key, or none when the dialog is dismissed.
QCoro::Task<std::optional<std::string>> promptCatalogSourceKey(QWidget* context,
                                                               user_data::AircraftSourceCatalogEntry entry,
                                                               QString initialText = {});

}  // namespace orvane::aerospace
