/*
 * Shows the device position's altitude and accuracy in an action bar, with actions to average the
 * position and to hide it. Position events, the pins, the averager and a one-off elevation lookup
 * each update a member or notify, and then rebuild() regenerates the whole action list. Location
 * updates are retained from construction to destruction. Work that can outlast the panel holds a
 * weak reference to alive_ and checks it before touching the panel.
 */
#include "map/selection/ui/location/my_location_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "common/context/live_location_updates.h"
#include "common/context/position_averager.h"
#include "common/context/location_service.h"
#include "common/format/length_formatters.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/home_map_pins.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/ui/readout_text.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

// The text is fixed when the action is made; a new reading appears because rebuild() creates a new
// painter.
SheetActionIconPainter readoutIcon(QString text) {
  return [text = std::move(text)](QPainter& painter, const QRectF& box, const QColor& colour) {
    QFont font = painter.font();
    font.setBold(true);
    paintReadoutText(painter, box, text, colour, font);
  };
}

// Builds the id from the icon's code point in decimal. Unknown icon names give "readout:0", so two
// of them in one bar would share an id.
std::string readoutId(std::string_view icon) {
  const auto code = platform::ui::materialIconCodepoint(icon);
  return "readout:" + std::to_string(code ? static_cast<int>(*code) : 0);
}

}  // namespace

MyLocationPanel::MyLocationPanel(common::GeoPoint point, QWidget* parent) : QWidget(parent), point_(point) {
  setObjectName("home.selection.point.gps");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Paired with releaseLocationUpdates() in the destructor.
  common::retainLocationUpdates();
  // A failure to subscribe is only logged: the panel then works without latest_, from the
  // looked-up elevation and the service's last accuracy.
  try {
    events_ = platform::services::deviceLocation().positionUpdates().listen(
        [this](const platform::services::DevicePosition& event) { takeEvent(event); },
        [](std::exception_ptr error) {
          platform::logLine("[home-map] device location events stopped: " + platform::describeError(error));
        });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home-map] no device location events: ") + error.what());
  }
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &cameraPinLocation(), &scenePinLocation(), &common::PositionAverager::instance()}) {
    listeners_.push_back(source->addListener([this] {
      if (bar_ != nullptr) rebuild();
    }));
  }
  // The task can finish before the first show, which is why it checks bar_ before rebuilding.
  platform::runDetached(lookUpElevation());
}

// The flag is cleared first, so later callbacks see the panel as gone; then the event subscription
// ends, and last the hold on location updates is given back.
MyLocationPanel::~MyLocationPanel() {
  *alive_ = false;
  events_.remove();
  common::releaseLocationUpdates();
}

void MyLocationPanel::showEvent(QShowEvent* event) {
  if (bar_ == nullptr) rebuild();
  QWidget::showEvent(event);
}

QCoro::Task<> MyLocationPanel::lookUpElevation() {
  const auto& lookup = selectionPanelServicesPort.get().lookupElevation;
  if (!lookup) co_return;
  // Taken before the wait, because afterwards the panel may be gone and even reading alive_ would
  // not be allowed. The local lives in the coroutine's own frame.
  std::weak_ptr<bool> alive = alive_;
  std::optional<double> found;
  try {
    found = co_await lookup(point_);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home-map] elevation of the device position failed: ") + error.what());
  }
  // Nothing may touch a member before this check. A failed lookup also ends here, with found still
  // empty, and leaves the text as it was.
  const auto still = alive.lock();
  if (!still || !*still || !found) co_return;
  elevation_ = found;
  if (bar_ != nullptr) rebuild();
}

void MyLocationPanel::takeEvent(const platform::services::DevicePosition& event) {
  latest_ = event;
  if (bar_ != nullptr) rebuild();
}

// Prefers the position event's altitude, then the looked-up elevation, then a dash. An altitude of
// exactly 0 counts as not reported: with 0 from the event and 412.3 from the lookup, 412.3 is
// shown.
QString MyLocationPanel::altitudeText() const {
  if (latest_ && std::isfinite(latest_->altitude) && latest_->altitude != 0) {
    return QString::fromStdString(common::formatHeightWhole(latest_->altitude));
  }
  if (elevation_) return QString::fromStdString(common::formatHeightWhole(*elevation_));
  return QStringLiteral("—");
}

// Uses the latest event's accuracy if it is positive, else the one the location service knows,
// else a dash. Rounded to whole metres: 4.6 gives "±5 m".
QString MyLocationPanel::accuracyText() const {
  std::optional<double> accuracy;
  if (latest_ && latest_->accuracy > 0) {
    accuracy = latest_->accuracy;
  } else if (const auto& known = common::LocationService::instance().deviceAccuracy; known && *known > 0) {
    accuracy = *known;
  }
  if (!accuracy) return QStringLiteral("—");
  return QStringLiteral("±") + QString::number(std::lround(*accuracy)) + " m";
}

std::vector<SheetAction> MyLocationPanel::actions() const {
  auto& averager = common::PositionAverager::instance();
  // A tap can come after the panel is gone; the QPointer turns null then, where a captured this
  // would dangle.
  QPointer<const MyLocationPanel> self(this);
  std::vector<SheetAction> actions;
  if (averager.running()) {
    const int collected = averager.collectedCount();
    const int target = averager.targetCount();
    // A target of 0 gives an empty ring instead of a division by zero, and the clamp stops extra
    // samples from drawing more than a full turn.
    const double progress = target > 0 ? std::clamp(static_cast<double>(collected) / target, 0.0, 1.0) : 0.0;
    // Running and idle use the same id, "average", for one entry with two roles: a tap cancels
    // here and starts averaging in the other branch.
    actions.push_back({.icon = "my_location",
                       .label = QString("%1/%2").arg(collected).arg(target),
                       .id = "average",
                       .onTap = [] { common::PositionAverager::instance().cancel(); },
                       .iconBuilder =
                           [progress](QPainter& painter, const QRectF& box, const QColor& colour) {
                             const QRectF ring(box.center().x() - 11, box.center().y() - 11, 22, 22);
                             QColor track = colour;
                             track.setAlphaF(0.25);
                             painter.save();
                             painter.setRenderHint(QPainter::Antialiasing);
                             painter.setPen(QPen(track, 2.5));
                             // Drawn inwards by 1.25, half the pen width, so the stroke stays
                             // within the 22 by 22 box.
                             painter.drawEllipse(ring.adjusted(1.25, 1.25, -1.25, -1.25));
                             painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
                             // Qt counts arc angles in sixteenths of a degree, anticlockwise from
                             // three o'clock. So 90 * 16 starts at the top and the minus sign runs
                             // clockwise: 5 of 20 samples give -0.25 * 360 * 16 = -1440, a quarter
                             // turn.
                             painter.drawArc(ring.adjusted(1.25, 1.25, -1.25, -1.25), 90 * 16,
                                             -static_cast<int>(std::round(progress * 360 * 16)));
                             painter.restore();
                           },
                       .highlighted = true});
  } else {
    actions.push_back({.icon = "my_location",
                       .label = selectionText(this, "hmap_average_location"),
                       .id = "average",
                       .onTap = [self] {
                         if (!self) return;
                         // The pointer is passed as a parameter and not captured: parameters are
                         // copied into the coroutine frame, while the captures of this temporary
                         // lambda would be destroyed at the first suspension.
                         platform::runDetached([](QPointer<const MyLocationPanel> self) -> QCoro::Task<> {
                           const auto count = co_await chooseAveragingSamples(self);
                           // No count means the choice ended without a number; the panel may also
                           // have gone while the sheet was open.
                           if (!count || !self) co_return;
                           std::weak_ptr<bool> alive = self->alive_;
                           // actions() is const, so self points to a const panel, but announcing
                           // the result needs a non-const one.
                           auto* panel = const_cast<MyLocationPanel*>(self.data());
                           common::PositionAverager::instance().start(
                               *count, [alive, panel](common::GeoPoint point, double accuracy, int fixes) {
                                 const auto still = alive.lock();
                                 if (still && *still) panel->announceAveragedLocation(point, accuracy, fixes);
                               });
                         }(self));
                       }});
  }
  actions.push_back({.icon = "satellite",
                     .label = selectionText(this, "hmap_gps_altitude"),
                     .id = readoutId("satellite"),
                     .iconBuilder = readoutIcon(altitudeText())});
  actions.push_back({.icon = "my_location",
                     .label = selectionText(this, "hmap_gps_accuracy"),
                     .id = readoutId("my_location"),
                     .iconBuilder = readoutIcon(accuracyText())});
  actions.push_back({.icon = "location_off",
                     .label = selectionText(this, "text_hide"),
                     .id = "hideLocation",
                     .onTap = [] { hideMyLocation(); }});
  return actions;
}

void MyLocationPanel::rebuild() {
  if (bar_ == nullptr) {
    bar_ = new SheetActionBar(actions(), std::string("currentLocation"), this);
    layout()->addWidget(bar_);
  } else {
    // The bar is kept and given new actions, so frequent position events do not recreate the
    // widget.
    bar_->setActions(actions(), std::string("currentLocation"));
  }
}

void MyLocationPanel::announceAveragedLocation(common::GeoPoint point, double accuracyM, int count) {
  const QString text = selectionText(this, "hmap_average_result", {{"count", static_cast<std::int64_t>(count)}}) +
                       QStringLiteral(" · ±") + QString::number(std::lround(accuracyM)) + " m";
  const std::string title = selectionText(this, "hmap_averaged_point").toStdString();
  common::showSnackMessage(window(), text, std::nullopt, std::chrono::seconds(3));
  // Comes last because it changes the selection this panel was built for; the texts and window()
  // are read while the panel is still in place.
  selectMapLocation(point, title);
}

// Offers the sample counts in a sheet and returns the one tapped, or none if the sheet closes
// without a choice. The builder keeps the plain context pointer, so that widget must still exist
// when the sheet is built.
QCoro::Task<std::optional<int>> chooseAveragingSamples(const QWidget* context) {
  common::SheetBuilder build = [context]() -> QWidget* {
    auto* card = new QWidget;
    card->setObjectName("averagingSamples");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    auto* title = new QLabel(selectionText(context, "hmap_average_samples"), card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    for (int count : {10, 20, 50}) {
      auto* option = new QPushButton(QString::number(count), card);
      option->setObjectName(QString("averagingSamples%1").arg(count));
      QObject::connect(option, &QPushButton::clicked, card, [card, count] {
        // pop(count) closes the sheet and carries the number to the awaiting caller; without a
        // navigator the tap does nothing.
        if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(card)) navigator->pop(count);
      });
      row->addWidget(option);
    }
    column->addLayout(row);
    return card;
  };
  co_return co_await common::showResultSheet<int>(context, std::move(build));
}

void hideMyLocation() {
  // Averaging is stopped before the subscription goes, so it is not left waiting for positions.
  common::PositionAverager::instance().cancel();
  common::LocationService& service = common::LocationService::instance();
  service.positionSubscription.remove();
  service.updatesPaused = false;
  service.hasDevicePosition = false;
  // Sent after the service's fields are all set, so listeners see the finished state and not a
  // half-changed one.
  service.notifyChanged();
  clearLocationSelection();
}

}  // namespace orvane::map
