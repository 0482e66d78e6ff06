#pragma once

#include <QWidget>
#include <vector>

#include "planning/exposure/nd_filter_page_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {
template <typename T>
class ValuePicker;
class ResultTile;
class LabeledValueRow;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

// The labels of a filter option: on the wheel ("ND1024", or "nd_no_filter"),
// under it ("nd_stops" of its stops, empty for none) and in the choice sheet
// ("ND1024 · 10 stops", or "nd_no_filter").
QString ndFilterShortLabel(const QObject* context, NdFilterOption option);
QString ndStopsCaption(const QObject* context, NdFilterOption option);
QString ndFilterSheetLabel(const QObject* context, NdFilterOption option);

// The ND filter card: the metered shutter (the shared exposure shutter), one
// or two stacked filters, and the exposure time behind them. While shown it
// follows the shared shutter.
class NdFilterPage : public QWidget {
 public:
  explicit NdFilterPage(QWidget* parent = nullptr);

  NdFilterPageState& state() { return state_; }
  // Null until the page first shows.
  common::ValuePicker<double>* shutterPicker() const { return shutter_; }
  common::ValuePicker<NdFilterOption>* firstPicker() const { return first_; }
  common::ValuePicker<NdFilterOption>* stackedPicker() const { return second_; }
  common::ResultTile* resultTile() const { return tile_; }
  // The texts shown: exposure time, its detail line, total, exact time.
  struct Shown {
    QString time, detail, total, exact;
  };
  const Shown& shown() const { return shown_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refresh();
  common::ValuePicker<NdFilterOption>* filterPicker(const QString& label, NdFilterOption current, bool first);

  NdFilterPageState state_;
  common::ValuePicker<double>* shutter_ = nullptr;
  common::ValuePicker<NdFilterOption>* first_ = nullptr;
  common::ValuePicker<NdFilterOption>* second_ = nullptr;
  common::ResultTile* tile_ = nullptr;
  common::LabeledValueRow* total_ = nullptr;
  common::LabeledValueRow* exact_ = nullptr;
  QWidget* rows_ = nullptr;
  Shown shown_;
  platform::ListenerHandle shutterListener_;
  bool built_ = false;
};

}  // namespace orvane::planning
