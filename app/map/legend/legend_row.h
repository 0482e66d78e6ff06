#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// Makes a view of a legend row under `parent`; rows are rebuilt whenever the
// legend is, so their parts are made afresh each time.
using LegendViewBuilder = std::function<QWidget*(QWidget* parent)>;

// The label of a colour ramp: the row's label at the start, the bar of the
// colours in the middle and `endLabel` at the end.
struct LegendGradientLabel {
  std::vector<QColor> colours{};
  QString endLabel{};
};

// One line of the map legend.
struct LegendRow {
  // Drawn at the start (a sample, an icon or an empty box).
  LegendViewBuilder sample{};
  // Takes the place of the label.
  LegendViewBuilder content{};
  QString label{};
  std::optional<LegendGradientLabel> gradientLabel{};
  // The row's identifier; the row's view ids are made from it.
  std::optional<std::string> id{};
  // The whole row's action, or the check box's when `checked` is set.
  std::function<void()> onTap{};
  // When set, a check box stands in place of the sample.
  std::optional<bool> checked{};
  // The check box's colour; the accent colour when none.
  std::optional<QColor> checkColor{};
  // After the label: a close button or a group of buttons.
  LegendViewBuilder trailing{};
  // The label's line limit.
  int maxLines = 2;
};

// A small round icon button of the legend.
struct LegendIconButton {
  std::string icon{};
  QColor colour{};
  QString tooltip{};
  std::function<void()> action{};
  std::optional<std::string> id{};
};

// Keeps the first row of each key (the id, or the label of a row without
// id), in order.
std::vector<LegendRow> dedupeLegendRows(std::vector<LegendRow> rows);

}  // namespace orvane::map
