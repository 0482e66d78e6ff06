/*
 * Shows where a satellite stands for the observer at one instant, in a card that opens to further
 * figures. The constructor fixes the instant and the observer's place, computes the state once and
 * builds the widgets from it; no method here computes it again. Where no state results, the card
 * shrinks to nothing and its inner widgets are not made, which the later methods allow for. The
 * globe button opens the station map with arguments put together at the press, and the chevron
 * shows or hides the details.
 */
#include "aerospace/satellites/ui/satellite_now_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/satellites/core/satellite_view_formats.h"
#include "aerospace/satellites/ui/satellite_cells.h"
#include "aerospace/satellites/ui/station_map_request.h"
#include "aerospace/satellites/ui/tinted_icon_button.h"
#include "common/context/planning_place.h"
#include "common/format/coordinate_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/small_values.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;
using platform::ui::ThemeColors;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The state colour: the accent while above the horizon, else dimmed.
QColor stateColour(const ThemeColors& colors, bool above) { return above ? colors.accent : colors.dimText; }

// The round globe button: the state colour at 15 % behind a 20-px globe.
class GlobeButton : public TintedIconButton {
 public:
  // The colour function ignores the theme it is handed and returns the state colour given at
  // construction.
  GlobeButton(QColor colour, std::function<void()> onPressed, QWidget* parent)
      : TintedIconButton("public", [colour](const ThemeColors&) { return colour; }, std::move(onPressed), {}, parent),
        colour_(colour) {
    // A square size, so that the ellipse drawn into the widget's rectangle is a circle.
    setFixedSize(34, 34);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      // The inner scope ends this painter before the base class paints, since a widget can have
      // one active painter at a time. The disc comes first so that the globe lies on top of it.
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(platform::ui::withAlpha(colour_, 0.15));
      painter.drawEllipse(QRectF(rect()));
    }
    TintedIconButton::paintEvent(event);
  }

 private:
  QColor colour_;
};

}  // namespace

// The age is a distance in time without a sign: an epoch three hours ahead of the instant reads
// the same as one three hours behind.
std::string formatElementSetAge(const base::DateTime& at, const base::DateTime& epoch, std::string_view localeName) {
  base::Duration age = at.difference(epoch).abs();
  // Anything shorter than a minute counts as one minute, so 20 seconds, or no difference at all,
  // does not come out as zero.
  if (age < base::Duration::minutes(1)) age = base::Duration::minutes(1);
  return common::formatCompactDuration(age, localeName);
}

SatelliteNowCard::SatelliteNowCard(QString name, TleRecord elementSet, base::DateTime at, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), elementSet_(std::move(elementSet)), at_(at.toUtc()) {
  // Without a known position the device's is 0, 0 (planning place first).
  observerLatitude_ = common::currentLatitude();
  observerLongitude_ = common::currentLongitude();
  // Uses the members, because the elementSet parameter has already been moved from.
  now_ = satelliteNowState(elementSet_, at_, ObserverSite{observerLatitude_, observerLongitude_, 0});
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(8);
  // Without a state the card takes up no area. Returning before build() matters, since build()
  // reads now_ unchecked.
  if (!now_) {
    setFixedSize(0, 0);
    column->setContentsMargins(0, 0, 0, 0);
    return;
  }
  build();
}

// Needs a value in now_ and the column layout set by the constructor, which calls this once.
void SatelliteNowCard::build() {
  const ThemeColors& colors = Theme::of(this).colors();
  const bool above = now_->aboveHorizon();
  // One colour serves the globe, the horizon line and the chip, so the three agree on the state.
  const QColor colour = stateColour(colors, above);
  const SatelliteLookAngles& look = now_->lookAngles;
  auto* column = static_cast<QVBoxLayout*>(layout());

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  globe_ = new GlobeButton(colour, [this] {
    // The navigator is looked up at the press; if there is none, the press does nothing.
    if (auto* navigator = platform::ui::Navigator::of(this)) {
      // The handler is a plain function that cannot await the pushed page, so the task runs
      // detached.
      platform::runDetached(navigator->pushNamed(kStationMapRoute, stationMapArguments()));
    }
  }, this);
  header->addWidget(globe_, 0, Qt::AlignTop);
  header->addSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(new common::ThemedText(name_, {.sizeFactor = 1.15, .weight = 800}, this));
  // Direction and elevation go into the sentence above the horizon; below it the sentence has no
  // figures, and the chip still gives both angles.
  if (above) {
    const std::string direction =
        common::compassPointName([&](const std::string& key) { return common::viewMessage(this, key).toStdString(); },
                                 look.azimuthDeg);
    horizonText_ = common::viewMessage(this, "station_now_above_horizon",
                                       {{"dir", direction}, {"alt", formatWholeDegrees(look.elevationDeg)}});
  } else {
    horizonText_ = common::viewMessage(this, "station_now_below_horizon");
  }
  texts->addWidget(new common::ThemedText(
      horizonText_, {.sizeFactor = 0.85, .weight = 600, .color = [colour](const ThemeColors&) { return colour; },
                     .maxLines = 2},
      this));
  header->addLayout(texts, 1);
  chip_ = new AngleChip(look.azimuthDeg, look.elevationDeg, colour, this);
  header->addWidget(chip_, 0, Qt::AlignTop);
  // Reads expanded_ at the press, so the same button opens and closes.
  expand_ = new TintedIconButton("chevron_left", [](const ThemeColors& c) { return c.dimText; },
                                 [this] { setExpanded(!expanded_); }, {}, this, 18);
  header->addWidget(expand_, 0, Qt::AlignTop);
  column->addLayout(header);

  details_ = new QWidget(this);
  auto* detailColumn = new QVBoxLayout(details_);
  detailColumn->setContentsMargins(0, 0, 0, 0);
  detailColumn->setSpacing(6);
  auto* cells = new QHBoxLayout;
  cells->setSpacing(6);
  const SubSatellitePoint& sub = now_->state.subSatellitePoint;
  const bool us = common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us;
  cells->addWidget(new CaptionValueCell(common::viewMessage(this, "station_now_subpoint"),
                                        qs(common::formatCoordinatePair(sub.latitude, sub.longitude, 2, " ")), details_),
                   1);
  cells->addWidget(new CaptionValueCell(common::viewMessage(this, "station_now_range"),
                                        qs(common::formatKmOrMiles(look.rangeKm)), details_),
                   1);
  cells->addWidget(new CaptionValueCell(common::viewMessage(this, "text_speed"),
                                        qs(formatSatelliteSpeed(now_->speedKmPerSecond(), us)), details_),
                   1);
  detailColumn->addLayout(cells);
  // The age is counted to the card's instant, not to the clock: an instant of 12:00 and an epoch
  // of 09:30 the same day give two and a half hours.
  const std::string age =
      formatElementSetAge(at_, elementSetEpoch(elementSet_), common::appMessagesOf(this)->localeName());
  // The height is rounded to a whole number: 417.6 becomes 418.
  detailColumn->addWidget(new common::ThemedText(
      common::viewMessage(this, "station_now_height_epoch",
                          {{"height", std::to_string(std::llround(sub.height))}, {"age", age}}),
      {.sizeFactor = 0.85}, details_));
  // Starts closed, in keeping with the chevron_left icon set above.
  details_->hide();
  column->addWidget(details_);
}

// Does nothing on a card without a state, which has no details, or when the wanted state is
// already there.
void SatelliteNowCard::setExpanded(bool expanded) {
  if (details_ == nullptr || expanded == expanded_) return;
  expanded_ = expanded;
  // The state is kept in expanded_ rather than asked of the widget, since isVisible() is false
  // while the card itself is not on screen.
  details_->setVisible(expanded_);
  // The chevron points down while the details show.
  static_cast<TintedIconButton*>(expand_)->setIcon(expanded_ ? "expand_more" : "chevron_left");
}

nlohmann::json SatelliteNowCard::stationMapArguments() const {
  // The time is asked for at each call, so it can differ from the card's own instant, while the
  // observer's place is the one fixed at construction.
  return stationMapRequestToJson({.elementSet = elementSet_,
                                  .stationName = name_.toStdString(),
                                  .time = planningInstantUtc(),
                                  .observerLatitude = observerLatitude_,
                                  .observerLongitude = observerLongitude_,
                                  .corridorHalfLengthKm = 80});
}

void SatelliteNowCard::paintEvent(QPaintEvent*) {
  // A card without a state has no frame either.
  if (!now_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The 1 px pen is centred on the path, so half a pixel of inset keeps the whole border inside:
  // at a width of 300 the path runs from 0.5 to 299.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::aerospace
