/*
 * Shows a window in which the transits of several stations can be seen from a common area: title,
 * time, place, the body's position, distance, overlap or time gap, and on request a card for each
 * member. The constructor subscribes to the map, the planning place and the clock, and each change
 * runs rebuild(). That replaces the whole content widget with one made from params_, and refills
 * the title, line texts and member views that go with it. The card paints its own background and
 * takes taps when a callback is given.
 */
#include "aerospace/station_transits/ui/common_window_card.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/core/common_zone_area.h"
#include "aerospace/station_transits/core/station_search_context.h"
#include "aerospace/station_transits/local_time_at_place.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/ui/station_transit_card.h"
#include "astronomy/engine/observer.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/body_names.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// Rounds to a fixed number of decimals, so 12.3456 with 3 gives 12.346. It takes no format
// context, unlike formatLocaleDecimal. Text beyond the buffer is cut off, not written past it.
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The map point the distance line counts from.
std::pair<double, double> mapPoint() {
  // The map layer's centre wins when its hook is set, else the planning place counts. The distance
  // can thus change with either, which is why the card listens to both.
  if (const auto& hook = stationTransitLayerPort.get().transitMapCentreHook) {
    const LatLngPair point = hook();
    return {point[0], point[1]};
  }
  return {common::currentLatitude(), common::currentLongitude()};
}

}  // namespace

QPushButton* buildPreviewInVrButton(std::function<void()> onPress, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const auto& colours = theme.colors();
  auto* button = new QPushButton(common::viewMessage(parent, "text_preview_in_vr"), parent);
  button->setIcon(platform::ui::materialQIcon("3d_rotation", colours.accent, 18));
  button->setIconSize(QSize(18, 18));
  button->setCursor(Qt::PointingHandCursor);
  QColor border = colours.accent;
  border.setAlphaF(0.6);
  // The border is written with HexArgb because the plain name() would drop its 0.6 alpha.
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 11px 0; "
                                       "color: %2; background: transparent; }")
                            .arg(border.name(QColor::HexArgb), colours.accent.name()));
  QObject::connect(button, &QPushButton::clicked, button, [onPress = std::move(onPress)] {
    // An empty callback is accepted and makes the press do nothing.
    if (onPress) onPress();
  });
  return button;
}

QString commonZoneAreaText(const QWidget* context, double areaKm2) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  const common::FormatContext format = common::formatContextOf(context);
  const auto trimmed = [&](double value) {
    // Rounds to one decimal and drops a zero one: 2.04 is shown with no decimals as 2, 2.36 with
    // one as 2.4.
    const double rounded = std::round(value * 10) / 10;
    return common::formatLocaleDecimal(format, rounded, rounded == std::floor(rounded) ? 0 : 1);
  };
  // NaN fails every comparison, so it is tested by itself; otherwise it would end up in the square
  // metre branch.
  if (areaKm2 >= 1 || std::isnan(areaKm2)) {
    return QString::fromStdString(texts.stationTransitsSquareKm(std::isnan(areaKm2) ? "NaN" : trimmed(areaKm2)));
  }
  // An area of 0.0005 km² becomes 500 m². The unit is chosen before rounding, so a value just
  // under 1 km² can read as 1000000 m².
  return QString::fromStdString(texts.stationTransitsSquareM(trimmed(areaKm2 * 1'000'000)));
}

CommonWindowCard::CommonWindowCard(CommonWindowCardParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("commonWindowCard"));
  if (params_.onTap) setCursor(Qt::PointingHandCursor);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(12, 10, 12, 10);
  column_->setSpacing(0);
  // Runs rebuild() directly when notified. It captures this, so the subscriptions must not outlive
  // the card.
  auto rebuildLater = [this] { rebuild(); };
  // The map's notifier may be null; the card then follows only the planning place and clock.
  if (platform::Listenable* map = stationTransitLayerPort.get().transitMapChangeNotifier) {
    listeners_.push_back(map->addListener(rebuildLater));
  }
  common::PlanningContext& context = common::PlanningContext::instance();
  listeners_.push_back(context.place().addListener(rebuildLater));
  listeners_.push_back(context.clock().addListener(rebuildLater));
  rebuild();
}

// An explicit showMembers decides. When it is unset, a card with a tap callback hides its members
// and one without shows them.
bool CommonWindowCard::membersShown() const { return params_.showMembers.value_or(!params_.onTap); }

std::vector<QString> CommonWindowCard::lineTexts() const { return lines_; }

QString CommonWindowCard::titleText() const { return title_; }

void CommonWindowCard::rebuild() {
  // The old content leaves the layout and is hidden at once, so old and new are not seen together.
  // Its deletion waits for the event loop, as one of its widgets may still be handling the event
  // that led here.
  if (content_ != nullptr) {
    column_->removeWidget(content_);
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  lines_.clear();
  // These pointers belong to the old content and would dangle after its deletion.
  memberViews_.clear();
  const CommonTransitWindow& w = params_.window;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const common::FormatContext format = common::formatContextOf(this);
  const std::string bodyName = common::localizedBodyName(format, transitTargetLabel(w.target));

  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  std::string names;
  for (const StationTransitPrediction& prediction : w.predictions) {
    // Two names A and B are joined as "A / B".
    names += (names.empty() ? "" : " / ") + prediction.name;
  }
  std::string title;
  if (w.target == TransitTarget::sun) {
    title = texts.stationTransitsSimultaneousSunTitle(names);
  } else if (w.target == TransitTarget::moon) {
    // The sun and moon messages take only the station names; another target also needs its body
    // name put in.
    title = texts.stationTransitsSimultaneousMoonTitle(names);
  } else {
    title = texts.stationTransitsSimultaneousTitle(names, bodyName);
  }
  const std::int64_t now = base::DateTime::now().toUtc().millisecondsSinceEpoch();
  // One transit still ahead keeps the heading in the normal colour; it is dimmed when all have
  // passed or there are none. This is judged only at a rebuild.
  const bool upcoming = std::any_of(w.predictions.begin(), w.predictions.end(), [now](const auto& prediction) {
    return prediction.time.millisecondsSinceEpoch() > now;
  });
  title_ = QString::fromStdString(title);
  auto* heading = common::wrappedLabel(title_, theme.font(1.0, 700), upcoming ? colours.text : colours.dimText, content_);
  heading->setObjectName(QStringLiteral("title"));
  column->addWidget(heading);

  const QFont small = theme.font(0.85);
  // Records each text as it is shown, so lineTexts() matches the labels in content and order. The
  // title and the member cards are not among them.
  auto line = [&](const std::string& text, const QColor& colour) {
    lines_.push_back(QString::fromStdString(text));
    column->addWidget(common::wrappedLabel(lines_.back(), small, colour, content_));
  };
  // Times are given in the local time of the window's centre, here and for each station below.
  const base::DateTime local = localTimeAtPlace(w.baseTime, w.centreLatitude, w.centreLongitude);
  line(common::formatDisplayDate(format, local) + " " + common::formatTimeWithSeconds(format, local) + " · " +
           w.sourceLabel,
       colours.text);
  line(fixed(w.centreLatitude, 6) + ", " + fixed(w.centreLongitude, 6), colours.text);
  // The body's altitude and azimuth hold for the window's centre at its base time, not for the
  // user's place or the present.
  const BodyDisk disk =
      bodyDiskPosition(observerAt(w.centreLatitude, w.centreLongitude), w.target, w.baseTime);
  line(texts.stationTransitsTargetAltitude(bodyName) + " " + common::formatAltitudeAngle(format, disk.altitudeDeg) +
           " · " + texts.stationTransitsTargetAzimuth(bodyName) + " " +
           texts.stationTransitsDegrees(common::formatLocaleDecimal(format, disk.azimuthDeg, 1)),
       colours.text);
  const auto [mapLatitude, mapLongitude] = mapPoint();
  line(texts.stationTransitsDistanceMapCenter(common::formatDistanceKm(
           haversineDistanceKm(mapLatitude, mapLongitude, w.centreLatitude, w.centreLongitude))),
       colours.text);
  // With one shared time the overlap is given in the strict sense; with times per station the gap
  // between them is given instead, followed by a line for each.
  if (!w.perStationTimes) {
    line(texts.stationTransitsSimultaneousOverlap(fixed(w.duration, 3)), colours.statusGood);
  } else {
    double spreadMinutes = 0;
    // For an empty list minmax_element returns end iterators, which must not be dereferenced; the
    // spread then stays 0.
    if (!w.predictions.empty()) {
      const auto [first, last] = std::minmax_element(
          w.predictions.begin(), w.predictions.end(),
          [](const auto& a, const auto& b) { return a.time.millisecondsSinceEpoch() < b.time.millisecondsSinceEpoch(); });
      // Milliseconds to minutes: first and last transits 90 s apart give 90000 / 60000 = 1.5.
      spreadMinutes = (last->time.millisecondsSinceEpoch() - first->time.millisecondsSinceEpoch()) / 60000.0;
    }
    line(texts.stationTransitsTimeGap(fixed(spreadMinutes, 1)), colours.statusGood);
    for (const StationTransitPrediction& prediction : w.predictions) {
      const base::DateTime at = localTimeAtPlace(prediction.time, w.centreLatitude, w.centreLongitude);
      const std::string date = common::formatDateByPreference(at, format.localeName)
                                   .value_or(common::formatDisplayDate(format, at));
      line(prediction.name + " · " + date + " " + common::formatTimeWithSeconds(format, at), colours.text);
    }
  }
  line(w.perStationTimes ? texts.stationTransitsWindowRegion(w.windowMinutes) : texts.stationTransitsStrictRegion(),
       colours.dimText);

  if (membersShown()) {
    // Worked out once, because the members share the window's outline and show the same area.
    const QString area = commonZoneAreaText(this, commonZoneAreaKm2(w.outline));
    for (std::size_t i = 0; i < w.predictions.size(); ++i) {
      column->addSpacing(8);
      StationTransitCard::Fields fields;
      fields.prediction = w.predictions[i];
      // Element sets belong to predictions by index. The list may be shorter, and then the field
      // keeps its default.
      if (i < w.elementSets.size()) fields.satelliteRef = w.elementSets[i];
      fields.windowKm = 0;
      // The card's path width row is used for the common area, with its own label and text.
      fields.pathWidthLabel = QString::fromStdString(texts.stationTransitsCommonArea());
      fields.pathWidthText = area;
      fields.embedded = false;
      fields.initiallyExpanded = true;
      fields.openable = false;
      fields.showShootButton = true;
      auto* member = new StationTransitCard(std::move(fields), content_);
      memberViews_.push_back(member);
      column->addWidget(member);
      if (params_.onPreviewMember) {
        auto* preview = buildPreviewInVrButton(
            [onPreview = params_.onPreviewMember, i] { onPreview(static_cast<int>(i)); }, content_);
        preview->setObjectName(QStringLiteral("previewMember%1").arg(i));
        column->addWidget(preview);
      }
    }
  }
  column_->addWidget(content_);
}

void CommonWindowCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(this).colors();
  p.setPen(QPen(colours.border, 1));
  p.setBrush(colours.surfaceAlt);
  // The half pixel inset centres the 1 pixel outline on whole pixels and keeps it inside the
  // widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void CommonWindowCard::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the card is no tap, so a press can be called off by dragging away. The base
  // handler still runs afterwards, so the callback has to leave the card alive until this returns.
  if (params_.onTap && rect().contains(event->position().toPoint())) params_.onTap();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::aerospace
