/*
 * Shows one piece of content at a time inside a rounded card and swaps it as the tab's state
 * changes. The state object is handed rebuild() as its callback, and rebuild() reads the state to
 * pick, in this order, the selected target, the loading row, the failure line or the catalogue
 * browser, which showContent() then puts in the column. The browser's callbacks lead back into the
 * state, which closes the loop. Nothing is built until a localization scope is found above the
 * tab, so the first content may come from showEvent() rather than from the constructor.
 */
#include "planning/deep_sky/ui/deep_sky_catalogue_tab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_browser.h"
#include "planning/deep_sky/ui/deep_sky_result_row.h"
#include "planning/deep_sky/ui/ports.h"
#include "platform/core/async.h"

namespace orvane::planning {

namespace {

QWidget* loadingRow(QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName("deepSkyLoading");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 8, 0, 8);
  layout->setSpacing(10);
  layout->addWidget(new common::LoadingSpinner(18, 2, {}, row));
  auto* text = new common::ThemedText(common::viewMessage(row, "deep_sky_loading"), {}, row);
  text->setObjectName("deepSkyLoadingText");
  layout->addWidget(text, 1);
  return row;
}

QWidget* failureLine(QWidget* parent) {
  auto* line = new common::ThemedText(common::viewMessage(parent, "deep_sky_load_failed"),
                                      {.color = [](const platform::ui::ThemeColors& c) { return c.statusBad; }},
                                      parent);
  line->setObjectName("deepSkyLoadFailed");
  return line;
}

// The selected target alone: its header rows and its year-visibility card.
QWidget* selectedTargetColumn(const common::DeepSkyObject& object, bool showTitle, QWidget* parent) {
  auto* column = new QWidget(parent);
  column->setObjectName("deepSkySelectedTarget");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  const DeepSkyTargetViewsPort& views = deepSkyTargetViewsPort.get();
  // Both port entries are optional and may also return null. Without a header the plain title
  // stands in, so the column is never empty; without a year-visibility card it simply ends after
  // the header.
  QWidget* header = views.targetHeader ? views.targetHeader(object, showTitle, column) : nullptr;
  layout->addWidget(header ? header : new DeepSkyResultTitle(object, column));
  if (views.yearVisibilityCard) {
    if (QWidget* card = views.yearVisibilityCard(object, column)) layout->addWidget(card);
  }
  return column;
}

}  // namespace

DeepSkyCatalogueTab::DeepSkyCatalogueTab(bool showTitle, QWidget* parent, DeepSkyCatalogueTabServices services)
    : QWidget(parent), showTitle_(showTitle) {
  setObjectName("deepSkyCatalogueTab");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  // The swapped content lives in this inner column, not in the tab's own layout, so the rounded
  // card stays in place while showContent() changes what is in it.
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(common::buildRoundedCard(body, this));
  // The callback ends in rebuild(), which reads state_, so the pointer is set before start() gives
  // the state a chance to call it.
  state_ = std::make_unique<DeepSkyCatalogueTabState>(std::move(services), [this] { rebuild(); });
  state_->start();
  rebuild();
}

DeepSkyCatalogueTab::~DeepSkyCatalogueTab() { state_->dispose(); }

// Replaces the shown content; passing the widget already shown changes nothing. The old one goes
// through deleteLater() because the swap may begin inside one of its own callbacks, such as a
// choice made in the browser.
void DeepSkyCatalogueTab::showContent(QWidget* content) {
  if (content_ == content) return;
  if (content_) {
    // A hidden widget takes no room in a layout, so the old content stops counting at once
    // although it is deleted only when control is back in the event loop.
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  column_->addWidget(content_);
  content_->show();
}

void DeepSkyCatalogueTab::showInfo() {
  platform::runDetached(common::showInfoSheet(this, common::viewMessage(this, "info_deep_sky_catalog_body"),
                                              common::viewMessage(this, "title_deep_sky_catalog")));
}

void DeepSkyCatalogueTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Makes up for a tab built before it was placed under a localization scope: rebuild() returned
  // early then and left content_ null.
  if (!content_) rebuild();
}

void DeepSkyCatalogueTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange || !content_) return;
  // Every text is built anew in the new language.
  content_->hide();
  content_->deleteLater();
  // rebuild() tests both pointers. A browser_ left set would only get new inputs, and a loading
  // row or failure line would be recognised by its name and kept in the old language.
  content_ = nullptr;
  browser_ = nullptr;
  rebuild();
}

void DeepSkyCatalogueTab::rebuild() {
  // The texts come from the messages above the tab: nothing is built before it sits under them.
  if (!common::LocalizationScope::nearest(this)) return;
  if (const std::optional<common::DeepSkyObject> target = state_->selectedTarget()) {
    // showContent() is about to retire the browser, so the pointer is dropped first. In this mode
    // the column is built anew on each pass.
    browser_ = nullptr;
    showContent(selectedTargetColumn(*target, showTitle_, this));
    return;
  }
  switch (state_->cataloguePhase()) {
    case DeepSkyCatalogueTabState::CataloguePhase::loading:
      // The object name tells whether the row is already up, so further state changes during
      // loading leave the same spinner in place.
      if (!content_ || content_->objectName() != "deepSkyLoading") showContent(loadingRow(this));
      return;
    case DeepSkyCatalogueTabState::CataloguePhase::failed:
      if (!content_ || content_->objectName() != "deepSkyLoadFailed") showContent(failureLine(this));
      return;
    case DeepSkyCatalogueTabState::CataloguePhase::ready:
      break;
  }
  DeepSkyCatalogueBrowserInputs inputs;
  inputs.catalogue = state_->catalogue();
  inputs.searchController = state_->searchController();
  inputs.query = state_->query();
  inputs.selectedTypes = state_->selectedTypes();
  inputs.expandedObjectId = state_->expandedObjectId();
  inputs.typeChipsShown = state_->typeChipsShown();
  inputs.onQueryChanged = [this](const std::string& text) { state_->changeQuery(text); };
  inputs.onToggleType = [this](const std::string& code) { state_->toggleType(code); };
  inputs.onToggleExpanded = [this](const common::DeepSkyObject& object) { state_->toggleExpanded(object.id); };
  inputs.onToggleFilters = [this] { state_->toggleTypeChips(); };
  inputs.onShowInfo = [this] { showInfo(); };
  // Left unset when the state allows no choice, so the inputs themselves tell the browser whether
  // choosing is on offer.
  if (state_->canChooseObject()) {
    inputs.onSelectTarget = [this](const common::DeepSkyObject& object) { state_->chooseObject(object); };
  }
  // A browser that already exists gets the new inputs in place, so the same widget lives on
  // through changes of query, type filter and expansion.
  if (browser_) {
    browser_->setInputs(std::move(inputs));
    return;
  }
  browser_ = new DeepSkyCatalogueBrowser(std::move(inputs), this);
  showContent(browser_);
}

}  // namespace orvane::planning
