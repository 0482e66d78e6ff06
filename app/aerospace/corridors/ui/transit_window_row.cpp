/*
 * Provides two small widgets for transit windows: a row of text for one window, and a control that
 * shows the sort order and opens a sheet to change it. Both write their texts once, in the
 * constructor, from the messages and theme found through the parent. The sort control hands a
 * choice to its callback and leaves its own value and text as they are, so showing the new order
 * is up to the owner.
 */
#include "aerospace/corridors/ui/transit_window_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "aerospace/corridors/core/corridor_zone_clock.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using common::wrappedLabel;

QString q(const std::string& text) { return QString::fromStdString(text); }


// The instant in the zone with the locale's 24-hour hour and minute.
std::string clockText(const icu::Locale& locale, const std::shared_ptr<const base::IanaZone>& zone,
                      const base::ZonedDateTime& instant) {
  // Only the instant's microseconds are used, so the hour shown depends on the zone argument and
  // not on the one the ZonedDateTime carries.
  return common::formatWallClock(locale, common::skeletonPattern(locale, "Hm"),
                                 wallClockInZone(zone, instant.microsecondsSinceEpoch()));
}

}  // namespace

TransitWindowRow::TransitWindowRow(const CorridorTransitWindow& window,
                                   const std::shared_ptr<const base::IanaZone>& zone, bool hideRate, QWidget* parent)
    : QWidget(parent) {
  setObjectName("transitWindowRow");
  // Lookups start at the parent and fall back to the row itself when it is created without one.
  const auto& theme = platform::ui::Theme::of(parent ? parent : this);
  const auto messages = common::appMessagesOf(parent ? parent : this);
  const l10n::viviz::Messages viviz(*messages);
  const l10n::cards::Messages cards(*common::appLocalizationsOf(parent ? parent : this));
  const common::FormatContext format = common::formatContextOf(parent ? parent : this);
  const icu::Locale locale = common::icuLocale(format.localeName);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 10, 0, 10);
  column->setSpacing(2);
  const std::string body = window.moon ? cards.bodyMoon() : cards.bodySun();
  window_ = wrappedLabel(q(viviz.aircraftCorridorsWindow(body, clockText(locale, zone, window.start),
                                                 clockText(locale, zone, window.end))),
                 theme.font(1.0, 600), theme.colors().text, this);
  window_->setObjectName("transitWindowTime");
  column->addWidget(window_);
  // The index counts from 0 and the label from 1, so index 0 reads as corridor 1.
  corridor_ = wrappedLabel(q(viviz.aircraftCorridorsRoute(window.corridorIndex + 1)), theme.font(0.85),
                   theme.colors().dimText, this);
  column->addWidget(corridor_);
  // With hideRate no label is made, and rateText then answers with an empty string.
  if (!hideRate) {
    rate_ = wrappedLabel(q(viviz.aircraftCorridorsHourly(common::formatLocaleDecimal(format, window.peakRate, 1))),
                 theme.font(0.85), theme.colors().dimText, this);
    rate_->setObjectName("transitWindowRate");
    column->addWidget(rate_);
  }
}

QString TransitWindowRow::windowText() const { return window_->text(); }
QString TransitWindowRow::corridorText() const { return corridor_->text(); }
// The rate is the one label a row can lack; the other two are made in every row and need no check.
QString TransitWindowRow::rateText() const { return rate_ ? rate_->text() : QString(); }

TransitWindowSortControl::TransitWindowSortControl(bool sortByTime, std::function<void(bool)> onChange,
                                                   QWidget* parent)
    : QWidget(parent), sortByTime_(sortByTime), onChange_(std::move(onChange)) {
  setObjectName("transitWindowSort");
  setCursor(Qt::PointingHandCursor);
  const auto& theme = platform::ui::Theme::of(parent ? parent : this);
  const l10n::viviz::Messages viviz(*common::appMessagesOf(parent ? parent : this));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  // The stretch of 1 gives the title the spare width, which moves the value and the arrow to the
  // far edge.
  row->addWidget(wrappedLabel(q(viviz.textSort()), theme.font(1.0), theme.colors().text, this), 1);
  value_ = wrappedLabel(q(sortByTime ? viviz.aircraftCorridorsSortTime() : viviz.aircraftCorridorsSortFlow()),
                theme.font(1.0, 600), theme.colors().accent, this);
  // Kept on one line, so that the stretched title cannot squeeze the value into several.
  value_->setWordWrap(false);
  row->addWidget(value_);
  auto* chevron = new QLabel(this);
  // Drawn for the screen's pixel ratio, so that the arrow stays sharp on a scaled display.
  chevron->setPixmap(platform::ui::materialIconPixmap("arrow_drop_down", theme.colors().accent, 20, devicePixelRatioF()));
  row->addWidget(chevron);
}

QString TransitWindowSortControl::valueText() const { return value_->text(); }

void TransitWindowSortControl::openChoices() {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  // The text function keeps the messages itself, because the detached sheet may call it after this
  // method has returned.
  common::ChoiceText<bool> text{[messages = common::appMessagesOf(this)](const bool& byTime) {
    const l10n::viviz::Messages viviz(*messages);
    return q(byTime ? viviz.aircraftCorridorsSortTime() : viviz.aircraftCorridorsSortFlow());
  }};
  // sortByTime_ goes in as the current choice, and the list puts false, the order by flow, before
  // true, the order by time.
  platform::runDetached(common::showChoiceSheet<bool>(this, sortByTime_, std::move(text), onChange_,
                                                      q(viviz.textSort()), {false, true}));
}

void TransitWindowSortControl::mouseReleaseEvent(QMouseEvent* event) {
  // The release has to fall inside the control, so a press dragged off it before letting go opens
  // nothing, and neither do other buttons.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openChoices();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::aerospace
