/*
 * Builds a card of three switch rows over a marker record and keeps the switches, the record and
 * the summary in step. A tap runs setFlag(), which writes the record or calls the callback, and
 * then refresh() redraws every switch and the count from the record, so the record is the single
 * source of truth.
 */
#include "user_data/marker_editor/ui/marker_options_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/device/device_panels.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

MarkerOptionsSection::MarkerOptionsSection(MarkerRecord& marker, std::function<void(bool)> setViewfinderVisibility,
                                           QWidget* parent)
    : MarkerEditorSection("options", "visibility", common::viewMessage(parent, "me_card_options"), new QWidget, false,
                          parent),
      marker_(marker),
      setViewfinderVisibility_(std::move(setViewfinderVisibility)) {
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // The position in this list is the flag index used by setFlag() and by the array in refresh();
  // reordering one means reordering all three.
  const char* keys[] = {"hmsel_show_name_on_map", "hmsel_show_marker_in_vf", "hmsel_show_name_in_vf"};
  for (int index = 0; index < 3; ++index) {
    auto* row = new QWidget(body());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(common::viewMessage(parent, keys[index]), row);
    QFont font = platform::ui::Theme::of(parent).font();
    font.setPixelSize(13);
    label->setFont(font);
    line->addWidget(label, 1);
    switches_[index] = new common::CompactSwitch(false, [this, index](bool on) { setFlag(index, on); }, row);
    switches_[index]->setObjectName(QString::fromLatin1(keys[index]));
    line->addWidget(switches_[index]);
    column->addWidget(row);
  }
  refresh();
}

void MarkerOptionsSection::setFlag(int index, bool on) {
  if (index == 0) marker_.showNameOnMap = on;
  // This flag is not written here: refresh() reads the record right after, so the callback has to
  // update showInViewfinder before it returns. With no callback the switch falls back to the
  // record's value.
  if (index == 1 && setViewfinderVisibility_) setViewfinderVisibility_(on);
  if (index == 2) marker_.showNameInViewfinder = on;
  refresh();
}

void MarkerOptionsSection::refresh() {
  const bool flags[] = {marker_.showNameOnMap, marker_.showInViewfinder, marker_.showNameInViewfinder};
  int on = 0;
  for (int index = 0; index < 3; ++index) {
    switches_[index]->setOn(flags[index]);
    if (flags[index]) ++on;
  }
  setSummary(common::viewMessage(this, "me_options_summary", {{"count", std::int64_t{on}}}));
}

}  // namespace orvane::user_data
