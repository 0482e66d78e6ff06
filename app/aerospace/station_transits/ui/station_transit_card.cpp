/*
 * Builds and runs the card of one predicted transit, from the geometry at the reference place to
 * the tap that opens it on a map. buildStationTransitCard gathers the fields, and rebuild turns
 * them into widgets, deriving the pixel figures from the focal length and the camera. Lens, camera
 * and chevron changes rebuild everything, while the clock tick just updates the title colour,
 * countdown and shoot button. The widget pointers are shared by all of these paths and are null
 * while nothing is built. Values measured "here" take precedence over those stored in the
 * prediction.
 */
#include "aerospace/station_transits/ui/station_transit_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <limits>

#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/satellites/ui/station_map_request.h"
#include "aerospace/station_transits/core/station_transit_card_data.h"
#include "aerospace/station_transits/core/transit_detail_values.h"
#include "aerospace/station_transits/local_time_at_place.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/ui/transit_detail_parts.h"
#include "common/widgets/controls/chevron_toggle_button.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/feature_texts.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// One millimetre, which absorbs rounding in a distance meant to be zero. A prediction half a metre
// outside (0.0005 km) already counts as near.
constexpr double kDirectWithinKm = 0.000001;
constexpr QRgb kSolarWarningAmber = 0xFFFFD54Fu;

// The corridor test at the reference place decides when there is one; the prediction's own
// distance outside the path is the fallback.
bool isDirect(const StationTransitCard::Fields& fields) {
  if (fields.insidePathHere) return *fields.insidePathHere;
  return fields.prediction.outsideKm <= kDirectWithinKm;  // not a number: not direct
}

// The Sun and the Moon have messages of their own, while the planets get their names from the
// shared catalogue.
std::string targetLabelFor(const l10n::cards::Messages& messages, const common::AppLocalizations& catalogue,
                           TransitTarget target) {
  if (target == TransitTarget::sun) return messages.stationTransitsSun();
  if (target == TransitTarget::moon) return messages.stationTransitsMoon();
  return common::planetNameInMessageLocale(catalogue, transitTargetLabel(target));
}

// The selected camera's pixel pitch (µm): width over the pixels across.
std::optional<double> cameraPixelPitchUm() {
  const std::optional<common::CameraSensor>& camera = common::selectedCameraNotifier().value();
  // Written as !(x > 0) so that not-a-number is refused along with zero and negatives. The height
  // is checked because it is the divisor in the next step.
  if (!camera || !camera->megapixels || !(*camera->megapixels > 0) || !(camera->heightMm > 0)) return std::nullopt;
  // With square pixels, the count across is the root of the total times the aspect ratio. For 24
  // megapixels on 36 x 24 mm: sqrt(24e6 * 1.5) = 6000 pixels, and 36 / 6000 * 1000 gives a pitch
  // of 6 µm.
  const double across = std::sqrt(*camera->megapixels * 1e6 * camera->widthMm / camera->heightMm);
  if (!(across > 0)) return std::nullopt;
  return camera->widthMm / across * 1000;
}

void setTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QString q(const std::string& text) { return QString::fromStdString(text); }

// A value that could not be computed shows as a dash, not as "nan" or "inf".
std::string finiteOrDash(double value, const std::function<std::string(double)>& text) {
  return std::isfinite(value) ? text(value) : "-";
}

}  // namespace

StationTransitCard::StationTransitCard(Fields fields, QWidget* parent) : QWidget(parent), fields_(std::move(fields)) {
  setObjectName("stationTransitCard");
  // An explicit choice wins; without one an embedded card starts open and a free-standing card
  // starts closed.
  expanded_ = fields_.initiallyExpanded.value_or(fields_.embedded);
  column_ = new QVBoxLayout(this);
  if (!fields_.embedded)
    column_->setContentsMargins(12, 10, 12, 10);
  else
    column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
  // The lens and the camera are the app's once its shared services run.
  if (common::isHomeScreenStateCreated()) {
    lensListener_ = common::lensFocalLengthMm().addListener([this] { rebuild(); });
    cameraListener_ = common::selectedCameraNotifier().addListener([this] { rebuild(); });
  }
  // The tick does not go through rebuild, so the details stay untouched as time passes.
  tickListener_ = common::liveClockTick().addListener([this] { refreshClock(); });
  rebuild();
}

StationTransitCard::~StationTransitCard() = default;

// A focal length chosen on this card comes first, then the app's lens, then the default. Once one
// has been chosen here, a later lens change still triggers a rebuild but no longer alters the
// figures.
double StationTransitCard::cardFocalLengthMm() const {
  if (chosenFocalMm_) return *chosenFocalMm_;
  if (common::isHomeScreenStateCreated()) return common::lensFocalLengthMm().value();
  return kDefaultTransitFocalMm;
}

// Replaces all widgets of the card. With toggled set, expanded_ must already hold the new state,
// because the animation starts from its opposite.
void StationTransitCard::rebuild(bool toggled) {
  common::clearLayout(column_);
  collapsible_ = nullptr;
  // The old widgets are on their way out, so every pointer to them is dropped before anything is
  // built. The text getters and refreshClock test these for null.
  title_ = badge_ = date_ = countdown_ = warning_ = nullptr;
  grid_ = nullptr;
  shootButton_ = nullptr;

  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const auto format = common::formatContextOf(this);
  const StationTransitPrediction& p = fields_.prediction;

  const bool direct = isDirect(fields_);
  const std::string targetLabel = targetLabelFor(messages, *catalogue, p.target);
  const std::string title =
      direct ? messages.stationTransitsDirect(p.name, targetLabel) : messages.stationTransitsNear(p.name, targetLabel);
  const double focal = cardFocalLengthMm();
  // The camera is read only when the app's shared state exists; without it, or without usable
  // sensor data, the default pitch applies.
  const double pitch =
      common::isHomeScreenStateCreated() ? cameraPixelPitchUm().value_or(defaultPixelPitchUm) : defaultPixelPitchUm;
  const double scale = pixelScaleArcsec(pitch, focal);
  // Degrees per second become arcseconds per second: 0.5 turns into 1800.
  const double rate = p.relativeRateDegPerS * 3600;
  // Time for the satellite to cross one pixel. At 2 arcseconds per pixel and 1800 arcseconds per
  // second that is about 0.0011 s. A rate of zero or below gives infinity instead of a division,
  // and not-a-number passes through so that it isn't mistaken for a standstill.
  const double secondsPerPixel = rate > 0 || std::isnan(rate) ? scale / rate : std::numeric_limits<double>::infinity();
  const std::optional<double> shutter = recommendedShutterS(secondsPerPixel);
  // The satellite's apparent size on the sensor: 60 arcseconds at 2 per pixel covers 30 pixels.
  const double pixels = p.angularSizeArcsec / scale;
  const TransitDetailLevel level = transitDetailLevel(p);
  const QColor levelColour = detailLevelColour(level, colours);
  // Date and time are those of the place the transit was predicted for, which may lie in another
  // time zone than the device.
  const base::DateTime shown = localTimeAtPlace(p.time.toLocal(), p.observerLat, p.observerLng);

  // Header: the body icon, then the title line and the date line.
  auto* header = new QHBoxLayout();
  header->setSpacing(10);
  auto* icon = new QLabel(this);
  const double ratio = devicePixelRatioF();
  // The icon is drawn for the reference place, unlike the date line. It is rendered at the
  // screen's pixel ratio and shown in a fixed 34 x 34 box.
  const double deviceLat = common::readReferenceLatitude(), deviceLng = common::readReferenceLongitude();
  icon->setPixmap(QPixmap::fromImage(transitBodyIcon(p, deviceLat, deviceLng, ratio)));
  icon->setFixedSize(34, 34);
  header->addWidget(icon, 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout();
  lines->setSpacing(2);
  auto* first = new QHBoxLayout();
  first->setSpacing(6);
  title_ = new QLabel(q(title), this);
  title_->setFont(theme.font(1.0, 800));
  title_->setMinimumWidth(1);
  // With its width hint ignored and a minimum of 1, a long title is cut off rather than widening
  // the card or pushing out the badge and stars.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  first->addWidget(title_, 1);
  badge_ = new TransitBadge(p, direct, this);
  first->addWidget(badge_);
  first->addWidget(new common::ThreeStarRating(detailLevelStars(level), levelColour, this));
  lines->addLayout(first);
  auto* second = new QHBoxLayout();
  second->setSpacing(6);
  date_ = new QLabel(q(common::formatDisplayDate(format, shown) + " " + common::formatTimeWithSeconds(format, shown)),
                     this);
  date_->setFont(theme.font(0.85, 600));
  setTextColour(date_, levelColour);
  second->addWidget(date_);
  countdown_ = new QLabel(this);
  countdown_->setFont(theme.font(0.85, 600));
  setTextColour(countdown_, colours.dimText);
  second->addWidget(countdown_, 1);
  auto* chevron = new common::ChevronToggleButton(expanded_, [this] { toggleExpanded(); }, theme.font(0.85, 600), this);
  chevron->setObjectName("transitCardChevron");
  second->addWidget(chevron);
  lines->addLayout(second);
  header->addLayout(lines, 1);
  column_->addLayout(header);
  // Has to come after title_ and countdown_ are made: it gives the countdown its first text and
  // the title its colour. The shoot button does not exist yet and is skipped.
  refreshClock();

  {
    // The grid, the warning and the button open and close together, the
    // height easing over 180 ms.
    auto* content = new QWidget(this);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    grid_ = new QWidget(content);
    auto* cells = new QGridLayout(grid_);
    cells->setContentsMargins(0, 4, 0, 0);
    cells->setHorizontalSpacing(10);
    cells->setVerticalSpacing(8);
    for (int c = 0; c < 3; ++c) cells->setColumnStretch(c, 1);
    int index = 0;
    // Fills the grid row by row from a running index: the fifth cell has index 4 and lands in row
    // 1, column 1. Inserting or dropping a cell therefore shifts all that follow.
    const auto add = [&](const std::string& label, const std::string& value, std::optional<QColor> colour = {},
                         std::function<void()> tap = {}) {
      cells->addWidget(new TransitValueCell(q(label), q(value), colour, std::move(tap), grid_), index / 3, index % 3);
      ++index;
    };
    add(messages.stationTransitsAltitudeAngle(), finiteOrDash(p.bodyAltitudeDeg, [&](double v) {
          return messages.stationTransitsDegrees(fixedDecimals(v, 1));
        }));
    add(messages.stationTransitsAzimuthAngle(),
        finiteOrDash(p.bodyAzimuthDeg, [&](double v) { return messages.stationTransitsDegrees(fixedDecimals(v, 1)); }));
    add(messages.stationNowRange(), finiteOrDash(p.rangeKm, common::formatDistanceKm));
    // The caller may replace both label and text. Otherwise the width is twice the half width, so
    // 3 km on either side of the centre line reads as 6 km.
    add(fields_.pathWidthLabel ? fields_.pathWidthLabel->toStdString() : messages.stationTransitsPathWidth(),
        fields_.pathWidthText ? fields_.pathWidthText->toStdString()
                              : finiteOrDash(2 * p.halfWidthKm, common::formatDistanceKm));
    // Distance and separation use the values for the reference place when present, and otherwise
    // those of the prediction.
    add(messages.stationTransitsToCenter(),
        finiteOrDash(fields_.centreDistanceKmHere.value_or(p.centreLineDistanceKm), common::formatDistanceKm));
    add(messages.stationTransitsAngularDistance(),
        formatSmallAngle(fields_.separationDegHere.value_or(p.separationDeg)));
    // Dividing by 60 turns arcseconds into arcminutes per second, so 1800 shows as 30.0.
    add(messages.textSpeed(), finiteOrDash(rate / 60, [](double v) { return fixedDecimals(v, 1) + "′/s"; }));
    add(messages.textDuration(), formatCrossingDuration(p.durationS));
    add(messages.stationTransitsSize(), finiteOrDash(p.angularSizeArcsec, [&](double v) {
          return messages.stationTransitsArcsec(fixedDecimals(v, 1));
        }));
    // The one cell that reacts to a tap; it opens the focal length choice, and the new value feeds
    // the pixel and shutter cells.
    add(messages.textFocalLength(), std::to_string(std::llround(focal)) + " mm", std::nullopt,
        [this] { chooseCardFocalLength(); });
    add(messages.stationTransitsPixels(),
        finiteOrDash(pixels, [&](double v) { return messages.stationTransitsPx(fixedDecimals(v, 1)); }));
    add(messages.stationTransitsRecommendedShutter(), shutter ? common::formatExposureTime(*shutter) : "-");
    // The twelve cells above fill four rows for any target; these three add a fifth when the
    // target isn't the Sun.
    if (p.target != TransitTarget::sun) {
      add(messages.stationTransitsTargetAltitude(messages.stationTransitsSun()),
          finiteOrDash(p.sunAltitudeDeg,
                       [&](double v) { return messages.stationTransitsDegrees(fixedDecimals(v, 1)); }));
      add(messages.bodyMoon(), finiteOrDash(p.moonIlluminationPercent, [&](double v) {
            return messages.stationTransitsPercent(fixedDecimals(v, 0));
          }));
      add(messages.stationTransitsLight(), p.sunlit ? messages.textSunlit() : messages.stationTransitsShadow(),
          p.sunlit ? colours.statusGood : colours.statusCaution);
    }
    stack->addWidget(grid_);
    if (p.target == TransitTarget::sun) {
      warning_ = new QLabel(q(messages.stationTransitsSolarWarning()), content);
      warning_->setWordWrap(true);
      warning_->setFont(theme.font(0.85));
      setTextColour(warning_, QColor::fromRgba(kSolarWarningAmber));
      stack->addWidget(warning_);
    }
    if (fields_.showShootButton) {
      // The button gets the card's final title, so both name the transit alike, direct or near.
      shootButton_ = new TransitShootButton(p, fields_.satelliteRef, fields_.otherSourcePrediction, q(title), content);
      shootButton_->setObjectName("transitShootButton");
      stack->addWidget(shootButton_);
    }
    // A toggle starts from the other state and eases to the new one.
    collapsible_ = new common::CollapsibleContent(toggled ? !expanded_ : expanded_, content, nullptr, this);
    column_->addWidget(collapsible_);
    if (toggled) collapsible_->setExpanded(expanded_);
  }
  if (!fields_.embedded && fields_.openable) setCursor(Qt::PointingHandCursor);
  update();
}

// Updates what depends on the time without rebuilding. The early return covers a tick that arrives
// while the header isn't built.
void StationTransitCard::refreshClock() {
  if (title_ == nullptr || countdown_ == nullptr) return;
  const auto& colours = platform::ui::Theme::of(this).colors();
  // Compares against the network-synced clock in milliseconds. At the exact moment of the transit
  // it is no longer ahead, and the title dims.
  const bool ahead = fields_.prediction.time.millisecondsSinceEpoch() > common::syncedNowUtc().millisecondsSinceEpoch();
  setTextColour(title_, ahead ? colours.text : colours.dimText);
  countdown_->setText(q(common::countdownLabel(*common::appLocalizationsOf(this), fields_.prediction.time)));
  if (shootButton_ != nullptr) shootButton_->refreshLook();
}

void StationTransitCard::toggleExpanded() {
  expanded_ = !expanded_;
  rebuild(true);
}

void StationTransitCard::chooseFocalLength(double millimetres) {
  // Refuses not-a-number, infinity, zero and negatives, since the focal length feeds the pixel
  // scale that other figures are divided by.
  if (!std::isfinite(millimetres) || !(millimetres > 0)) return;
  // Stored before the app's lens is changed, so a rebuild set off by that change already uses the
  // new value. The rebuild below is still needed for a card made before the shared state existed,
  // which has no lens listener.
  chosenFocalMm_ = millimetres;
  common::setFocalLengthMm(millimetres);
  rebuild();
}

void StationTransitCard::chooseCardFocalLength() {
  // The desktop's numeric popup is not part of this application; the choice
  // sheet serves every layout.
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  std::vector<double> choices(focalLengthChoices.begin(), focalLengthChoices.end());
  const double current = cardFocalLengthMm();
  // The answer arrives after this method has returned, possibly once the card is gone; the guarded
  // pointer is then null and the choice is dropped.
  QPointer<StationTransitCard> self(this);
  try {
    platform::runDetached(common::showChoiceSheet<double>(
        this, current, {.labelOf = [](const double& mm) { return QString::number(mm, 'g', 6) + " mm"; }},
        [self](const double& mm) {
          if (self) self->chooseFocalLength(mm);
        },
        q(messages.airplaneShootCompactFocal()), std::move(choices)));
  } catch (const std::exception& error) {
    // A view outside any page (no navigator to hold the sheet) keeps its focal length.
    platform::logLine(std::string("[station transits] the focal length sheet cannot open: ") + error.what());
  }
}

void StationTransitCard::openTransitOnMap() {
  if (fields_.embedded || !fields_.openable) return;
  // A hosting map with a handler gets the transit directly. If either is missing, the station map
  // is pushed as a page of its own, which needs a navigator.
  if (stationTransitLayerPort.get().stationTransitsMapHosted && fields_.onOpen) {
    fields_.onOpen();
    return;
  }
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) return;
  // The map shows the transit as predicted, seen from where it was predicted for.
  const StationMapRequest request{.elementSet = fields_.satelliteRef,
                                  .stationName = fields_.prediction.name,
                                  .time = fields_.prediction.time.toUtc(),
                                  .observerLatitude = fields_.prediction.observerLat,
                                  .observerLongitude = fields_.prediction.observerLng,
                                  .corridorHalfLengthKm = fields_.windowKm > 0 ? fields_.windowKm : 80,
                                  .prediction = fields_.prediction};
  platform::runDetached(navigator->pushNamed(kStationMapRoute, stationMapRequestToJson(request)));
}

void StationTransitCard::mousePressEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that accepted the press. Left to the base class, the press
  // would be ignored and pass to the parent, and the card would not see its own tap.
  if (!fields_.embedded && fields_.openable)
    event->accept();
  else
    QWidget::mousePressEvent(event);
}

void StationTransitCard::mouseReleaseEvent(QMouseEvent* event) {
  // The release must fall inside the card, so pressing and then dragging off cancels the tap.
  if (!fields_.embedded && fields_.openable && rect().contains(event->position().toPoint())) {
    event->accept();
    openTransitOnMap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void StationTransitCard::paintEvent(QPaintEvent*) {
  if (fields_.embedded) return;
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surfaceAlt);
  // A pen one unit wide is centred on its path, so the half-unit inset keeps the whole border
  // inside the widget instead of clipping its outer half.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

QString StationTransitCard::titleText() const { return title_ ? title_->text() : QString(); }
QString StationTransitCard::badgeText() const { return badge_ ? badge_->text() : QString(); }
QString StationTransitCard::dateText() const { return date_ ? date_->text() : QString(); }
QString StationTransitCard::countdownText() const { return countdown_ ? countdown_->text() : QString(); }
// The label exists in a closed card too, so expanded_ is checked to report just what can be seen.
QString StationTransitCard::solarWarningText() const { return expanded_ && warning_ ? warning_->text() : QString(); }

std::vector<std::pair<QString, QString>> StationTransitCard::cellTexts() const {
  std::vector<std::pair<QString, QString>> texts;
  if (!expanded_ || grid_ == nullptr) return texts;
  // The cast relies on rebuild giving grid_ a QGridLayout; a change of layout there must be
  // followed here.
  auto* cells = static_cast<QGridLayout*>(grid_->layout());
  // Reading row by row returns the cells in the order in which rebuild added them.
  for (int row = 0; row < cells->rowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      QLayoutItem* item = cells->itemAtPosition(row, column);
      if (item == nullptr) continue;
      if (auto* cell = dynamic_cast<TransitValueCell*>(item->widget()))
        texts.emplace_back(cell->label(), cell->value());
    }
  }
  return texts;
}

std::optional<StationTransitCard::Fields> buildStationTransitCard(
    const std::vector<StationEntry>& entries, const StationTransitPrediction& prediction, double windowKm,
    std::optional<StationTransitPrediction> otherSourcePrediction,
    std::function<void(const StationEntry& entry, const StationTransitPrediction& prediction)> open) {
  const StationEntry* entry = findSatelliteEntry(entries, prediction.name);
  // Without an entry of that name there are no orbital elements to build from, and the caller gets
  // no card.
  if (entry == nullptr) return std::nullopt;
  const TransitMapGeometry geometry = transitMapGeometryFor(windowKm, *entry, prediction);
  const double lat = common::readReferenceLatitude(), lng = common::readReferenceLongitude();
  // All three "here" values come from the same reference place: the distance to the centre line,
  // the separation derived from that distance, and whether the place lies inside the corridor
  // outline. They are fixed at this point, so a later move of the place needs new fields.
  const std::optional<double> distance =
      distanceToCentreLineKm(geometry.centreLine, geometry.nearestCentrePoint, lat, lng);
  StationTransitCard::Fields fields{.prediction = prediction,
                                    .satelliteRef = entry->elements,
                                    .windowKm = windowKm,
                                    .otherSourcePrediction = std::move(otherSourcePrediction),
                                    .centreDistanceKmHere = distance,
                                    .separationDegHere = expectedSeparationDeg(prediction, distance),
                                    .insidePathHere = insideCorridor(geometry.outline, lat, lng),
                                    .embedded = false,
                                    .initiallyExpanded = std::nullopt,
                                    .openable = true,
                                    .showShootButton = true};
  if (open) {
    // The handler copies the entry and the prediction, because the caller's list may be gone by
    // the time the card is tapped. Without an open function onOpen stays empty, and the tap takes
    // the route to the separate map page.
    fields.onOpen = [open = std::move(open), entry = *entry, prediction] { open(entry, prediction); };
  }
  return fields;
}

}  // namespace orvane::aerospace
