/*
 * Shows the exposure time behind one or two stacked ND filters, below pickers for the metered
 * shutter and both filters. The shutter is a shared setting: its picker writes there, and the
 * listener on that setting calls refresh(). The filters are kept in state_, so their pickers call
 * refresh() themselves. refresh() sets the pickers from those sources, computes the figures,
 * stores the texts in shown_ and makes the result rows anew. build() runs once, on the first show,
 * and must create the pickers and rows_ before refresh() uses them.
 */
#include "planning/exposure/ui/nd_filter_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/value_picker.h"
#include "planning/exposure/core/exposure_ladders.h"
#include "planning/exposure/ui/tool_page_parts.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString exposureTimeText(double seconds) { return QString::fromStdString(common::formatExposureTime(seconds)); }

}  // namespace

NdFilterPage::NdFilterPage(QWidget* parent) : QWidget(parent) {
  setObjectName("ndFilterPage");
  // The shared settings and the filters are both restored before build() reads them for the
  // pickers' first values.
  common::restoreExposureSettings();
  state_.restore();
}

void NdFilterPage::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Later shows must skip build(), which would otherwise create a second set of pickers and
    // another layout for the page.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

QString ndFilterShortLabel(const QObject* context, NdFilterOption option) {
  return option.stops == 0 ? viewMessage(context, "nd_no_filter") : QString::fromStdString(ndFilterLabel(option, {}));
}

QString ndStopsCaption(const QObject* context, NdFilterOption option) {
  return option.stops == 0 ? QString() : viewMessage(context, "nd_stops", {{"count", std::int64_t{option.stops}}});
}

QString ndFilterSheetLabel(const QObject* context, NdFilterOption option) {
  if (option.stops == 0) return viewMessage(context, "nd_no_filter");
  return ndFilterShortLabel(context, option) + QStringLiteral(" · ") + ndStopsCaption(context, option);
}

// Makes the picker for either filter; `first` selects both the setter that a change goes to and
// the object name. The callbacks capture the page, which is also the picker's parent.
common::ValuePicker<NdFilterOption>* NdFilterPage::filterPicker(const QString& label, NdFilterOption current, bool first) {
  common::ValuePickerParams<NdFilterOption> params;
  params.label = label;
  params.values = ndFilterOptions();
  params.value = current;
  params.labelOf = [this](const NdFilterOption& option) { return ndFilterShortLabel(this, option); };
  params.sublabelOf = [this](const NdFilterOption& option) { return ndStopsCaption(this, option); };
  params.sheetLabelOf = [this](const NdFilterOption& option) { return ndFilterSheetLabel(this, option); };
  params.onChanged = [this, first](const NdFilterOption& step) {
    first ? state_.setFirstFilter(step) : state_.setSecondFilter(step);
    // Called directly, because no listener here reports a change of state_, unlike the shared
    // shutter.
    refresh();
  };
  auto* picker = new common::ValuePicker<NdFilterOption>(std::move(params), this);
  picker->setObjectName(first ? "firstFilterPicker" : "stackedFilterPicker");
  return picker;
}

void NdFilterPage::build() {
  std::vector<QWidget*> children;
  children.push_back(caption(viewMessage(this, "nd_base_shutter"), this));
  common::ValuePickerParams<double> shutter;
  shutter.label = viewMessage(this, "nd_base_shutter");
  // The picker takes its values as a vector, so the ladder is copied into one.
  shutter.values.assign(kShutterSpeedLadder.begin(), kShutterSpeedLadder.end());
  shutter.value = common::exposureSettings().shutter.value();
  shutter.labelOf = [](const double& seconds) { return exposureTimeText(seconds); };
  // Snaps, stores "exp.shutter" and notifies; the listener below refreshes.
  shutter.onChanged = [](const double& seconds) { common::setExposureShutter(seconds); };
  shutter_ = new common::ValuePicker<double>(std::move(shutter), this);
  shutter_->setObjectName("meteredShutterPicker");
  children.push_back(shutter_);

  children.push_back(caption(viewMessage(this, "title_nd_calculator"), this));
  first_ = filterPicker(viewMessage(this, "title_nd_calculator"), state_.firstFilter(), true);
  children.push_back(first_);
  children.push_back(caption(viewMessage(this, "nd_filter_stacked"), this));
  second_ = filterPicker(viewMessage(this, "nd_filter_stacked"), state_.secondFilter(), false);
  children.push_back(second_);
  children.push_back(buildToolDivider(this));

  // An empty holder that stays in place. refresh() swaps only its contents, so the pickers above
  // are not rebuilt while someone is turning them.
  rows_ = new QWidget(this);
  rows_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* rows = new QVBoxLayout(rows_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  children.push_back(rows_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(common::buildSectionCard(children,
                                             {.title = viewMessage(this, "title_nd_calculator"),
                                              .infoText = viewMessage(this, "info_nd_calculator_body"),
                                              .icon = "filter_b_and_w"},
                                             this));
  column->addStretch(1);
  // Added only after the pickers and rows_ exist, since refresh() uses them without a null check.
  shutterListener_ = common::exposureSettings().shutter.addListener([this] { refresh(); });
  refresh();
}

void NdFilterPage::refresh() {
  const double metered = common::exposureSettings().shutter.value();
  // The shutter can also be changed outside this page, so its picker is brought back in line with
  // the setting on each refresh.
  shutter_->setValue(metered);
  first_->setValue(state_.firstFilter());
  second_->setValue(state_.secondFilter());
  const NdExposureFigures figures = ndExposureFigures(metered, state_.firstFilter(), state_.secondFilter());
  const std::string locale = common::appLocalizationsOf(this)->localeName();
  // From one second up the time is written as a duration, below that as a shutter speed: 90 takes
  // the first form, 0.008 the second, and exactly 1 the first.
  shown_.time = figures.seconds >= 1 ? QString::fromStdString(common::formatDurationHms(locale, figures.seconds))
                                     : exposureTimeText(figures.seconds);
  // In bulb mode the detail line names the mode, and the nearest stop is not shown.
  shown_.detail = figures.bulb ? viewMessage(this, "nd_bulb_mode")
                               : viewMessage(this, "nd_nearest_stop",
                                             {{"time", common::formatExposureTime(figures.nearestSeconds)}});
  shown_.total = viewMessage(this, "nd_stops", {{"count", std::int64_t{figures.totalStops}}});
  // Made from the same seconds as the main time, not from the nearest stop, so the two rows can
  // differ from the detail line.
  shown_.exact = QString::fromStdString(ndExactSecondsText(figures.seconds));

  // The cast is unchecked and relies on build() having given rows_ a QVBoxLayout.
  auto* rows = static_cast<QVBoxLayout*>(rows_->layout());
  clearLayout(rows);
  // The tile and both rows are new after each refresh, so a pointer taken from resultTile() should
  // not be kept across one.
  tile_ = new common::ResultTile(
      {.title = viewMessage(this, "nd_exposure_time"), .value = shown_.time, .detail = shown_.detail}, rows_);
  tile_->setObjectName("ndExposureTile");
  rows->addWidget(tile_);
  total_ = new common::LabeledValueRow(
      {.label = viewMessage(this, "nd_total_reduction"), .value = shown_.total, .emphasised = true}, rows_);
  rows->addWidget(total_);
  exact_ = new common::LabeledValueRow(
      {.label = viewMessage(this, "nd_exact_seconds"), .value = shown_.exact, .emphasised = true}, rows_);
  rows->addWidget(exact_);
}

}  // namespace orvane::planning
