/*
 * Builds seven combo boxes from fixed ladders, each preselected from the shared exposure settings
 * and wired to the setter of its own limit. A choice goes straight from the box through the
 * handler in ladderChooser to that setter, so there is no separate save step and the editor holds
 * no values of its own. The settings are read once, while the boxes are built.
 */
#include "planning/exposure/timelapse/ui/ramping_range_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/timelapse/timelapse_card_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A chooser over a ladder with the rung nearest `current` selected; a choice
// hands its value to `onChosen`.
template <typename Ladder, typename Value>
QComboBox* ladderChooser(const Ladder& ladder, Value current, const std::function<std::string(Value)>& text,
                         std::function<void(Value)> onChosen, QWidget* parent) {
  auto* box = new QComboBox(parent);
  int selected = 0;
  double best = INFINITY;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    box->addItem(qs(text(ladder[i])));
    // Distance is linear in the value, not in stops: with rungs 100, 200 and 400 and a current
    // value of 290, the distances are 190, 90 and 110, so 200 is selected.
    const double distance = std::abs(static_cast<double>(ladder[i]) - static_cast<double>(current));
    // The strict comparison keeps the earlier rung on a tie: 150 between 100 and 200 picks
    // whichever of the two comes first in the ladder.
    if (distance < best) {
      best = distance;
      selected = static_cast<int>(i);
    }
  }
  box->setCurrentIndex(selected);
  // The activated signal comes from a user's choice, not from setCurrentIndex, so preselecting a
  // rung does not write it back: a stored value between rungs stays as it is until someone picks.
  // The lambda holds its own copies of the ladder and the callback, as it outlives this call.
  QObject::connect(box, &QComboBox::activated, box, [ladder, onChosen = std::move(onChosen)](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < ladder.size()) onChosen(ladder[static_cast<std::size_t>(index)]);
  });
  return box;
}

}  // namespace

RampingRangeEditor::RampingRangeEditor(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("rampingRangeEditor"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  const common::ExposureSettings& settings = common::exposureSettings();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QLabel(qs(texts.adaptiveTlExposureRamp()), this);
  header->setObjectName(QStringLiteral("exposureRampHeader"));
  QFont font = theme.font(0.85, 700);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  header->setFont(font);
  header->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  column->addWidget(header);

  const std::function<std::string(double)> shutterText = [](double t) { return common::formatExposureTime(t); };
  const std::function<std::string(double)> apertureText = [](double n) { return formatFNumberLabel(n); };
  const std::function<std::string(std::int64_t)> isoText = [](std::int64_t iso) { return std::to_string(iso); };
  // The template arguments are spelled out so that each setter can convert to
  // std::function<void(Value)>; the compiler could not deduce Value from a plain function passed
  // there.
  shortestShutter_ = ladderChooser<decltype(common::kShutterSpeedLadder), double>(
      common::kShutterSpeedLadder, settings.shortestShutter.value(), shutterText, common::setShortestShutter, this);
  longestShutter_ = ladderChooser<decltype(common::kShutterSpeedLadder), double>(
      common::kShutterSpeedLadder, settings.longestShutter.value(), shutterText, common::setLongestShutter, this);
  widestAperture_ = ladderChooser<decltype(common::kFNumberLadder), double>(
      common::kFNumberLadder, settings.widestAperture.value(), apertureText, common::setWidestAperture, this);
  narrowestAperture_ = ladderChooser<decltype(common::kFNumberLadder), double>(
      common::kFNumberLadder, settings.narrowestAperture.value(), apertureText, common::setNarrowestAperture, this);
  isoFloor_ = ladderChooser<decltype(common::kStandardIsoLadder), std::int64_t>(
      common::kStandardIsoLadder, settings.lowestIso.value(), isoText, common::setLowestIso, this);
  isoMaxUsable_ = ladderChooser<decltype(common::kStandardIsoLadder), std::int64_t>(
      common::kStandardIsoLadder, settings.maxUsableIso.value(), isoText, common::setMaxUsableIso, this);
  isoCeiling_ = ladderChooser<decltype(common::kStandardIsoLadder), std::int64_t>(
      common::kStandardIsoLadder, settings.highestIso.value(), isoText, common::setHighestIso, this);

  // One row per quantity, its limits from low to high.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  auto addRow = [&](int row, const std::string& label, std::initializer_list<QComboBox*> boxes) {
    auto* name = new QLabel(qs(label), this);
    // The same width as the label column of RangeSummaryRow, so the names take equal room in the
    // summaries and in the editor.
    name->setFixedWidth(76);
    grid->addWidget(name, row, 0);
    int col = 1;
    // Boxes fill the columns from 1 on, after the name in column 0: shutter and aperture use 1 and
    // 2, ISO uses 1 to 3. The order of the list is thus the order on screen.
    for (QComboBox* box : boxes) grid->addWidget(box, row, col++);
  };
  addRow(0, texts.adaptiveTlRangeShutter(), {shortestShutter_, longestShutter_});
  addRow(1, texts.textAperture(), {widestAperture_, narrowestAperture_});
  addRow(2, texts.adaptiveTlRangeIso(), {isoFloor_, isoMaxUsable_, isoCeiling_});
  column->addLayout(grid);
}

}  // namespace orvane::planning
