/*
 * Shows a set of nights under a filter that can be changed in place, with texts that the seeker
 * panel's own list also uses. The widget keeps the full rows and a working copy of the filter, and
 * rebuild() derives the title, the pill labels and the list from these two. A picked filter is
 * stored, drawn and then reported to the opener, while a tapped night is just reported, leaving it
 * to the opener to close the sheet. build() has to run first, either in the constructor or at the
 * first show.
 */
#include "planning/milky_way/ui/milky_way_seeker_results_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "base/wall_clock.h"
#include "base/zoned_date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/historical_date_format.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "l10n/generated/cards_messages.h"
#include "planning/milky_way/ui/seeker_filter_picker_sheet.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr SeekerFilterPillLook kPills[] = {
    {SeekerFilterDimension::weekday, "calendar_today", "seekerWeekdayPill"},
    {SeekerFilterDimension::moonPhase, "nightlight_round", "seekerMoonPhasePill"},
    {SeekerFilterDimension::moonPosition, "swap_vert", "seekerMoonPositionPill"},
    {SeekerFilterDimension::moonGap, "swap_horiz", "seekerMoonGapPill"},
};

// Halves round away from zero, so 12.5 gives 13 and -0.5 gives -1, while -0.4 gives 0.
int roundedDegrees(double value) { return static_cast<int>(std::lround(value)); }

QLabel* styledLabel(const std::string& text, const common::TextStyle& style, QWidget* parent) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setFont(style.font);
  // palette() gives a copy to edit, so the colour takes effect when the copy is set back on the
  // label.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, style.color);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);  // the row takes the tap
  return label;
}

// One night, tappable over its whole rectangle.
class SeekerResultRow : public QWidget {
 public:
  SeekerResultRow(const SeekerResultRowTexts& texts, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("seekerResultRow"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(2);
    const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
    column->addWidget(styledLabel(texts.heading, {theme.font(1.0, 700), theme.colors().text}, this));
    const common::TextStyle caption = common::captionTextStyle(parent);
    // The addresses avoid copying the three strings and are used within this loop alone; the
    // labels keep their own text.
    for (const std::string* line : {&texts.core, &texts.moon, &texts.sun}) {
      column->addWidget(styledLabel(*line, caption, this));
    }
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Releasing outside the row cancels the tap, since Qt delivers the release here wherever the
    // pointer has moved after the press.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    event->accept();
  }
  // Accepting the press is what brings the release to this row; an ignored press would pass to the
  // parent, and the release with it.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// Makes the four text lines of one night in the given zone, for both the sheet's rows and the
// panel's list.
SeekerResultRowTexts seekerResultRowTexts(const common::AppLocalizations& cards,
                                          const common::FormatContext& format,
                                          const astro::MilkyWayCompositionRow& row, const base::IanaZone& localZone) {
  // The night's wall clock in the zone, as a date-time whose own fields the formatters read.
  const base::WallClock wall =
      base::ZonedDateTime::fromMillisecondsSinceEpoch(row.timeMs, localZone.offsetSecondsAt(row.timeMs * 1000))
          .wallClock();
  // The local fields are stored as if they were UTC, so that formatting them applies no second
  // shift. A night at 01:00 UTC in a zone two hours ahead becomes 03:00 here and prints as 03:00.
  // Seconds are left out, so 23:59:40 reads as 23:59.
  const base::DateTime local = base::DateTime::utc(wall.year, wall.month, wall.day, wall.hour, wall.minute);
  const auto direction = [&cards](double azimuth) {
    return common::compassPointName([&cards](const std::string& key) { return cards.message(key); }, azimuth);
  };
  const l10n::cards::Messages m(cards);
  // The heading joins the long date, the short weekday and the clock time with spaces. The Moon's
  // illumination is a fraction turned into a whole percentage: 0.254 gives 25.
  return {
      .heading = common::formatLongDate(format, local) + " " +
                 common::formatPatternInCalendar(local, "E", format.localeName) + " " +
                 common::formatClockTime(format, local),
      .core = m.mwSeekerRowMwc(roundedDegrees(row.mwcAlt), direction(row.mwcAz)),
      .moon = m.mwSeekerRowMoon(std::lround(row.moonIllum * 100), roundedDegrees(row.moonAlt), direction(row.moonAz)),
      .sun = m.mwSeekerRowSun(roundedDegrees(row.sunAlt), direction(row.sunAz)),
  };
}

std::string seekerFilterPillLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                                  const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension) {
  const std::size_t count = seekerFilterValues(filter, dimension).size();
  // With nothing chosen in this dimension the pill shows the plain title; otherwise it shows a
  // text with the number of chosen values, such as 2 for two weekdays.
  if (count == 0) return seekerFilterTitle(cards, viviz, dimension);
  const l10n::cards::Messages m(cards);
  const auto n = static_cast<std::int64_t>(count);
  switch (dimension) {
    case SeekerFilterDimension::weekday:
      return m.mwSeekerFilterWeekdayN(n);
    case SeekerFilterDimension::moonPhase:
      return m.mwSeekerFilterMoonPhaseN(n);
    case SeekerFilterDimension::moonPosition:
      return m.mwSeekerFilterMoonPositionN(n);
    case SeekerFilterDimension::moonGap:
      return m.mwSeekerFilterMoonGapN(n);
  }
  // Reached when the dimension matches none of the cases, and falls back to the title.
  return seekerFilterTitle(cards, viviz, dimension);
}

// Takes its own copies of the rows and the filter, so nothing the opener changes later reaches
// this sheet. Without a parent the content waits for the first show, because messages and theme
// are looked up through the widget tree.
MilkyWaySeekerResultsSheet::MilkyWaySeekerResultsSheet(
    std::vector<astro::MilkyWayCompositionRow> rows, MilkyWaySeekerFilter filter,
    std::shared_ptr<const base::IanaZone> localZone, std::function<void(const MilkyWaySeekerFilter&)> onFilterChanged,
    std::function<void(const astro::MilkyWayCompositionRow&)> onRowSelected, QWidget* parent)
    : QWidget(parent),
      rows_(std::move(rows)),
      working_(std::move(filter)),
      localZone_(std::move(localZone)),
      onFilterChanged_(std::move(onFilterChanged)),
      onRowSelected_(std::move(onRowSelected)) {
  setObjectName(QStringLiteral("milkyWaySeekerResultsSheet"));
  if (parent) build();
}

void MilkyWaySeekerResultsSheet::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

void MilkyWaySeekerResultsSheet::build() {
  // list_ doubles as the mark that the content exists: it is set once below, and later shows stop
  // here.
  if (list_) return;
  const auto cards = common::appLocalizationsOf(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto* header = new QHBoxLayout();
  header->setContentsMargins(20, 0, 12, 0);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("seekerResultsTitle"));
  title_->setFont(platform::ui::Theme::of(this).font(1.3, 600));
  header->addWidget(title_, 1);
  // A plain `this` is enough here because the button is a child and is destroyed with the sheet.
  auto* close = new common::CompactIconButton("close", [this] { common::closeSheetOrPop(this); }, {}, this);
  close->setObjectName(QStringLiteral("seekerResultsClose"));
  header->addWidget(close);
  column->addLayout(header);

  auto* pillScroll = buildSeekerFilterPillRow(
      kPills, {20, 4, 20, 4}, [this](SeekerFilterDimension dimension) { openPicker(dimension); }, pills_, this);
  column->addWidget(pillScroll);

  auto* listScroll = new QScrollArea(this);
  listScroll->setObjectName(QStringLiteral("seekerResultsList"));
  listScroll->setFrameShape(QFrame::NoFrame);
  listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listScroll->setWidgetResizable(true);
  auto* listBody = new QWidget(listScroll);
  list_ = new QVBoxLayout(listBody);
  list_->setContentsMargins(0, 0, 0, 16);
  list_->setSpacing(0);
  // The body has its layout before it is handed over, as QScrollArea expects. setWidget() also
  // turns on the body's background filling, so the line that turns it off has to come afterwards.
  listScroll->setWidget(listBody);
  listScroll->viewport()->setAutoFillBackground(false);
  listBody->setAutoFillBackground(false);
  column->addWidget(listScroll, 1);
  rebuild();
}

// Draws everything that depends on the filter. It can be called again at any time after build()
// and replaces the previous rows completely.
void MilkyWaySeekerResultsSheet::rebuild() {
  if (!list_) return;
  const auto cards = common::appLocalizationsOf(this);
  const auto viviz = common::appMessagesOf(this);
  // Filtering starts from the full rows_, not from the nights last shown, so loosening the filter
  // brings hidden nights back.
  shown_ = filteredRows(working_, rows_, *localZone_);
  title_->setText(QString::fromStdString(l10n::cards::Messages(*cards).mwSeekerResultsTitle(
      static_cast<std::int64_t>(shown_.size()))));
  for (const auto& [dimension, pill] : pills_) {
    pill->setLabel(QString::fromStdString(seekerFilterPillLabel(*cards, *viviz, working_, dimension)));
  }
  common::clearLayout(list_);
  if (shown_.empty()) {
    auto* none = styledLabel(l10n::cards::Messages(*cards).mwSeekerNoResult(), common::captionTextStyle(this),
                             list_->parentWidget());
    none->setObjectName(QStringLiteral("seekerNoResult"));
    none->setAlignment(Qt::AlignCenter);
    // One stretch above and one below centre the message vertically in the list area.
    list_->addStretch(1);
    list_->addWidget(none);
    list_->addStretch(1);
    none->show();
    return;
  }
  const common::FormatContext format = common::formatContextOf(this);
  for (const astro::MilkyWayCompositionRow& row : shown_) {
    // The callback keeps its own copy of the row, since the next rebuild() replaces shown_ and a
    // reference into it would be left dangling.
    auto* line = new SeekerResultRow(seekerResultRowTexts(*cards, format, row, *localZone_),
                                     [this, row] {
                                       if (onRowSelected_) onRowSelected_(row);
                                     },
                                     list_->parentWidget());
    list_->addWidget(line);
    // Needed when the sheet is already on screen, because new children of a visible parent start
    // hidden.
    line->show();
  }
  // Takes up the spare height, so a few nights stay at the top instead of spreading over the
  // sheet.
  list_->addStretch(1);
}

void MilkyWaySeekerResultsSheet::openPicker(SeekerFilterDimension dimension) {
  // The picker can outlive this sheet, so its answer goes through a QPointer and is dropped when
  // the sheet has gone.
  const QPointer<MilkyWaySeekerResultsSheet> self(this);
  openFilterPicker(this, working_, dimension, SeekerFilterPickerLook::plainTitle, [self](MilkyWaySeekerFilter next) {
    if (!self) return;
    // The filter is stored before rebuild(), which reads it. The opener is told last and gets
    // working_, because `next` has been moved from by then.
    self->working_ = std::move(next);
    self->rebuild();
    if (self->onFilterChanged_) self->onFilterChanged_(self->working_);
  });
}

}  // namespace orvane::planning
