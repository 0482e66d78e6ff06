#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/deep_sky_catalogue.h"
#include "planning/deep_sky/core/deep_sky_catalogue_search.h"

class QVBoxLayout;

namespace orvane::platform::ui {
class TextController;
}  // namespace orvane::platform::ui

namespace orvane::common::inline widgets {
class CollapsibleContent;
class ThemedText;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

class DeepSkyResultList;
class DeepSkySearchField;
class DeepSkyTypeFilterChips;

// What the tab hands the browser on every build: the catalogue, the search
// field's controller and text (untrimmed), the chosen type codes (empty: no
// filter), the expanded object, whether the chips show, and the actions.
// onSelectTarget is empty off the desktop home workspace.
struct DeepSkyCatalogueBrowserInputs {
  std::shared_ptr<const DeepSkyCatalogue> catalogue;
  std::shared_ptr<platform::ui::TextController> searchController;
  std::string query;
  std::set<std::string> selectedTypes;
  std::optional<std::string> expandedObjectId;
  bool typeChipsShown = false;
  std::function<void(const std::string&)> onQueryChanged{};
  std::function<void(const std::string&)> onToggleType{};
  std::function<void(const common::DeepSkyObject&)> onToggleExpanded{};
  std::function<void()> onToggleFilters{};
  std::function<void()> onShowInfo{};
  std::function<void(const common::DeepSkyObject&)> onSelectTarget{};
};

// The header of the browser: "title_deep_sky_catalog" over the catalogue's
// object count, and the info button (onShowInfo) at the end.
class DeepSkyCatalogueHeader : public QWidget {
 public:
  DeepSkyCatalogueHeader(std::size_t objectCount, std::function<void()> onShowInfo, QWidget* parent = nullptr);
};

// The catalogue browser: the header, the search field, the type chips (their
// area growing and shrinking over 180 ms), the prompt, the first results,
// the catalogue's source and the image-credits entry. It searches on every
// update; the search field and the rows of objects still listed stay, so
// typing keeps the focus and expansions animate.
class DeepSkyCatalogueBrowser : public QWidget {
 public:
  explicit DeepSkyCatalogueBrowser(DeepSkyCatalogueBrowserInputs inputs, QWidget* parent = nullptr);
  ~DeepSkyCatalogueBrowser() override;

  // Shows newer inputs (the catalogue and the controller stay those given first).
  void setInputs(DeepSkyCatalogueBrowserInputs inputs);

  const std::vector<DeepSkySearchResult>& results() const { return results_; }
  DeepSkySearchField* searchField() const { return searchField_; }
  // The chips of the filter area, which shows them while it is expanded.
  DeepSkyTypeFilterChips* typeChips() const { return chips_; }
  common::CollapsibleContent* filterArea() const { return filterArea_; }
  QString promptText() const;
  DeepSkyResultList* resultList() const { return list_; }

 private:
  void apply();

  DeepSkyCatalogueBrowserInputs inputs_;
  std::vector<DeepSkySearchResult> results_;
  DeepSkySearchField* searchField_ = nullptr;
  QWidget* chipHolder_ = nullptr;
  DeepSkyTypeFilterChips* chips_ = nullptr;
  common::CollapsibleContent* filterArea_ = nullptr;
  common::ThemedText* prompt_ = nullptr;
  DeepSkyResultList* list_ = nullptr;
};

}  // namespace orvane::planning
