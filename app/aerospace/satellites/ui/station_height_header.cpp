/*
 * Builds the controls above the orbit-height chart: a station switcher, the page header that holds
 * it, and a read-out in two arrangements. A click on a segment updates the switcher's own
 * selection and then calls the callback that the header merely passed on. The header and the
 * read-out keep just pointers to their children, and their buttons hand the close and reset
 * actions to the caller.
 */
#include "aerospace/satellites/ui/station_height_header.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "aerospace/satellites/ui/tinted_icon_button.h"
#include "common/l10n/view_message.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {
using platform::ui::Theme;
using platform::ui::ThemeColors;
}  // namespace

StationSwitcher::StationSwitcher(std::vector<SpaceStation> stations, SpaceStation selected,
                                 std::function<void(SpaceStation)> onSelect, QWidget* parent)
    : QWidget(parent), stations_(std::move(stations)), selected_(selected) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Returning here leaves segments_ empty, so segment() gives null while selected() still reports
  // the given station. The explicit hide() also keeps the switcher hidden when its parent is
  // shown.
  if (stations_.size() < 2) {
    hide();
    return;
  }
  auto* group = new QButtonGroup(this);
  // Qt keeps the checked button of an exclusive group checked when it is clicked again, yet
  // clicked still fires, which the handler below filters out.
  group->setExclusive(true);
  const ThemeColors& colors = Theme::of(this).colors();
  for (std::size_t i = 0; i < stations_.size(); ++i) {
    const SpaceStation station = stations_[i];
    auto* segment = new QPushButton(QString::fromUtf8(stationDisplayName(station).data(),
                                                      static_cast<qsizetype>(stationDisplayName(station).size())),
                                    this);
    segment->setCheckable(true);
    // A segment starts checked just when the given selection is among the stations.
    segment->setChecked(station == selected_);
    segment->setCursor(Qt::PointingHandCursor);
    // Rounds the outer corners alone: of three segments, i = 0 gets the left pair, i = 1 nothing
    // and i = 2 (2 + 1 == 3) the right pair.
    const QString radius = i == 0 ? QStringLiteral("border-top-left-radius: 16px; border-bottom-left-radius: 16px;")
                           : i + 1 == stations_.size()
                               ? QStringLiteral("border-top-right-radius: 16px; border-bottom-right-radius: 16px;")
                               : QString();
    // accentSoft is written with its alpha, which plain name() would drop.
    segment->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 16px; color: %1; border: 1px solid %2; %3 }"
                                          " QPushButton:checked { background: %4; color: %5; }")
                               .arg(colors.text.name(), colors.border.name(), radius, colors.accentSoft.name(QColor::HexArgb),
                                    colors.accent.name()));
    segment->setFont(Theme::of(this).font(0.9, 700));
    group->addButton(segment);
    segments_.push_back(segment);
    row->addWidget(segment);
    connect(segment, &QPushButton::clicked, this, [this, station, onSelect] {
      // A segment that is already chosen stays chosen (never empty).
      if (station == selected_) return;
      // Set before the call, so a callback that reads selected() sees the new station.
      selected_ = station;
      if (onSelect) onSelect(station);
    });
  }
  row->addStretch(1);
}

// segments_ is filled in the order of stations_, so one index serves both. The bound is
// segments_.size() because a hidden switcher can have a station but has no segments.
QAbstractButton* StationSwitcher::segment(SpaceStation station) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (stations_[i] == station) return segments_[i];
  }
  return nullptr;
}

StationHeightHeader::StationHeightHeader(QString title, std::vector<SpaceStation> stations, SpaceStation selected,
                                         std::function<void(SpaceStation)> onSelect, std::function<void()> onClose,
                                         QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  close_ = new TintedIconButton("close", {}, std::move(onClose), common::viewMessage(this, "action_close"), this);
  // Top alignment keeps the button beside the first line when the title wraps.
  top->addWidget(close_, 0, Qt::AlignTop);
  top->addWidget(new common::ThemedText(std::move(title), {.sizeFactor = 1.3, .weight = 700, .maxLines = 4}, this), 1);
  column->addLayout(top);
  switcher_ = new StationSwitcher(std::move(stations), selected, std::move(onSelect), this);
  column->addWidget(switcher_);
}

ChartReadout::ChartReadout(QString title, QString value, QString detail, bool compact, std::function<void()> onReset,
                           QWidget* parent)
    : QWidget(parent) {
  auto* titleText = new common::ThemedText(std::move(title), {.weight = 700}, this);
  value_ = new common::ThemedText(
      std::move(value),
      {.weight = 700, .color = [](const ThemeColors&) { return QColor::fromRgba(common::currentPalette().satellite.value); }},
      this);
  auto* detailText = new common::ThemedText(
      std::move(detail), {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }}, this);
  reset_ = new TintedIconButton("zoom_out_map", {}, std::move(onReset),
                                common::viewMessage(this, "station_transits_oem_chart_reset_zoom"), this);
  // Both branches just arrange the same four children made above. In the wide row the detail takes
  // the spare width and so pushes the button to the right edge.
  if (compact) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->addWidget(titleText, 1);
    top->addWidget(reset_);
    column->addLayout(top);
    column->addWidget(value_);
    column->addWidget(detailText);
  } else {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(titleText);
    row->addWidget(value_);
    row->addWidget(detailText, 1);
    row->addWidget(reset_);
  }
}

}  // namespace orvane::aerospace
