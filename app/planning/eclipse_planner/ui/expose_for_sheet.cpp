/*
 * Builds the text of the Expose For pill and the content of the sheet for choosing priorities. The
 * text reads the stored priorities from the exposure settings, while the sheet works on the
 * selection it is given and hands the answer to onDone, so nothing here writes the settings.
 */
#include "planning/eclipse_planner/ui/expose_for_sheet.h"

#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/timelapse/ui/exposure_priorities_sheet.h"

namespace orvane::planning {

std::string exposeForText(const common::AppLocalizations& messages) {
  const l10n::cards::Messages texts(messages);
  const auto& stored = common::exposureSettings().exposurePriorities.value();
  std::string text = messages.message("schedule_ae_expose_for") + ": ";
  bool first = true;
  // Walks the fixed list of priorities and looks each one up in the stored ones, so that list sets
  // the label order. With none stored, the text ends after the colon and space.
  for (TimelapseExposurePriority priority : kTimelapseExposurePriorities) {
    if (std::find(stored.begin(), stored.end(), priority) == stored.end()) continue;
    if (!first) text += " · ";
    text += priorityLabel(texts, priority);
    first = false;
  }
  return text;
}

QWidget* buildExposeForSheet(const QWidget* context, std::set<common::TimelapseExposurePriority> selection,
                             bool framedNote,
                             std::function<void(const std::set<common::TimelapseExposurePriority>&)> onDone,
                             QWidget* parent) {
  const auto messages = common::appLocalizationsOf(context);
  ExposurePrioritiesSheetStyle style;
  style.title = messages->message("schedule_ae_expose_for");
  if (framedNote) style.note = messages->message("schedule_ae_expose_for_framed");
  style.foregroundExcludesSilhouette = true;
  auto* sheet = new ExposurePrioritiesSheet(messages, std::move(selection), std::move(onDone), parent, std::move(style));
  sheet->setObjectName(QStringLiteral("exposeForSheet"));
  return sheet;
}

}  // namespace orvane::planning
