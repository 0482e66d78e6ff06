/*
 * Turns a cloud spread into a small chip: the spread is graded into a confidence, and that one
 * grade picks the icon, the words and the colour, so the three cannot disagree. The box and the
 * text get the colour as a function of the theme's colours, while the icon gets a colour already
 * resolved from the parent's theme. Without a spread no widget is made, so callers must check for
 * null.
 */
#include "weather/forecast/ui/confidence_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <cmath>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "l10n/generated/cards_messages.h"
#include "weather/forecast/core/forecast_model_summary.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/tinted_box.h"
#include "weather/forecast/ui/weather_model_chip.h"

namespace orvane::weather {

using platform::ui::Theme;
using platform::ui::ThemeColors;

QWidget* buildConfidenceChip(QWidget* parent, std::optional<double> cloudSpread) {
  if (!cloudSpread) return nullptr;
  const double spread = *cloudSpread;
  const Confidence confidence = confidenceOfSpread(spread);
  const ColorOf color = [confidence](const ThemeColors& c) { return confidenceColor(c, confidence); };
  auto* chip = new TintedBox([color](const ThemeColors& c) { return common::withOpacity(color(c), 0.12); },
                             [color](const ThemeColors& c) { return common::withOpacity(color(c), 0.45); }, 8, parent);
  chip->setObjectName("confidenceChip");
  // The chip keeps to the width of its content even when the surrounding layout has more room.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(8, 3, 8, 3);
  row->setSpacing(4);
  row->addWidget(common::iconLabel(confidenceIcon(confidence), 12, color(Theme::of(parent).colors()), chip), 0,
                 Qt::AlignVCenter);
  const l10n::cards::Messages messages(*common::appLocalizationsOf(parent));
  // NaN is tested first because std::lround has no defined result for it. A spread of 12.4 reads
  // "12%", 12.5 reads "13%" and NaN reads "--%".
  const std::string spreadText = std::isnan(spread) ? "--" : std::to_string(std::lround(spread));
  const QString text = QString::fromStdString(cloudConfidenceText(messages, confidence) + " · " + spreadText) + "%";
  auto* label = new common::ThemedText(
      text, {.sizeFactor = 9.5 / Theme::of(parent).baseFontSize(), .weight = 700, .color = color, .maxLines = 1}, chip);
  label->setObjectName("confidenceText");
  row->addWidget(label, 0, Qt::AlignVCenter);
  return chip;
}

}  // namespace orvane::weather
