/*
 * Shows the scene pin's sheet and carries out the edits that start from it. The sheet keeps the
 * scene point; rebuild() makes a fresh coordinates panel and a new action list when that point or
 * the camera pin changes, and the actions keep the two positions they were built with. Changes of
 * the scene height or the sky need no rebuild, because those readouts fetch their value while
 * painting and a repaint is enough. Taps that open a dialog start a detached coroutine, which may
 * outlast the sheet, so the actions reach the sheet through a guarded pointer.
 */
#include "map/selection/ui/camera/scene_pin_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/markers/pin_operations.h"
#include "common/widgets/messages/body_size_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/state/home_map_controller.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/core/aim_direction.h"
#include "map/pins/core/scene_pin_edit.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ui/overlay_dialog.h"
#include "map/selection/ui/camera/camera_sheet_card.h"
#include "map/selection/ui/camera/clearance_profile_sheet.h"
#include "map/selection/ui/camera/elevation_angle_readout.h"
#include "map/selection/ui/camera/pin_drag_readout.h"
#include "map/selection/ui/camera/pin_sheet_actions.h"
#include "map/selection/ui/camera/scene_height_sheet.h"
#include "map/selection/ui/disc_size_label.h"
#include "map/selection/ui/location/pin_kind_badge.h"
#include "map/selection/ui/readout_text.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_panel.h"
#include "map/painters/target_glyph_painter.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

const QColor kScenePinColour = PinKindBadge::colourOf(common::HomeMapPinKind::scene);
// Serves both directions: kilometres are multiplied by it for the dialog, and typed miles are
// divided by it to get kilometres back.
constexpr double kMilesPerKm = 0.621371;

// The glyph of the scene's target: an 18 × 18 ring with a dot in the accent colour.
class TargetGlyphView : public QWidget {
 public:
  explicit TargetGlyphView(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName("sceneTargetGlyph");
    setFixedSize(18, 18);
    // The accent is looked up in paintEvent, so after a theme change a repaint alone brings the
    // new colour.
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    TargetGlyphPainter{platform::ui::Theme::of(this).colors().accent}.paint(painter, QSizeF(size()));
  }
};

// Turns a text source into an icon painter. The source is called at each paint, so a text that
// depends on outside state is current whenever the bar repaints.
SheetActionIconPainter readoutIcon(std::function<QString()> text) {
  return [text = std::move(text)](QPainter& painter, const QRectF& box, const QColor& colour) {
    QFont font = painter.font();
    font.setBold(true);
    paintReadoutText(painter, box, text(), colour, font);
  };
}

// Two decimals, trailing zeros and point dropped.
QString fieldNumber(double value) {
  // The fixed two decimals keep the pattern away from the integer part: 100.00 loses only ".00"
  // and gives 100, 12.50 gives 12.5 and 0.00 gives 0.
  QString text = QString::number(value, 'f', 2);
  text.remove(QRegularExpression("\\.?0+$"));
  return text;
}

// Builds the card without a parent and reports through `close`: null for Cancel, the typed number
// for Done or Return. `start` must already be in the unit shown beside the field, since nothing is
// converted here.
QWidget* buildSceneEditDialog(const QWidget* context, bool distanceMode, double start, OverlayDialogClose close) {
  auto* card = new QWidget;
  card->setObjectName("sceneEditDialog");
  card->setAttribute(Qt::WA_StyledBackground, true);
  const auto& c = platform::ui::Theme::of(context).colors();
  card->setStyleSheet(QString("#sceneEditDialog { background: %1; border: 1px solid %2; border-radius: 16px; }")
                          .arg(c.surface.name(), c.border.name()));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 18, 20, 14);
  auto* title = new QLabel(selectionText(context, distanceMode ? "text_distance" : "text_azimuth"), card);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);
  auto* row = new QHBoxLayout;
  auto* field = new QLineEdit(fieldNumber(start), card);
  field->setObjectName("sceneEditField");
  // Filters characters only: a minus sign cannot be typed, but an empty field or 1.2.3 still gets
  // through and is refused by parsed().
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), field));
  row->addWidget(field, 1);
  const QString unit = distanceMode ? (common::usesImperialUnits() ? "mi" : "km") : QStringLiteral("\u00B0");
  row->addWidget(new QLabel(unit, card));
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(selectionText(context, "action_cancel"), card);
  auto* done = new QPushButton(selectionText(context, "action_done"), card);
  done->setObjectName("sceneEditDone");
  buttons->addWidget(cancel);
  buttons->addWidget(done);
  column->addLayout(buttons);
  // The one test behind the Done button, its click and the Return key. Text that is no number
  // fails first; a number must then pass the range check for the current mode.
  auto parsed = [field, distanceMode]() -> std::optional<double> {
    bool ok = false;
    const double value = field->text().trimmed().toDouble(&ok);
    if (!ok || !validateSceneEditValue(value, distanceMode)) return std::nullopt;
    return value;
  };
  auto refresh = [done, parsed] { done->setEnabled(parsed().has_value()); };
  QObject::connect(field, &QLineEdit::textChanged, card, refresh);
  QObject::connect(cancel, &QPushButton::clicked, card, [close] { close(nullptr); });
  QObject::connect(done, &QPushButton::clicked, card, [close, parsed] {
    if (const auto v = parsed()) close(*v);
  });
  // Return does not go through the Done button, so its disabled state does not help here; an
  // invalid value leaves the dialog open.
  QObject::connect(field, &QLineEdit::returnPressed, card, [close, parsed] {
    if (const auto v = parsed()) close(*v);
  });
  // The field received its text before textChanged was connected, so the button's first state has
  // to be set by hand.
  refresh();
  field->setFocus();
  return card;
}

// The comparison of the scene with the disc's apparent size, shown for 8 s.
void showDiscSizeComparison(const QWidget* context, const DiscSizeLabel& label) {
  // The actions pass the guarded sheet pointer, which is null once the sheet has been destroyed.
  if (context == nullptr) return;
  try {
    // A PinServiceUnavailable thrown here ends as a log line and does not reach the button's click
    // handler.
    common::showBodySizeMessage(context, label.camera, label.scene,
                                label.sun ? common::DiscBody::sun : common::DiscBody::moon,
                                common::PlanningContext::instance().skyBodyPositions());
  } catch (const common::PinServiceUnavailable& error) {
    platform::logLine(std::string("[pins] disc size comparison: ") + error.what());
  }
}

}  // namespace

void aimCameraAtScenePoint(const QWidget* context, const common::GeoPoint& scene) {
  const auto camera = cameraPinLocation().value();
  // With no camera pin there is no point to take the bearing from, so neither the direction nor a
  // message is touched.
  if (!camera) return;
  setCameraDirectionDeg(common::bearingBetween(*camera, scene));
  // The widget is needed only for the message; the new direction is already stored when there is
  // none.
  if (context != nullptr) {
    common::showSnackMessage(context, selectionText(context, "hmsel_camera_aimed_at_scene"), std::nullopt,
                             std::chrono::seconds(2));
  }
}

// Both points are taken by value because the coroutine is suspended while the dialog is open, and
// references to the caller's variables could be dangling on return. The edit thus works from the
// positions at the time of the tap.
QCoro::Task<> editScenePinByDistanceOrAzimuth(const QWidget* context, common::GeoPoint camera, bool distanceMode,
                                              common::GeoPoint scene) {
  const common::VincentyResult now = common::vincentyInverse(camera, scene);
  // The field accepts no minus sign, so the bearing is wrapped to the full circle before it is
  // shown.
  double start = wrapAngle360(now.bearingDegrees);
  if (distanceMode) {
    // The dialog works in kilometres or miles while the geodesy works in metres: 5000 m starts the
    // field at 5 km, or at 3.11 mi in imperial units.
    start = now.distanceMetres / 1000.0;
    if (common::usesImperialUnits()) start *= kMilesPerKm;
  }
  std::function<QWidget*(OverlayDialogClose)> build = [context, distanceMode, start](OverlayDialogClose close) {
    return buildSceneEditDialog(context, distanceMode, start, std::move(close));
  };
  const nlohmann::json answer = co_await showOverlayDialog(context, std::move(build));
  // Cancel answers null, so anything that is not a number ends the edit with the pin where it was.
  if (!answer.is_number()) co_return;
  const double value = answer.get<double>();
  // The dialog makes the same test, but repeating it here means that the pin's position does not
  // depend on the widget having done so.
  if (!validateSceneEditValue(value, distanceMode)) co_return;
  // Both values start as measured and just one is replaced, which is how the other is kept at full
  // precision and not as rounded for the field.
  double distance = now.distanceMetres;
  double bearing = now.bearingDegrees;
  if (distanceMode) {
    // Undoes the conversion made for the field: 10 mi / 0.621371 is about 16.093 km, so 16093 m.
    distance = (common::usesImperialUnits() ? value / kMilesPerKm : value) * 1000.0;
  } else {
    bearing = value;
  }
  const common::GeoPoint moved = common::destinationPoint(camera, distance, bearing);
  placeHomeMapPin(common::HomeMapPinKind::scene, moved);
  // The selection can change while the dialog is open. The pin moves in either case, but the map
  // follows only if the scene pin is still selected.
  if (selectedPin().value() == common::HomeMapPinKind::scene) {
    homeMapCamera().moveCamera({.target = moved});
  }
}

// Creates the parts that last as long as the sheet. The panel and the bar are left to the first
// rebuild(), which comes from showEvent or from a change of the camera pin, so code running before
// it must expect both to be null.
ScenePinSheet::ScenePinSheet(common::GeoPoint point, std::function<bool()> stillShown, QWidget* parent)
    : QWidget(parent), point_(point), stillShown_(std::move(stillShown)) {
  setObjectName("home.selection.scene");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new PinDragReadout(HomeMapController::instance(), this));
  angle_ = new ElevationAngleReadout({}, this);
  column->addWidget(angle_);
  // Needs a full rebuild and not a repaint: which actions exist depends on the camera pin, and
  // those actions hold a copy of its position.
  listeners_.push_back(cameraPinLocation().addListener([this] { rebuild(); }));
  // Must exist before the first rebuild(), because actions() dereferences it for the height icon.
  heightLabel_ = std::make_unique<HeightValueLabel>(
      std::vector<platform::Listenable*>{&sceneHeight()}, [] { return sceneHeight().value(); },
      [this] {
        if (bar_ != nullptr) bar_->update();
      });
  // The disc sizes are painted readouts: a repaint shows new values.
  listeners_.push_back(common::PlanningContext::instance().skyBodyPositions().addListener([this] {
    if (bar_ != nullptr) bar_->update();
  }));
}

void ScenePinSheet::showEvent(QShowEvent* event) {
  // Only the first show builds; after that the listeners and selectionChanged() keep the panel up
  // to date, even while the sheet is hidden.
  if (panel_ == nullptr) rebuild();
  QWidget::showEvent(event);
}

void ScenePinSheet::selectionChanged(const SelectionSheetRequest& request) {
  // A request without a point or with the present one is ignored, which spares replacing the panel
  // for nothing.
  if (!request.point || request.point == point_) return;
  point_ = *request.point;
  rebuild();
}

// Gives the entries in bar order. Those that need the camera are left out while it has no pin. The
// list is a snapshot: positions are copied into it, so rebuild() has to hand the bar a new one
// after a change.
std::vector<SheetAction> ScenePinSheet::actions() const {
  // The callbacks are copied into the bar and may run after the sheet is gone; the guarded pointer
  // then yields null.
  QPointer<const ScenePinSheet> self(this);
  auto context = [self]() -> const QWidget* { return self.data(); };
  const auto camera = cameraPinLocation().value();
  const common::GeoPoint scene = point_;
  std::vector<SheetAction> actions;
  actions.push_back({.icon = "height",
                     .label = selectionText(this, "text_height"),
                     .anchorId = "home.selection.scene.height.button",
                     .onTap =
                         [context] {
                           // Tested before the new widget is created, so no SceneHeightSheet is
                           // left without an owner when there is nothing to show it on.
                           if (context())
                             platform::runDetached(
                                 showCameraSheet(context(), new SceneHeightSheet, "home.selection.scene.height"));
                         },
                     .iconBuilder = heightLabel_->iconPainter()});
  if (camera) {
    for (const bool sun : {true, false}) {
      // The label fixes the two positions, while the sky is read when the icon paints or is
      // tapped. That is why a sky change needs only a repaint.
      const DiscSizeLabel label{.camera = *camera, .scene = scene, .sun = sun};
      actions.push_back({.icon = sun ? "wb_sunny" : "dark_mode",
                         .label = selectionText(this, sun ? "hmsel_sun_height" : "hmsel_moon_height"),
                         .id = sun ? "sunSize" : "moonSize",
                         .onTap = [context, label] { showDiscSizeComparison(context(), label); },
                         .iconBuilder = label.iconPainter()});
    }
    actions.push_back({.icon = "show_chart",
                       .label = selectionText(this, "hmsel_gain"),
                       .anchorId = "home.selection.scene.clearance.button",
                       .onTap =
                           [context] {
                             if (context())
                               platform::runDetached(showCameraSheet(context(), new ClearanceProfileSheet,
                                                                     "home.selection.scene.clearance"));
                           }});
    // One solution of the geodesic gives both the distance and the azimuth readout, so the two
    // always describe the same pair of points.
    const common::VincentyResult line = common::vincentyInverse(*camera, scene);
    actions.push_back({.icon = "straighten",
                       .label = selectionText(this, "text_distance"),
                       .onTap =
                           [context, camera, scene] {
                             if (context())
                               platform::runDetached(editScenePinByDistanceOrAzimuth(context(), *camera, true, scene));
                           },
                       .iconBuilder = readoutIcon([d = line.distanceMetres] {
                         return QString::fromStdString(common::formatDistanceMeters(d));
                       })});
    actions.push_back({.icon = "explore",
                       .label = selectionText(this, "text_azimuth"),
                       .onTap =
                           [context, camera, scene] {
                             if (context())
                               platform::runDetached(editScenePinByDistanceOrAzimuth(context(), *camera, false, scene));
                           },
                       .iconBuilder = readoutIcon([b = line.bearingDegrees] {
                         // The remainder is taken after rounding: 359.7 rounds to 360 and is shown
                         // as 0°, not 360°.
                         return QString::number(std::lround(wrapAngle360(b)) % 360) + QStringLiteral("\u00B0");
                       })});
  }
  appendPinMoveAndDelete(actions, this, common::HomeMapPinKind::scene);
  return actions;
}

// Brings the sheet in line with point_ and the camera pin. The panel is replaced by a new one,
// whereas the bar is created once and then only given new actions.
void ScenePinSheet::rebuild() {
  // The cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  SelectionPanel::Content content;
  content.identifier = "home.selection.scene.coordinates";
  content.point = point_;
  content.title = selectionText(this, "hmsel_scene");
  content.icon = "place";
  content.leading = [] { return new PinKindBadge(common::HomeMapPinKind::scene); };
  content.accentColor = kScenePinColour;
  if (cameraPinLocation().value()) {
    QPointer<ScenePinSheet> self(this);
    content.extraAction = PanelAction{.icon = "center_focus_strong",
                                      .iconView = [] { return new TargetGlyphView; },
                                      .action =
                                          [self](QWidget*) {
                                            // Reads point_ at the time of the tap, and only if the
                                            // sheet still exists.
                                            if (self) aimCameraAtScenePoint(self, self->point_);
                                          },
                                      .tooltip = selectionText(this, "hmsel_aim_scene")};
  }
  auto* panel = new SelectionPanel(std::move(content), this);
  if (panel_ != nullptr) {
    delete layout->replaceWidget(panel_, panel);  // the old item is ours to delete
    // Deferred so that an event handler of the old panel that is still on the stack can finish
    // first.
    panel_->deleteLater();
  } else {
    // Index 0 puts the panel above the drag and angle readouts, which the constructor has already
    // added.
    layout->insertWidget(0, panel);
  }
  panel_ = panel;
  // The angle from the camera needs the camera pin.
  angle_->setVisible(cameraPinLocation().value().has_value());
  // On the first pass the bar is appended last, below the readouts; later passes keep the widget
  // and its place.
  if (bar_ == nullptr) {
    bar_ = new SheetActionBar(actions(), std::string("scene"), this);
    layout->addWidget(bar_);
  } else {
    bar_->setActions(actions(), std::string("scene"));
  }
}

}  // namespace orvane::map
