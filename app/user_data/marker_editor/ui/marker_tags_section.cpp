/*
 * Places a tag editor in a card and keeps the card's summary in step with the number of tags in
 * the marker.
 */
#include "user_data/marker_editor/ui/marker_tags_section.h"

#include <QVBoxLayout>

#include "common/l10n/view_message.h"

namespace orvane::user_data {

MarkerTagsSection::MarkerTagsSection(MarkerRecord& marker, KnownTagsLoader loadKnownTags, QWidget* parent)
    : MarkerEditorSection("tags", "sell", common::viewMessage(parent, "udl_tags"), new QWidget, false, parent),
      marker_(marker) {
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  // The callback recounts marker_.tags itself, so it needs no arguments from the editor.
  editor_ = new TagEditor(marker_.tags, [this] { refresh(); }, std::nullopt, std::move(loadKnownTags), body());
  column->addWidget(editor_);
  // Sets the first count for tags the marker already has.
  refresh();
}

void MarkerTagsSection::refresh() {
  setSummary(marker_.tags.empty() ? std::nullopt : std::optional<QString>(QString::number(marker_.tags.size())));
}

}  // namespace orvane::user_data
