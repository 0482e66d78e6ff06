#include "weather/cards/ui/day_summary_block.h"

#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "common/context/sun_event_timeline.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/sky_event_texts.h"

namespace orvane::weather {

namespace {

constexpr double kHeadlineScale = 2.0;
constexpr double kSmallScale = 0.85;

QString joinNotes(const QStringList& notes, const std::string& localeName) {
  // Chinese and Japanese list with the full-width comma.
  const std::string language = common::parseLocaleName(localeName).language;
  return notes.join(language == "zh" || language == "ja" ? QStringLiteral("，") : QStringLiteral(", "));
}

void styleLabel(QLabel* label, const QFont& font, const QColor& colour) {
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

DaySummaryBlock::DaySummaryBlock(QWidget* parent)
    : SkyStateView(parent), notes_(new QLabel), title_(new QLabel), headline_(new QLabel), footer_(new QLabel) {
  // Narrow cards wrap every line rather than squeeze the Moon beside them.
  for (QLabel* label : {notes_, title_, headline_, footer_}) label->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addStretch(1);
  for (QLabel* label : {title_, headline_, footer_, notes_}) column->addWidget(label);
  const auto style = [this] {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    styleLabel(title_, theme.font(1.0, 600), theme.colors().text);
    styleLabel(headline_, theme.font(kHeadlineScale, 700), theme.colors().text);
    styleLabel(footer_, theme.font(kSmallScale), theme.colors().dimText);
    styleLabel(notes_, theme.font(kSmallScale), theme.colors().dimText);
  };
  style();
  platform::ui::Theme::repaintOnChange(this, style);
}

void DaySummaryBlock::timelineChanged() {
  const common::SunEventTimeline& day = timeline();
  const common::FormatContext format = common::formatContextOf(this);
  const auto clock = [&](const DayEvent& event) {
    return event.isEmpty() ? QStringLiteral("--") : QString::fromStdString(common::formatClockTime(format, event.time));
  };
  title_->setText(QString::fromStdString(common::formatDateWithWeekday(format, day.date())));
  if (!showsPlace() || !day.computed()) {
    for (QLabel* label : {notes_, headline_, footer_}) label->clear();
    // A day still being computed shows its date alone.
    if (!showsPlace()) footer_->setText(common::viewMessage(this, "md_no_location"));
    return;
  }
  headline_->setText(clock(day.sunrise()) + QStringLiteral(" – ") + clock(day.sunset()));
  footer_->clear();
  if (!day.sunrise().isEmpty() && !day.sunset().isEmpty()) {
    const base::Duration length = day.sunset().time.difference(day.sunrise().time);
    footer_->setText(QString::fromStdString(common::formatDurationText(this, length)));
  }

  // The evening's light, the night's edges and its first Milky-Way event, in the order of the day.
  std::vector<DayEvent> picked;
  for (const common::TimelineSlot slot : {common::TimelineSlot::goldenSet, common::TimelineSlot::blueSet,
                                          common::TimelineSlot::astronomicalSet,
                                          common::TimelineSlot::astronomicalRise}) {
    if (!day.slot(slot).isEmpty()) picked.push_back(day.slot(slot));
  }
  for (const common::MilkyWayDayEvent& event : day.nightEvents()) {
    if (common::isMilkyWayEvent(event.type)) {
      picked.push_back(event);
      break;
    }
  }
  std::stable_sort(picked.begin(), picked.end(), [](const DayEvent& a, const DayEvent& b) {
    return a.time.millisecondsSinceEpoch() < b.time.millisecondsSinceEpoch();
  });
  QStringList notes;
  for (const DayEvent& event : picked) {
    if (notes.size() == kMaxNotes) break;
    notes << eventTypeShortLabel(this, event.type) + QStringLiteral(" ") + clock(event);
  }
  notes_->setText(joinNotes(notes, common::appLocalizationsOf(this)->localeName()));
}

}  // namespace orvane::weather
