/*
 * Builds the distance readouts, pin actions and author line for a point on the map, and implements
 * a check box row. The builder functions read the current pins, device position and map centre
 * when they are called and return plain values, so a caller has to call them again after one of
 * these moves. CheckboxRow only reports the value a tap or key asks for; its owner answers with
 * setValue(), which repaints it.
 */
#include "map/selection/ui/point_readouts.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/ui/selection_messages.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// Compared with the trimmed name exactly, upper and lower case included.
constexpr const char* kAppAccount = "orvanephoto";
constexpr double kSamePlaceMetres = 1.0;

QString trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }

// A pin that is not set counts as elsewhere, so its action is offered. That test comes first
// because the distance needs a value to dereference.
bool pinElsewhere(HomeMapPinKind kind, const common::GeoPoint& point) {
  const std::optional<common::GeoPoint>& pin = pinLocationNotifier(kind).value();
  return !pin || common::distanceBetween(*pin, point) >= kSamePlaceMetres;
}

}  // namespace

std::vector<SheetAction> pointDistanceReadouts(const QObject* context, const common::GeoPoint& point,
                                               bool includeCurrent) {
  // One possible distance target; an entry without a point gives no readout.
  struct Reference {
    std::optional<common::GeoPoint> point;
    const char* labelKey;
    const char* icon;
  };
  // The order here is the order of the returned readouts.
  const Reference references[] = {
      {cameraPinLocation().value(), "text_camera", "photo_camera_outlined"},
      {scenePinLocation().value(), "hmsel_scene", "landscape_outlined"},
      {includeCurrent ? homeMapItems().shownDeviceLocation().value() : std::nullopt, "hmsel_current", "my_location"},
      {homeMapCamera().currentCameraTarget(), "hmsel_center", "adjust"},
  };
  std::vector<SheetAction> readouts;
  for (const Reference& reference : references) {
    if (!reference.point) continue;
    const double metres = common::distanceBetween(point, *reference.point);
    readouts.push_back(readoutAction({.icon = reference.icon,
                                      .label = selectionText(context, reference.labelKey),
                                      .value = QString::fromStdString(common::formatDistanceMeters(metres))}));
  }
  return readouts;
}

std::vector<SheetAction> pinPlacementActions(const QObject* context, const common::GeoPoint& point,
                                             const PinPlacementOptionsForPoint& options) {
  std::vector<SheetAction> actions;
  if (options.includeCamera && pinElsewhere(HomeMapPinKind::camera, point)) {
    // The handler copies the point, because the action is used after this call has returned and
    // the caller's reference may be gone by then.
    actions.push_back({.icon = "photo_camera_outlined",
                       .label = selectionText(context, "hmsel_pin_camera"),
                       .id = std::string("pinCamera"),
                       .onTap = [point] {
                         placeHomeMapPin(HomeMapPinKind::camera, point, {.checkRooftop = true});
                       }});
  }
  if (options.includeScene && pinElsewhere(HomeMapPinKind::scene, point)) {
    // An empty onPinScene falls back to placing the scene pin at the point. The choice is made
    // now, so later changes to the options do not reach the action.
    std::function<void()> pinScene = options.onPinScene;
    if (!pinScene) pinScene = [point] { placeHomeMapPin(HomeMapPinKind::scene, point); };
    actions.push_back({.icon = "landscape_outlined",
                       .label = selectionText(context, "hmsel_pin_scene"),
                       .id = std::string("pinScene"),
                       .onTap = std::move(pinScene)});
  }
  return actions;
}

std::optional<QString> markerAuthorNote(const QObject* context, const std::optional<std::string>& authorName) {
  if (!authorName) return std::nullopt;
  // Trimming comes before both tests: "  guest " is shown as "guest", and a name of blanks alone
  // gives no note.
  QString name = trimmed(*authorName);
  if (name.isEmpty()) return std::nullopt;
  if (name == QLatin1String(kAppAccount)) name = selectionText(context, "name_app_creator");
  return selectionText(context, "hmsel_marker_author_note", {{"name", name.toStdString()}});
}

CheckboxRow::CheckboxRow(bool value, QString label, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), value_(value), label_(std::move(label)), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("checkbox_row"));
  setCursor(Qt::PointingHandCursor);
  // Strong focus lets both Tab and a click focus the row; without focus keyPressEvent() would get
  // no keys.
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

// Does not call onChanged_, so the owner can set the value from inside that callback without
// starting a loop.
void CheckboxRow::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  update();
}

// The width is the icon, a gap of 10, the label and 8 at either side. For an icon of 20 and a text
// line of 17 the height is 20 + 16 = 36.
QSize CheckboxRow::sizeHint() const {
  const Theme& theme = Theme::of(this);
  const double icon = theme.textSize() + 6;
  const double line = QFontMetricsF(theme.font()).height();
  return {static_cast<int>(icon + 10 + QFontMetricsF(theme.font()).horizontalAdvance(label_) + 16),
          static_cast<int>(std::ceil(std::max(icon, line) + 16))};
}

void CheckboxRow::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Keyboard focus gets the same tint as the mouse, which shows which row Space or Return will act
  // on.
  if (underMouse() || hasFocus()) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, colors.accentSoft);
  }
  const double icon = theme.textSize() + 6;
  const QRectF iconBox(8, (height() - icon) / 2, icon, icon);
  platform::ui::paintMaterialIcon(painter, iconBox, value_ ? "check_box" : "check_box_outline_blank",
                                  value_ ? colors.accent : colors.dimText, icon);
  painter.setFont(theme.font());
  painter.setPen(colors.text);
  // The 18 is the gap of 10 before the label plus a right margin of 8. In a row 200 wide with an
  // icon of 20, the icon ends at 28 and the label runs from 38 to 192.
  const QRectF labelBox(iconBox.right() + 10, 0, width() - iconBox.right() - 18, height());
  painter.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(painter.font()).elidedText(label_, Qt::ElideRight, labelBox.width()));
}

// Acts on release inside the row, so dragging off before letting go cancels the tap. value_ stays
// as it is until the owner calls setValue().
void CheckboxRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_) {
    onChanged_(!value_);
  }
}

void CheckboxRow::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && onChanged_) {
    onChanged_(!value_);
    return;
  }
  // Other keys go to the base class, which leaves them unaccepted so that a parent can handle
  // them.
  QWidget::keyPressEvent(event);
}

}  // namespace orvane::map
