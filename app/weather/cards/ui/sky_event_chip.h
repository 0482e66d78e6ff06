#pragma once

#include <QFont>
#include <QMargins>
#include <Qt>

#include "common/context/day_event.h"
#include "common/widgets/cards/event_chip.h"

namespace orvane::weather {

// How an event chip of the sky cards sets its two lines.
struct SkyEventChipStyle {
  QFont nameFont;
  QFont timeFont;
  Qt::Alignment alignment = Qt::AlignHCenter;
  int maxNameLines = 4;
  QMargins padding{};
  // Chips in a row share its width whatever their texts; a chip placed on
  // its own takes the size of its texts.
  bool sharesRowWidth = false;
};

// An event of the sky cards as a chip: its short name above its clock time,
// the time in the colour of its type, both made smaller until they fit the
// chip. A tap moves the planning time to the event unless the timeline the
// view tree provides is fixed; a long press opens the event reminder editor
// for its type when the reminders are installed.
common::EventChip* buildSkyEventChip(QWidget* parent, const common::DayEvent& event, const SkyEventChipStyle& style);

}  // namespace orvane::weather
