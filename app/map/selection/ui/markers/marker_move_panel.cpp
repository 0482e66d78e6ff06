/*
 * Moves a marker through the shared placement session and shows the distance, the turn and the
 * saving state. The constructor builds the controls, listens to the session's position and starts
 * the move. Arrow presses go to the session, while turns and scales are kept here and passed to
 * the callbacks at once. Saving ends the session with commit and then awaits the save callback.
 * When a changed panel is destroyed, a free coroutine with its own copy of the options asks what
 * to do.
 */
#include "map/selection/ui/markers/marker_move_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/overlays/model_placement_session.h"
#include "map/selection/ui/markers/marker_dialog_frame.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {

// Logical pixels one press of an arrow moves the marker.
constexpr double kNudgeStep = 4;

// The icon name also becomes the object name, so changing the icon passed in changes the name the
// button is found by.
QPushButton* iconButton(const QWidget* themed, const char* icon, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setIcon(platform::ui::materialQIcon(icon, Theme::of(themed).colors().accent, 20));
  button->setFixedSize(36, 32);
  button->setCursor(Qt::PointingHandCursor);
  button->setObjectName(icon);
  return button;
}

// The leave of a changed panel, after the panel is gone: it asks on the
// window when one is left, else discards at once.
QCoro::Task<> leaveChangedPanel(QPointer<QWidget> window, MarkerMovePanel::Options options) {
  bool save = false;
  if (window) save = co_await askSaveMarkerMove(window);
  ModelPlacementSession& session = ModelPlacementSession::instance();
  if (save) {
    // The position is committed before onSave runs, in the same order as in saveMarkerMovePanel.
    // The check skips this when the move has ended in the meantime.
    if (session.movingId().value()) session.end(true);
    try {
      if (options.onSave) co_await options.onSave();
    } catch (...) {
      const std::string error = platform::describeError(std::current_exception());
      platform::logLine("[markers] saving the moved marker failed: " + error);
      if (window) common::showSnackMessage(window, QString::fromStdString(error));
    }
  } else {
    if (options.onCancel) options.onCancel();
    // Turns were applied live, so a discard sends the first rotation back: a marker opened at 30
    // and turned to 40 gets 30 again.
    if (options.onRotate) options.onRotate(options.startRotation);
    if (session.movingId().value()) session.end(false);
  }
  // Runs after a save, a failed save and a discard alike.
  if (options.clearHomeSelection) options.clearHomeSelection();
}

}  // namespace

QCoro::Task<bool> askSaveMarkerMove(const QWidget* context) {
  common::PageBuilder builder = [context]() -> QWidget* {
    auto* body = new QLabel(common::viewMessage(context, "hmsel_save_move_body"));
    body->setWordWrap(true);
    body->setObjectName("marker_dialog_body");
    return new MarkerDialogFrame(common::viewMessage(context, "hmsel_save_move_title"), body,
                                 {{.label = common::viewMessage(context, "action_discard"), .result = false},
                                  {.label = common::viewMessage(context, "action_save"),
                                   .look = MarkerDialogAction::Look::filled,
                                   .result = true}});
  };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  // Discard gives false and a null answer does not equal true, so only Save returns true.
  co_return answer == true;
}

// The options are moved into options_, which is declared before rotation_ and is therefore already
// filled when rotation_ reads it.
MarkerMovePanel::MarkerMovePanel(Options options, const QWidget* messagesFrom, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), rotation_(options_.startRotation) {
  setObjectName("home.selection.marker.move");
  const QWidget* texts = messagesFrom != nullptr ? messagesFrom : parent;
  const auto& colors = Theme::of(texts).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(10);

  distance_ = new QLabel(this);
  distance_->setObjectName("marker_move_distance");
  distance_->setFont(Theme::of(texts).font(1.1, 600));
  distance_->setAlignment(Qt::AlignCenter);
  column->addWidget(distance_);

  auto* arrows = new QGridLayout;
  arrows->setSpacing(4);
  // This helper captures by reference because it is used only during construction. The click
  // handler outlives it and so copies dx and dy.
  const auto arrow = [&](const char* icon, int row, int col, double dx, double dy) {
    QPushButton* button = iconButton(texts, icon, this);
    connect(button, &QPushButton::clicked, this, [this, dx, dy] { nudge(dx, dy); });
    arrows->addWidget(button, row, col);
  };
  // Up and left are negative steps, as y grows downwards in widget coordinates.
  arrow("keyboard_arrow_up", 0, 1, 0, -kNudgeStep);
  arrow("keyboard_arrow_left", 1, 0, -kNudgeStep, 0);
  arrow("keyboard_arrow_right", 1, 2, kNudgeStep, 0);
  arrow("keyboard_arrow_down", 2, 1, 0, kNudgeStep);
  auto* controls = new QHBoxLayout;
  controls->addLayout(arrows);
  controls->addSpacing(16);

  auto* turning = new QVBoxLayout;
  rotationText_ = new QLabel(this);
  rotationText_->setObjectName("marker_move_rotation");
  rotationText_->setAlignment(Qt::AlignCenter);
  turning->addWidget(rotationText_);
  auto* turnRow = new QHBoxLayout;
  const auto turn = [&](const char* icon, double step) {
    QPushButton* button = iconButton(texts, icon, this);
    // rotation_ is read at the press, so steps add up: from 10, two presses to the right give 20.
    // The value is not wrapped, so 355 is followed by 360.
    connect(button, &QPushButton::clicked, this, [this, step] { rotateMarker(rotation_ + step); });
    turnRow->addWidget(button);
  };
  turn("rotate_left", -5);
  QPushButton* resetTurn = iconButton(texts, "restart_alt", this);
  // Resets to 0 and not to the start rotation; for a marker opened at 30 this counts as a change.
  connect(resetTurn, &QPushButton::clicked, this, [this] { rotateMarker(0); });
  turnRow->addWidget(resetTurn);
  turn("rotate_right", 5);
  turning->addLayout(turnRow);
  if (options_.onScale) {
    auto* scaleRow = new QHBoxLayout;
    QPushButton* smaller = iconButton(texts, "zoom_in_map", this);
    // Replaces only the picture: the button shows "remove" but keeps the object name
    // "zoom_in_map". The larger button is handled alike.
    smaller->setIcon(platform::ui::materialQIcon("remove", colors.accent, 20));
    QPushButton* larger = iconButton(texts, "zoom_out_map", this);
    larger->setIcon(platform::ui::materialQIcon("add", colors.accent, 20));
    // The two factors are inverses, so their product is 1 up to rounding.
    connect(smaller, &QPushButton::clicked, this, [this] { scaleBy(1 / 1.1); });
    connect(larger, &QPushButton::clicked, this, [this] { scaleBy(1.1); });
    scaleRow->addWidget(smaller);
    scaleRow->addWidget(larger);
    turning->addLayout(scaleRow);
  }
  controls->addLayout(turning);
  column->addLayout(controls);

  if (options_.hasPlacedModel) {
    auto* modes = new QHBoxLayout;
    for (const bool withModel : {true, false}) {
      auto* choice = new QPushButton(
          common::viewMessage(texts, withModel ? "hmsel_move_model_with_marker" : "hmsel_keep_model_fixed"), this);
      choice->setCheckable(true);
      choice->setAutoExclusive(true);
      // Set before the signal is connected, so the first state calls nothing. It has to agree with
      // moveModelWithMarker_, which starts as true.
      choice->setChecked(withModel);
      choice->setObjectName(withModel ? "move_model_with_marker" : "keep_model_fixed");
      connect(choice, &QPushButton::toggled, this, [this, withModel](bool on) {
        // A switch of mode toggles both buttons; only the one turned on reports the new mode.
        if (on) setMoveModelWithMarker(withModel);
      });
      modes->addWidget(choice);
    }
    column->addLayout(modes);
  }

  save_ = makeMarkerDialogButton(texts, common::viewMessage(texts, "action_save"), MarkerDialogAction::Look::filled);
  save_->setParent(this);
  save_->setObjectName("marker_move_save");
  save_->setIcon(platform::ui::materialQIcon("save", colors.accentInk, 18));
  connect(save_, &QPushButton::clicked, this, [this] { platform::runDetached(saveMarkerMovePanel()); });
  column->addWidget(save_);
  savingSpinner_ = new common::LoadingSpinner(22, 3, colors.accent, this);
  savingSpinner_->hide();
  column->addWidget(savingSpinner_, 0, Qt::AlignHCenter);

  ModelPlacementSession& session = ModelPlacementSession::instance();
  listening_ = session.position().addListener([this] { refresh(); });
  start();
  // Fills the labels and the button state even if start() caused no position notice.
  refresh();
}

MarkerMovePanel::~MarkerMovePanel() {
  ModelPlacementSession& session = ModelPlacementSession::instance();
  // Decided here while the members still exist. A panel that is its own window leaves the pointer
  // null, since it is going away and cannot carry the question.
  if (changed()) {
    // Asked after the panel is gone, on the window it stood in.
    QPointer<QWidget> window(this->window() != this ? this->window() : nullptr);
    // The timer fires after the panel's members are gone, so it works on a copy of the options.
    Options options = options_;
    QTimer::singleShot(0, [window, options = std::move(options)]() mutable {
      platform::runDetached(leaveChangedPanel(window, std::move(options)));
    });
    return;
  }
  if (!saved_ && session.movingId().value()) {
    QTimer::singleShot(0, [] {
      ModelPlacementSession& later = ModelPlacementSession::instance();
      // Asked again because the move may have ended before the timer fired.
      if (later.movingId().value()) later.end(false);
    });
  }
}

// May be called repeatedly: a move already running for this pin is left alone. The model choice is
// handed over only after the session accepted the move.
void MarkerMovePanel::start() {
  ModelPlacementSession& session = ModelPlacementSession::instance();
  if (session.isMoving(options_.pinId)) return;
  if (session.begin(options_.startPoint, options_.pinId, options_.onMoved)) {
    session.setMoveModelWithMarker(moveModelWithMarker_);
  }
}

bool MarkerMovePanel::changed() const {
  if (saved_) return false;
  const bool stillMoving = ModelPlacementSession::instance().movingId().value().has_value();
  // Nudges count only while a move still runs. The turn is compared with a tolerance of 0.01, so
  // 30 to 35 and back to 30 is no change, but a full circle to 390 is one.
  return (moved_ && stillMoving) || std::fabs(rotation_ - options_.startRotation) > 0.01 || scale_.changed();
}

void MarkerMovePanel::nudge(double dx, double dy) {
  if (saving_) return;
  // The move may have ended since the panel opened, so it is started again before the step is
  // applied.
  start();
  moved_ = true;
  ModelPlacementSession::instance().nudge(dx, dy);
}

void MarkerMovePanel::rotateMarker(double degrees) {
  if (saving_) return;
  rotation_ = degrees;
  refresh();
  if (options_.onRotate) options_.onRotate(degrees);
}

void MarkerMovePanel::scaleBy(double factor) {
  if (saving_ || !options_.onScale) return;
  // Each factor builds on the ratios reached so far, and the callback gets the whole result
  // instead of the single step.
  scale_ = scaleRatios(scale_, true, factor);
  options_.onScale(scale_);
}

void MarkerMovePanel::setMoveModelWithMarker(bool on) {
  moveModelWithMarker_ = on;
  ModelPlacementSession::instance().setMoveModelWithMarker(on);
}

QString MarkerMovePanel::distanceText() const { return distance_->text(); }

void MarkerMovePanel::refresh() {
  ModelPlacementSession& session = ModelPlacementSession::instance();
  double metres = 0;
  // The distance stays 0 unless the session is moving this very pin, so another marker's position
  // is never measured against this start point.
  if (session.isMoving(options_.pinId) && session.position().value()) {
    metres = common::distanceBetween(options_.startPoint, *session.position().value());
  }
  distance_->setText(QString::fromStdString(common::formatDistanceMetres(metres)));
  rotationText_->setText(QString::fromStdString(base::fixedTextTiesAway(rotation_, 1)) + QChar(0x00B0));
  save_->setVisible(!saving_);
  save_->setEnabled(!saving_);
  savingSpinner_->setVisible(saving_);
}

// Commits the move, then awaits onSave. saving_ blocks a second save as well as nudges, turns and
// scales until the save ends. After a failure the panel becomes usable again and the error is
// shown; the commit itself is not taken back here.
QCoro::Task<> MarkerMovePanel::saveMarkerMovePanel() {
  if (saving_) co_return;
  QPointer<MarkerMovePanel> self(this);
  saving_ = true;
  refresh();
  ModelPlacementSession& session = ModelPlacementSession::instance();
  if (session.movingId().value()) session.end(true);
  // Copied into the coroutine, because the panel and its options may be destroyed while the save
  // is awaited.
  const auto save = options_.onSave;
  try {
    if (save) co_await save();
  } catch (...) {
    const std::string error = platform::describeError(std::current_exception());
    platform::logLine("[markers] saving the moved marker failed: " + error);
    if (self) {
      saving_ = false;
      refresh();
      common::showSnackMessage(self, QString::fromStdString(error));
    }
    co_return;
  }
  if (!self) co_return;
  // Set before onDone, which may close the panel: the destructor would otherwise see a changed
  // rotation or scale and ask to save again.
  saved_ = true;
  if (options_.onDone) options_.onDone(nullptr);
}

}  // namespace orvane::map
