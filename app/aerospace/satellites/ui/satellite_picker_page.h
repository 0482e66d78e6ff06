#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/catalogue_groups.h"
#include "aerospace/satellites/core/satellite_picker_rules.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "common/net/issue_log.h"

class QLineEdit;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class DropdownPill;
class ToolPageScaffold;
}  // namespace orvane::common::widgets

namespace orvane::aerospace {

// The route of the picker; its arguments are the starting selection
// (pickerSelectionToJson), its result the chosen one, null after Back.
inline constexpr const char* kSatellitePickerRoute = "aerospace.satellite_picker";

// The page on which the user chooses up to three satellites by category and
// search, and manages their own element sets in the custom category. Done
// pops it with the ticked satellites in the order they were first ticked.
class SatellitePickerPage : public QWidget {
 public:
  SatellitePickerPage(std::vector<SatelliteCatalogEntry> initialSelection, SatelliteCatalogue catalogue,
                      QWidget* parent = nullptr);
  ~SatellitePickerPage() override;

  // Loads the category's listing.
  QCoro::Task<> reloadCategory();
  void switchCategory(const CatalogueGroup& group);
  void toggleSelection(const SatelliteEntry& entry, bool ticked);
  void finishPicking();
  QCoro::Task<> addOrEditCustomSatellites(std::optional<SatelliteEntry> entry);
  QCoro::Task<> deleteCustomSatellite(SatelliteEntry entry);
  QCoro::Task<> clearCustomSatellites();

  const CatalogueGroup& category() const { return category_; }
  const std::optional<std::vector<SatelliteEntry>>& entries() const { return entries_; }
  bool loading() const { return loading_; }
  const PickerSelection& selection() const { return selection_; }
  common::IssueLog& issues() { return issues_; }
  QLineEdit* searchField() const { return search_; }
  common::ToolPageScaffold* scaffold() const { return scaffold_; }
  // The rows shown now (filtered listing), or the notice when there are none.
  QWidget* listArea() const { return list_; }
  QWidget* addButton() const { return add_; }
  QWidget* clearAllButton() const { return clearAll_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();
  QString categoryLabel(const CatalogueGroup& group) const;
  QCoro::Task<bool> confirm(QString title, QString body, QString confirmLabel);

  SatelliteCatalogue catalogue_;
  common::IssueLog issues_;
  CatalogueGroup category_;
  std::optional<std::vector<SatelliteEntry>> entries_;
  bool loading_ = false;
  std::string query_;
  PickerSelection selection_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  common::DropdownPill* pill_ = nullptr;
  QWidget* status_ = nullptr;
  QLineEdit* search_ = nullptr;
  QVBoxLayout* listHolder_ = nullptr;
  QWidget* list_ = nullptr;
  QWidget* add_ = nullptr;
  QWidget* clearAll_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// [{"catalogNumber", "name", "groupKey"}, ...].
nlohmann::json pickerSelectionToJson(const std::vector<SatelliteCatalogEntry>& entries);
// The entries of a popped result or route arguments; none for null or
// anything unreadable.
std::optional<std::vector<SatelliteCatalogEntry>> pickerSelectionFromJson(const nlohmann::json& value);

}  // namespace orvane::aerospace
