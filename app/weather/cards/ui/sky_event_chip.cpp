#include "weather/cards/ui/sky_event_chip.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/context/planning_context.h"
#include "common/context/sun_event_timeline.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/widgets/cards/sky_state_scope.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "weather/cards/ports.h"
#include "weather/cards/ui/sky_event_texts.h"

namespace orvane::weather {

namespace {

constexpr int kSmallestPixelSize = 7;

// A label whose font shrinks, down to 7 px, until its longest word fits its
// width, wrapping to at most `maxLines` lines. It asks for the room of its
// design font, so that a chip placed freely takes its natural size.
class FittingLabel : public QLabel {
 public:
  FittingLabel(const QString& text, QFont font, int maxLines, Qt::Alignment alignment, bool sharesRowWidth)
      : QLabel(text), designFont_(std::move(font)), maxLines_(maxLines) {
    setAlignment(alignment);
    setWordWrap(maxLines > 1);
    setFont(designFont_);
    setMinimumWidth(1);
    if (sharesRowWidth) setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

  QSize sizeHint() const override {
    if (wordWrap()) return QLabel::sizeHint();
    const QFontMetrics metrics(designFont_);
    return {metrics.horizontalAdvance(text()) + 1, metrics.height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    fit();
    QLabel::resizeEvent(event);
  }

 private:
  void fit() {
    QFont font = designFont_;
    const QStringList words = maxLines_ > 1 ? text().split(' ', Qt::SkipEmptyParts) : QStringList{text()};
    while (font.pixelSize() > kSmallestPixelSize) {
      const QFontMetricsF metrics(font);
      double widest = 0;
      for (const QString& word : words) widest = std::max(widest, metrics.horizontalAdvance(word));
      if (widest <= width()) break;
      font.setPixelSize(font.pixelSize() - 1);
    }
    if (font != this->font()) setFont(font);
    setMaximumHeight(static_cast<int>(QFontMetricsF(font).lineSpacing() * maxLines_ + 1));
  }

  QFont designFont_;
  int maxLines_;
};

}  // namespace

common::EventChip* buildSkyEventChip(QWidget* parent, const common::DayEvent& event, const SkyEventChipStyle& style) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* name = new FittingLabel(eventTypeShortLabel(parent, event.type), style.nameFont, style.maxNameLines,
                                style.alignment, style.sharesRowWidth);
  QPalette namePalette = name->palette();
  namePalette.setColor(QPalette::WindowText, platform::ui::Theme::of(parent).colors().dimText);
  name->setPalette(namePalette);
  auto* time = new FittingLabel(
      QString::fromStdString(common::formatClockTime(common::formatContextOf(parent), event.time)), style.timeFont, 1,
      style.alignment, style.sharesRowWidth);
  QPalette timePalette = time->palette();
  timePalette.setColor(QPalette::WindowText, eventTimeColour(parent, event.type));
  time->setPalette(timePalette);
  column->addWidget(name);
  column->addWidget(time);

  const common::DayEvent shown = event;
  auto* chip = new common::EventChip(content, {}, style.padding, parent);
  QPointer<common::EventChip> self(chip);
  chip->setActions({.onTap =
                        [self, shown] {
                          // A shared card's fixed timeline keeps the planning time where it is.
                          if (!self || common::sunEventTimelineIn(self).fixed()) return;
                          common::setPlanningTime(eventInstant(shown));
                        },
                    .onLongPress =
                        [self, shown] {
                          const auto& open = skyCardsRemindersPort.get().openEventReminderEditor;
                          if (!open) {
                            platform::logLine("[sky cards] event reminders are not available");
                            return;
                          }
                          if (self) open(self, shown.type);
                        }});
  return chip;
}

}  // namespace orvane::weather
