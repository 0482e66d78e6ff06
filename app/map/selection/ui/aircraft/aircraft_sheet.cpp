/*
 * Keeps the sheet of one selected aircraft in step with the feed, the camera pin and the mount
 * intercept. start() subscribes once and then calls rebuild(), which reads the newest aircraft
 * through the port, replaces the panel and passes new actions to the action bar it keeps. A tap on
 * the mount action runs toggleTracking(), whose detached coroutine starts or stops the intercept;
 * onTrackingChanged() hears of changes and reports a new failure. The port and its functions may
 * be absent, so each is tested before it is called.
 */
#include "map/selection/ui/aircraft/aircraft_sheet.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "common/widgets/cards/label_value_row.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/aircraft/aircraft_sheet_values.h"
#include "map/selection/ui/readout_text.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/sheet_dialogs.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// The palette's airplane colour: the aircraft layer's sky blue.
const QColor kAirplaneColour(0x4F, 0xC3, 0xF7);

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Null while the port is unfilled; callers then go without listeners, type lengths or tracking.
const AircraftSheetPort* port() {
  return aircraftSheetPort.filled() ? &aircraftSheetPort.get() : nullptr;
}

// Without a port or its intercept function this answers a default-constructed view, so callers
// need no null check of their own.
AircraftInterceptView interceptNow() {
  const AircraftSheetPort* p = port();
  return p && p->intercept ? p->intercept() : AircraftInterceptView{};
}

// The aircraft drawn as a flight glyph turned to its course.
class AircraftHeadingIcon : public QWidget {
 public:
  // The fixed 24 by 24 size matches the box from -12 to 12 that paintEvent() draws in.
  AircraftHeadingIcon(double degrees, QWidget* parent) : QWidget(parent), degrees_(degrees) { setFixedSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the turn, so the glyph spins about its own middle;
    // turned first, it would swing round the widget's corner. Positive angles turn clockwise in
    // QPainter, as a compass course does.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(degrees_);
    platform::ui::paintMaterialIcon(painter, QRectF(-12, -12, 24, 24), "flight", kAirplaneColour, 20);
  }

 private:
  double degrees_;
};

// The chevron of the panel header: left while collapsed, down while expanded.
QWidget* chevron(bool expanded, QWidget* context) {
  // The label is made without a parent, so the caller has to take it over.
  auto* view = new QLabel();
  view->setFixedSize(18, 18);
  view->setObjectName(expanded ? QStringLiteral("chevronDown") : QStringLiteral("chevronLeft"));
  const QColor colour = Theme::of(context).colors().dimText;
  // Rendered at the screen's pixel ratio to stay sharp on dense displays; 1.0 stands in without a
  // context.
  view->setPixmap(platform::ui::materialIconPixmap(expanded ? "expand_more" : "chevron_left", colour, 18,
                                                   context ? context->devicePixelRatioF() : 1.0));
  return view;
}

// The parameters are taken by value because the coroutine can outlive the tap that began it.
// `sheet` turns null if the sheet is deleted during an await, and `tracking` stays as it was at
// the tap.
QCoro::Task<> startOrStop(QPointer<AircraftSheet> sheet, common::LiveAircraft aircraft, bool tracking) {
  const AircraftSheetPort* p = port();
  try {
    if (tracking) {
      // With nothing to call, a stop ends silently, whereas a start without its function throws
      // below so that the user gets a message.
      if (!p || !p->stopTracking) co_return;
      auto stopping = p->stopTracking();
      co_await std::move(stopping);
      co_return;
    }
    // Caught below, so a missing start function shows the same message as a start that fails.
    if (!p || !p->startTracking) throw std::runtime_error("the mount intercept is not available");
    auto starting = p->startTracking(sheet, std::move(aircraft));
    co_await std::move(starting);
  } catch (const std::exception& error) {
    // A start that throws is reported like a failed intercept.
    platform::logLine(std::string("[aircraft] tracking could not start: ") + error.what());
    // The empty code is not in the key table and so selects the general failure text. The sheet is
    // tested again because it may have gone during the await.
    if (sheet) common::showSnackMessage(sheet, trackingFailureMessage(sheet, ""));
  }
}

QCoro::Task<> awaitTypeDatabase(QPointer<AircraftSheet> sheet, std::function<void()> rebuild) {
  const AircraftSheetPort* p = port();
  if (!p || !p->loadAircraftTypeDatabase) co_return;
  auto loading = p->loadAircraftTypeDatabase();
  co_await std::move(loading);
  // `rebuild` holds a bare pointer to the sheet, so it may run only while the QPointer is still
  // set.
  if (sheet) rebuild();
}

}  // namespace

SheetAction aircraftInfoRow(std::string icon, QString label, QString value) {
  SheetAction action;
  action.icon = std::move(icon);
  action.label = std::move(label);
  const QString shown = value.isEmpty() ? QStringLiteral("—") : std::move(value);
  // The text is captured by copy, since the builder runs at paint time, long after the arguments
  // are gone.
  action.iconBuilder = [shown](QPainter& painter, const QRectF& box, const QColor& colour) {
    QFont font = painter.font();
    font.setBold(true);
    paintReadoutText(painter, box, shown, colour, font);
  };
  return action;
}

QString trackingFailureMessage(const QObject* context, const std::string& code) {
  return qText(common::appLocalizationsOf(context)->message(trackingFailureMessageKey(code)));
}

// The texts are read before the dialog is awaited, and its answer is passed on unchanged.
QCoro::Task<bool> confirmMountModeDialog(QWidget* context) {
  SheetConfirmDialog dialog{selectionText(context, "rocket_auto_mount_mode_conflict"),
                            selectionText(context, "rocket_auto_mount_green_light_hint"),
                            selectionText(context, "action_cancel"),
                            selectionText(context, "rocket_auto_mount_confirm_green")};
  auto asking = askSheetConfirmation(context, std::move(dialog));
  co_return co_await std::move(asking);
}

// The rows are fixed at construction; rebuild() makes a new block when the aircraft's figures
// change.
AircraftAltitudeSources::AircraftAltitudeSources(const common::LiveAircraft& aircraft, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("aircraftAltitudeSources"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(2);
  const auto cards = common::appLocalizationsOf(this);
  const auto viviz = common::appMessagesOf(this);
  for (const auto& [label, value] : aircraftAltitudeSourceRows(*cards, *viviz, aircraft)) {
    column->addWidget(common::buildLabelValueRow(qText(label), qText(value), QMargins(0, 4, 0, 4), 0.9, this));
    // The source row counts too, so an aircraft without altitudes gives 1 and one with all four
    // gives 5.
    ++rows_;
  }
}

void AircraftAltitudeSources::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = Theme::of(this).colors();
  painter.setPen(QPen(colours.border, 1));
  QColor fill = colours.surfaceAlt;
  fill.setAlphaF(0.72f);
  painter.setBrush(fill);
  // The half-pixel inset keeps the 1-pixel border whole inside the widget: at a width of 100 the
  // outline runs from 0.5 to 99.5, and its stroke covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

AircraftSheet::AircraftSheet(std::string aircraftId, SelectionSheetContext context, QWidget* parent)
    : QWidget(parent), aircraftId_(std::move(aircraftId)), context_(std::move(context)) {
  setObjectName(QStringLiteral("home.selection.aircraft"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The column must exist by now because start() fills it. Without a parent the start waits for
  // event().
  if (parent) start();
}

bool AircraftSheet::event(QEvent* event) {
  // `started_` keeps a later change of parent from subscribing a second time.
  if (event->type() == QEvent::ParentChange && parentWidget() && !started_) start();
  return QWidget::event(event);
}

void AircraftSheet::start() {
  // Set first, because rebuild() does nothing until the sheet has started.
  started_ = true;
  if (const AircraftSheetPort* p = port()) {
    if (p->listenAircraft) feedListener_ = p->listenAircraft([this] { rebuild(); });
    if (p->listenTracking) trackingListener_ = p->listenTracking([this] { onTrackingChanged(); });
    // The sheet appears without waiting for the database; the rebuild after loading lets the
    // aircraft's length reach the angular size.
    if (p->typeDatabaseLoaded && !p->typeDatabaseLoaded()) {
      platform::runDetached(awaitTypeDatabase(QPointer<AircraftSheet>(this), [this] { rebuild(); }));
    }
  }
  // The elevation, azimuth and angular size are all measured from the pin, so moving it makes them
  // stale.
  pinListener_ = cameraPinLocation().addListener([this] { rebuild(); });
  rebuild();
}

AircraftSheet::~AircraftSheet() = default;

void AircraftSheet::toggleExpanded() {
  expanded_ = !expanded_;
  rebuild();
}

void AircraftSheet::onTrackingChanged() {
  // A sheet that is no longer shown neither redraws nor reports; without a `stillShown` function
  // it counts as shown.
  if (context_.stillShown && !context_.stillShown()) return;
  rebuild();
  const AircraftInterceptView intercept = interceptNow();
  if (!intercept.running || !intercept.failure) return;
  // Failures are compared by pointer, not by code: repeated notices of one failure stay silent,
  // but a new failure with the same code is reported. Keeping the shared pointer also prevents the
  // old address from being reused by a later failure.
  if (intercept.failure == lastReportedFailure_) return;
  lastReportedFailure_ = intercept.failure;
  QPointer<AircraftSheet> self(this);
  // The message appears on a later turn of the event loop, after the notification has returned.
  // The code is copied for that reason.
  QTimer::singleShot(0, this, [self, code = intercept.failureCode] {
    if (self) common::showSnackMessage(self, trackingFailureMessage(self, code));
  });
}

// Needs `aircraft_` to be set; rebuild() calls this only after its check for a missing aircraft.
std::vector<SheetAction> AircraftSheet::actions() {
  const common::LiveAircraft& a = *aircraft_;
  const auto angles = aircraftLookAngles(a, cameraPinLocation().value());
  const AircraftSheetPort* p = port();
  const std::optional<double> length =
      p && p->aircraftTypeLength && !a.typeCode.empty() ? p->aircraftTypeLength(a.typeCode) : std::nullopt;
  // Both texts stay empty without look angles, and aircraftInfoRow() then shows "—".
  char elevation[32] = "";
  char azimuth[32] = "";
  if (angles) {
    // An elevation of 12.34 becomes "12.3°" and an azimuth of 271.6 becomes "272°".
    std::snprintf(elevation, sizeof elevation, "%.1f°", angles->elevation);
    std::snprintf(azimuth, sizeof azimuth, "%ld°", std::lround(angles->azimuth));
  }
  std::vector<SheetAction> actions = {
      aircraftInfoRow("speed", selectionText(this, "text_speed"), qText(aircraftSpeedText(a.groundSpeed))),
      aircraftInfoRow("navigation", selectionText(this, "text_heading"), qText(formatAircraftTrack(a.track))),
      aircraftInfoRow("swap_vert", selectionText(this, "text_vertical_speed"),
                      qText(formatVerticalRate(a.verticalRate))),
      aircraftInfoRow("height", selectionText(this, "sky_metric_alt"), QString::fromUtf8(elevation)),
      aircraftInfoRow("explore", selectionText(this, "sky_metric_az"), QString::fromUtf8(azimuth)),
      aircraftInfoRow("straighten", selectionText(this, "hmsel_angular_size"), qText(angularSizeText(angles, length))),
  };
  const AircraftInterceptView intercept = interceptNow();
  const bool tracking = isTrackingAircraft(intercept, aircraftId_);
  SheetAction mount;
  mount.id = "mountTracking";
  mount.primary = tracking;
  mount.label = selectionText(this, tracking ? "airplane_mount_tracking_stop" : "text_auto_track");
  mount.icon = tracking ? "stop_circle" : "track_changes";
  // While the mount is still moving into position for this aircraft, the sync icon replaces the
  // one chosen above; the label is left alone.
  if (intercept.running && intercept.phase == AircraftInterceptPhase::positioning &&
      intercept.targetId == aircraftId_) {
    mount.icon = "sync";
  }
  mount.onTap = [this] { toggleTracking(); };
  actions.push_back(std::move(mount));
  return actions;
}

void AircraftSheet::toggleTracking() {
  if (!aircraft_) return;
  // The state is read again at the tap, so the choice does not depend on what the button showed
  // when it was built.
  const bool tracking = isTrackingAircraft(interceptNow(), aircraftId_);
  platform::runDetached(startOrStop(QPointer<AircraftSheet>(this), *aircraft_, tracking));
}

void AircraftSheet::rebuild() {
  if (!started_) return;
  const AircraftSheetPort* p = port();
  if (p && p->aircraftById) {
    // An aircraft that leaves the feed keeps its last known data, so the placeholder below appears
    // only if the id has not been found yet.
    if (auto now = p->aircraftById(aircraftId_)) aircraft_ = std::move(now);
  }
  while (QLayoutItem* item = column_->takeAt(0)) {
    // Deletion is deferred because a tap on the panel's own header can lead here through
    // toggleExpanded(), while that header is still handling it. The bar is spared and reused.
    if (QWidget* view = item->widget(); view && view != bar_) view->deleteLater();
    delete item;
  }
  // Cleared so that the accessors don't hand out widgets that are waiting for deletion.
  panel_ = nullptr;
  sources_ = nullptr;
  if (!aircraft_) {
    if (bar_) bar_->hide();
    auto* missing = new QLabel(selectionText(this, "hmsel_aircraft"), this);
    missing->setObjectName(QStringLiteral("missingAircraft"));
    missing->setContentsMargins(10, 4, 10, 12);
    column_->addWidget(missing);
    return;
  }
  const common::LiveAircraft& a = *aircraft_;
  SelectionPanel::Content content;
  content.point = {a.latitude, a.longitude};
  content.title = qText(aircraftSheetTitle(a, selectionText(this, "hmsel_aircraft").toStdString()));
  content.icon = "place_outlined";
  // A missing course leaves the glyph unturned.
  const double course = a.track.value_or(0);
  content.leading = [course] { return new AircraftHeadingIcon(course, nullptr); };
  content.accentColor = kAirplaneColour;
  QPointer<AircraftSheet> self(this);
  const bool expanded = expanded_;
  // Converts feet to metres: 35000 ft gives 10668 m. An altitude of 0 gives an empty text, shown
  // as "—".
  const QString altitude = qText(aircraftHeightText(aircraftAltitudeFeet(a) * 0.3048));
  // The builder captures copies and a QPointer, so it doesn't depend on `a` or on the sheet
  // staying alive.
  content.body = [self, expanded, altitude]() -> QWidget* {
    SelectionPanelHeader::Content header;
    header.icon = "flight";
    header.title = selectionText(self, "vr_aerial_altitude");
    header.subtitle = altitude.isEmpty() ? QStringLiteral("—") : altitude;
    header.noBadge = true;
    header.emphasised = true;
    header.onTap = [self] {
      if (self) self->toggleExpanded();
    };
    header.trailing = [expanded, self] { return chevron(expanded, self); };
    return new SelectionPanelHeader(std::move(header));
  };
  panel_ = new SelectionPanel(std::move(content), this);
  column_->addWidget(panel_);
  if (expanded_) {
    column_->addSpacing(4);
    sources_ = new AircraftAltitudeSources(a, this);
    column_->addWidget(sources_);
  }
  // Created on the first rebuild that has an aircraft; later ones swap its actions and show it
  // again, as the placeholder branch may have hidden it.
  if (!bar_) {
    bar_ = new SheetActionBar(actions(), std::string("aircraft"), this);
    bar_->setObjectName(QStringLiteral("home.selection.aircraft.actions"));
  } else {
    bar_->setActions(actions(), std::string("aircraft"));
    bar_->show();
  }
  column_->addWidget(bar_);
}

void registerAircraftSheets(SelectionSheetRegistry& registry) {
  registry.add(SelectionSheetKind::aircraft, [](const SelectionSheetContext& context) -> QWidget* {
    if (!context.request.itemId) return nullptr;
    // Made without a parent, so the sheet starts only when it is given one.
    return new AircraftSheet(*context.request.itemId, context);
  });
}

}  // namespace orvane::map
