/*
 * Moves one home map pin through the application-wide ModelPlacementSession, which is told apart
 * from moves of other things by the pin's marker id. Building the panel starts the session, the
 * arrows nudge it, and the session hands positions back to a callback that places the pin. The
 * session ends either in finishPinMove() or, when the panel is destroyed without it, from the
 * destructor; done_ decides which of the two does it.
 */
#include "map/selection/ui/markers/pin_move_panel.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "common/geo/geodesy.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "map/overlays/model_placement_session.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/ui/markers/marker_dialog_frame.h"
#include "map/selection/ui/pin_distance_row.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {

// One arrow press moves by this much on one axis; left and up are negative, so the up arrow calls
// nudge(0, -4).
constexpr double kNudgeStep = 4;

}  // namespace

PinMovePanel::PinMovePanel(common::HomeMapPinKind kind, common::GeoPoint location, std::function<void()> onClose,
                           const QWidget* messagesFrom, QWidget* parent)
    : QWidget(parent), kind_(kind), pinMarkerId_(pinMarkerId(kind)), location_(location), onClose_(std::move(onClose)) {
  setObjectName(QString::fromStdString("home.selection." + std::string(pinKindName(kind)) + ".move"));
  const QWidget* texts = messagesFrom != nullptr ? messagesFrom : parent;
  const auto& colors = Theme::of(texts).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(10);
  column->addWidget(new PinDistanceRow(kind, location, this));
  auto* arrows = new QGridLayout;
  arrows->setSpacing(4);
  const auto arrow = [&](const char* icon, int row, int col, double dx, double dy) {
    auto* button = new QPushButton(this);
    button->setIcon(platform::ui::materialQIcon(icon, colors.accent, 20));
    button->setFixedSize(36, 32);
    button->setObjectName(icon);
    connect(button, &QPushButton::clicked, this, [this, dx, dy] { nudge(dx, dy); });
    arrows->addWidget(button, row, col);
  };
  arrow("keyboard_arrow_up", 0, 1, 0, -kNudgeStep);
  arrow("keyboard_arrow_left", 1, 0, -kNudgeStep, 0);
  arrow("keyboard_arrow_right", 1, 2, kNudgeStep, 0);
  arrow("keyboard_arrow_down", 2, 1, 0, kNudgeStep);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addLayout(arrows);
  centred->addStretch(1);
  column->addLayout(centred);
  done_button_ = makeMarkerDialogButton(texts, common::viewMessage(texts, "action_done"), MarkerDialogAction::Look::filled);
  done_button_->setParent(this);
  done_button_->setObjectName("pin_move_done");
  done_button_->setIcon(platform::ui::materialQIcon("check", colors.accentInk, 18));
  connect(done_button_, &QPushButton::clicked, this, [this] { platform::runDetached(finishPinMove()); });
  column->addWidget(done_button_);
  start();
}

// The end is put off to the next turn of the event loop, when the panel is gone, so the timer gets
// a copy of the id and not `this`. The session is asked again at that time, because by then it may
// have ended or be moving something else, which must not be ended here.
PinMovePanel::~PinMovePanel() {
  if (done_) return;
  // Closing the panel any other way keeps the moved pin.
  const std::string id = pinMarkerId_;
  QTimer::singleShot(0, [id] {
    ModelPlacementSession& session = ModelPlacementSession::instance();
    if (session.isMoving(id)) session.end(true);
  });
}

bool PinMovePanel::isMovingThisPin() const { return ModelPlacementSession::instance().isMoving(pinMarkerId_); }

void PinMovePanel::start() {
  // A session that already moves this pin goes on undisturbed, so start() can be called
  // repeatedly.
  if (isMovingThisPin()) return;
  const common::HomeMapPinKind kind = kind_;
  const common::GeoPoint from = location_;
  // The callback holds copies of the kind and the start location and nothing of the panel, since
  // the session can outlive it until the destructor's timer runs. The distance is measured from
  // the location the panel was given: 0.005 m away places nothing, 0.01 m does.
  ModelPlacementSession::instance().begin(location_, pinMarkerId_,
                                          [kind, from](const common::GeoPoint& point, const common::GeoPoint&) {
                                            // Moves of less than a centimetre leave the pin where it is.
                                            if (common::distanceBetween(from, point) >= 0.01) placeHomeMapPin(kind, point);
                                          });
}

// A nudge needs a session for this pin, so one is begun first if none is running.
void PinMovePanel::nudge(double dx, double dy) {
  start();
  ModelPlacementSession::instance().nudge(dx, dy);
}

QCoro::Task<> PinMovePanel::finishPinMove() {
  if (done_) co_return;
  // Set before anything else, so that a second press does nothing and the destructor does not end
  // the session again. onClose_ comes last because it may close the sheet and destroy the panel.
  done_ = true;
  if (isMovingThisPin()) ModelPlacementSession::instance().end(true);
  if (onClose_) onClose_();
}

QCoro::Task<> runPinMoveAction(const QWidget* context, common::HomeMapPinKind kind) {
  const auto location = pinLocationNotifier(kind).value();
  if (!location || context == nullptr) co_return;
  // The close callback is needed before the panel exists, so it shares a holder that is filled
  // right after construction. As a QPointer it turns null once the panel is destroyed.
  auto panel = std::make_shared<QPointer<QWidget>>();
  auto shown = common::showAppBottomSheet(context, [=]() -> QWidget* {
    auto* built = new PinMovePanel(kind, *location, [panel] { common::closeSheetOrPop(*panel); }, context);
    *panel = built;
    return built;
  });
  co_await std::move(shown);
}

}  // namespace orvane::map
