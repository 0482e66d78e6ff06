/*
 * Builds the deep-sky catalogue browser once and then refreshes it in place from each new set of
 * inputs. The constructor creates the lasting widgets and ends in the same apply step that
 * setInputs uses, which searches again and passes the results on to the prompt and the list. User
 * actions are not handled here: they go out through the callbacks in the inputs, and their effect
 * comes back as the owner's next setInputs call.
 */
#include "planning/deep_sky/ui/deep_sky_catalogue_browser.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/text_trim.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_panels.h"
#include "planning/deep_sky/ui/deep_sky_result_row.h"
#include "planning/deep_sky/ui/deep_sky_search_field.h"
#include "planning/deep_sky/ui/deep_sky_type_filter_chips.h"
#include "planning/deep_sky/ui/image_credit_views.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using namespace std::chrono_literals;

namespace {

QColor dimText(const platform::ui::ThemeColors& colors) { return colors.dimText; }

}  // namespace

DeepSkyCatalogueHeader::DeepSkyCatalogueHeader(std::size_t objectCount, std::function<void()> onShowInfo,
                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName("deepSkyCatalogueHeader");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* title = new common::ThemedText(common::viewMessage(this, "title_deep_sky_catalog"),
                                       {.sizeFactor = 1.15, .weight = 700}, this);
  title->setObjectName("title");
  auto* count = new common::ThemedText(
      common::viewMessage(this, "deep_sky_catalog_count", {{"count", static_cast<std::int64_t>(objectCount)}}),
      {.sizeFactor = 0.85, .color = dimText}, this);
  count->setObjectName("count");
  column->addWidget(title);
  column->addWidget(count);
  row->addLayout(column, 1);
  auto* info = new common::CompactIconButton("info_outline", std::move(onShowInfo), common::viewMessage(this, "text_info"),
                                             this);
  info->setObjectName("info");
  row->addWidget(info, 0, Qt::AlignTop);
}

DeepSkyCatalogueBrowser::DeepSkyCatalogueBrowser(DeepSkyCatalogueBrowserInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName("deepSkyCatalogueBrowser");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // The catalogue may be null, in which case the count is 0 and the source line below stays empty.
  const std::size_t objectCount = inputs_.catalogue ? inputs_.catalogue->objects.size() : 0;
  // The actions go through the newest inputs, which each update replaces.
  column->addWidget(new DeepSkyCatalogueHeader(objectCount, [this] {
    if (inputs_.onShowInfo) inputs_.onShowInfo();
  }, this));
  searchField_ = new DeepSkySearchField(
      inputs_.searchController,
      [this](const std::string& text) {
        if (inputs_.onQueryChanged) inputs_.onQueryChanged(text);
      },
      [this] {
        if (inputs_.onToggleFilters) inputs_.onToggleFilters();
      },
      this);
  column->addWidget(searchField_);

  // The chips sit in a holder of their own so that apply can replace them while the collapsible
  // area around them, with its animation, stays.
  chipHolder_ = new QWidget;
  auto* chipColumn = new QVBoxLayout(chipHolder_);
  chipColumn->setContentsMargins(0, 0, 0, 0);
  filterArea_ = new common::CollapsibleContent(inputs_.typeChipsShown, chipHolder_, nullptr, this,
                                               {180ms, platform::ui::curves::easeOutCubic});
  filterArea_->setObjectName("deepSkyFilterArea");
  column->addWidget(filterArea_);

  prompt_ = new common::ThemedText({}, {.sizeFactor = 0.85, .color = dimText}, this);
  prompt_->setObjectName("deepSkySearchPrompt");
  column->addWidget(prompt_);
  list_ = new DeepSkyResultList(this);
  column->addWidget(list_);

  // Set once, since setInputs keeps the first catalogue for the widget's whole life.
  QString source;
  if (inputs_.catalogue) source = QString::fromStdString(inputs_.catalogue->source + " " + inputs_.catalogue->license);
  auto* sourceText = new common::ThemedText(source, {.sizeFactor = 0.72, .color = dimText}, this);
  sourceText->setObjectName("deepSkyCatalogueSource");
  column->addWidget(sourceText);
  column->addWidget(new ImageCreditsEntry(this), 0, Qt::AlignLeft);
  column->addStretch(1);
  // Comes last because apply uses the search field, chip holder, filter area, prompt and list
  // without testing them.
  apply();
}

DeepSkyCatalogueBrowser::~DeepSkyCatalogueBrowser() = default;

void DeepSkyCatalogueBrowser::setInputs(DeepSkyCatalogueBrowserInputs inputs) {
  // The catalogue and the controller are the tab's for its whole life.
  inputs.catalogue = inputs_.catalogue;
  // The search field was built with the first controller, so a different one in newer inputs is
  // overwritten before they are stored. The header's count and the source line depend on the first
  // catalogue in the same way.
  inputs.searchController = inputs_.searchController;
  inputs_ = std::move(inputs);
  apply();
}

QString DeepSkyCatalogueBrowser::promptText() const { return prompt_->text(); }

void DeepSkyCatalogueBrowser::apply() {
  results_ = searchDeepSkyCatalogue(inputs_.catalogue, inputs_.query, inputs_.selectedTypes);

  // The field is told separately whether the chips show and whether a type is chosen, as a filter
  // can be active while its chips are collapsed.
  searchField_->setFilterLook(inputs_.typeChipsShown, !inputs_.selectedTypes.empty());
  // A chip's own callback may lead back here through setInputs, so the old chips are deleted
  // later, not while their code may still be running. Hiding them at once keeps two sets from
  // showing together in the meantime. On the first pass there are none.
  if (chips_) {
    chips_->hide();
    chips_->deleteLater();
  }
  chips_ = new DeepSkyTypeFilterChips(inputs_.selectedTypes, [this](const std::string& code) {
    if (inputs_.onToggleType) inputs_.onToggleType(code);
  }, chipHolder_);
  chipHolder_->layout()->addWidget(chips_);
  chips_->show();
  filterArea_->setExpanded(inputs_.typeChipsShown);

  // The query arrives untrimmed, so a text of blanks alone counts as no search and shows the
  // prompt for the brightest objects. With " M31 " the prompt gives the number of matches.
  const bool searching = !base::trimmedText(inputs_.query).empty();
  prompt_->setText(searching ? common::viewMessage(this, "deep_sky_matches_count",
                                                   {{"count", static_cast<std::int64_t>(results_.size())}})
                             : common::viewMessage(this, "deep_sky_brightest_prompt"));

  // An action is set only when its input is, so the rows receive an empty function for an action
  // that is not offered. Each lambda tests again when called, because rows can outlast the inputs
  // they were given and a later update may have emptied the callback.
  DeepSkyRowActions actions;
  if (inputs_.onToggleExpanded) {
    actions.onToggleExpanded = [this](const common::DeepSkyObject& object) {
      if (inputs_.onToggleExpanded) inputs_.onToggleExpanded(object);
    };
  }
  if (inputs_.onSelectTarget) {
    actions.onSelectTarget = [this](const common::DeepSkyObject& object) {
      if (inputs_.onSelectTarget) inputs_.onSelectTarget(object);
    };
  }
  // The list gets the complete current state each time: the results, the expanded object's id, if
  // any, and the actions.
  list_->showResults(results_, inputs_.expandedObjectId, actions);
}

}  // namespace orvane::planning
