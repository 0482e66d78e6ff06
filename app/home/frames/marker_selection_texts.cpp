/*
 * Turns a selected marker's title and bottom height into the texts its panel shows.
 */
#include "home/frames/marker_selection_texts.h"

#include "base/text_trim.h"
#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"

namespace orvane::home {

std::string markerSelectionTitle(const QObject* context, const std::string& title) {
  std::string trimmed(base::trimmedText(title));
  // A title of blanks alone falls through to the translated default.
  if (!trimmed.empty()) return trimmed;
  return common::viewMessage(context, "hmsel_marker").toStdString();
}

std::optional<std::string> markerHeightText(std::optional<double> bottomHeight, bool fromSeaLevel) {
  // The test for 0 comes before rounding, so 0.001 still gives a text.
  if (!bottomHeight || *bottomHeight == 0) return std::nullopt;
  const std::string height = common::formatHeightPrecise(*bottomHeight);
  return fromSeaLevel ? height : "+" + height;
}

}  // namespace orvane::home
