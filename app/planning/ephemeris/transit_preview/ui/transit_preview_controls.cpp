/*
 * Draws the small hand-painted widgets of the preview pane and reports taps on them through
 * callbacks. Each widget takes its content in the constructor and has no setter, so a changed
 * selection, direction or focal length is shown by building a new widget. sizeHint and paintEvent
 * work from the same fonts and paddings and must be changed together, or labels get clipped. The
 * widgets ask to be repainted when the theme changes and read its colours and fonts while
 * painting.
 */
#include "planning/ephemeris/transit_preview/ui/transit_preview_controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/format/ephemeris_formats.h"
#include "common/settings/ephemeris_settings.h"
#include "common/l10n/message_lookup.h"
#include "planning/ephemeris/transit_preview/core/transit_preview_layout.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning::ephemeris {
namespace {

using platform::ui::Theme;

// Shared by the size hints and the painting of the chips and the readout. The 5 px gap between
// icon and label is written out in both ToggleChip methods.
constexpr double kChipIcon = 15;
constexpr double kChipPadX = 9;
constexpr double kChipPadY = 6;
constexpr double kChipRadius = 8;

QString message(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

}  // namespace

ToggleChip::ToggleChip(TransitPreviewTarget target, bool selected, std::function<void()> tap,
                                     QWidget* parent)
    : QWidget(parent), target_(std::move(target)), selected_(selected), tap_(std::move(tap)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(QString::fromStdString(target_.label));
  Theme::repaintOnChange(this);
}

// fromRgba keeps the alpha byte, which the plain QColor constructor for an RGB number would
// ignore.
QColor ToggleChip::colour() const {
  if (target_.colour) return QColor::fromRgba(*target_.colour);
  return Theme::of(this).colors().accent;
}

QSize ToggleChip::sizeHint() const {
  const Theme& theme = Theme::of(this);
  // The bold weight of a selected chip is wider, so the measuring font must follow the selection
  // just as the painting font does.
  const QFontMetricsF metrics(theme.font(0.85, selected_ ? 700 : 600));
  // A label 40 px wide gives 18 + 15 + 5 + 40 = 78. Fractions are rounded up below so that the
  // last letter isn't cut.
  const double width = kChipPadX * 2 + kChipIcon + 5 + metrics.horizontalAdvance(QString::fromStdString(target_.label));
  const double height = kChipPadY * 2 + std::max(kChipIcon, metrics.height());
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void ToggleChip::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1 px border, which is centred on the path, inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor tone = colour();
  painter.setPen(QPen(selected_ ? tone : colors.border, 1));
  painter.setBrush(selected_ ? platform::ui::withAlpha(tone, 0.16) : colors.surface);
  painter.drawRoundedRect(box, kChipRadius, kChipRadius);
  const QColor ink = selected_ ? tone : colors.dimText;
  const QRectF icon(kChipPadX, (height() - kChipIcon) / 2, kChipIcon, kChipIcon);
  platform::ui::paintMaterialIcon(painter, icon, target_.icon, ink, kChipIcon);
  painter.setFont(theme.font(0.85, selected_ ? 700 : 600));
  painter.setPen(selected_ ? colors.text : colors.dimText);
  // The label starts at 9 + 15 + 5 = 29. In a 78 px chip that leaves 49 px: 40 for the text and 9
  // for the right padding.
  painter.drawText(QRectF(icon.right() + 5, 0, width() - icon.right() - 5, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(target_.label));
}

void ToggleChip::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the chip before the release counts as no tap. The callback comes
  // last because it may lead the owner to replace this chip.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && tap_) tap_();
}

// The text is put together once, so a new direction or language needs a new readout. The azimuth
// is shown as it comes, since refraction shifts a body in altitude.
AltAzReadout::AltAzReadout(const TransitPreviewTarget& target, QWidget* parent) : QWidget(parent) {
  // The targets carry apparent altitudes; the geometric setting takes the refraction out.
  const double altitude = common::geometricAltitudeIfEnabled(target.altitude);
  text_ = message(this, "sky_metric_alt") + " " + QString::fromStdString(common::formatAngleDigits(altitude)) +
          "° · " + message(this, "sky_metric_az") + " " +
          QString::fromStdString(common::formatAngleDigits(target.azimuth)) + "°";
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

QSize AltAzReadout::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.85, 600));
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_) + kChipPadX * 2)),
               static_cast<int>(std::ceil(std::max(kChipIcon, metrics.height()) + kChipPadY * 2)));
}

void AltAzReadout::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.colors().border, 1));
  painter.setBrush(theme.colors().surface);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
  QFont font = theme.font(0.85, 600);
  painter.setFont(font);
  painter.setPen(theme.colors().dimText);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

FocalLengthChips::FocalLengthChips(double current, std::function<void(double)> tap, QWidget* parent)
    : QWidget(parent), current_(current), tap_(std::move(tap)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

// The offered lengths lie at least 26 mm apart, so no more than one can be within 1 mm. A current
// value of 50.6 answers 50, and 85 answers 0.
double FocalLengthChips::currentFocalLength() const {
  for (double chip : kTransitFocalLengths) {
    if (isCurrentFocalChip(chip, current_)) return chip;
  }
  return 0;
}

// The one source of the chip geometry for size, painting and hit testing, so a tap lands on what
// is drawn. With a 14 px number the first box is 34 wide and the second starts at 40.
std::vector<QRectF> FocalLengthChips::chipBoxes() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.85, 700));
  std::vector<QRectF> boxes;
  double x = 0;
  const double height = metrics.height() + 12;
  for (double chip : kTransitFocalLengths) {
    const double width = metrics.horizontalAdvance(QString::number(static_cast<int>(chip))) + 20;
    boxes.emplace_back(x, 0, width, height);
    x += width + 6;
  }
  return boxes;
}

QSize FocalLengthChips::sizeHint() const {
  // back() needs at least one box, so the list of offered focal lengths must not become empty.
  const auto boxes = chipBoxes();
  return QSize(static_cast<int>(std::ceil(boxes.back().right() + 1)), static_cast<int>(std::ceil(boxes.back().height() + 1)));
}

void FocalLengthChips::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(theme.font(0.85, 700));
  const auto boxes = chipBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Boxes and focal lengths share the index because chipBoxes walks the same array in the same
    // order.
    const bool current = isCurrentFocalChip(kTransitFocalLengths[i], current_);
    // The inset is half of the 0.8 px pen, which keeps the outline within the box.
    const QRectF box = boxes[i].adjusted(0.4, 0.4, -0.4, -0.4);
    painter.setPen(QPen(current ? colors.accent : colors.border, 0.8));
    painter.setBrush(current ? colors.accent : colors.surface);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(current ? colors.accentInk : colors.text);
    painter.drawText(box, Qt::AlignCenter, QString::number(static_cast<int>(kTransitFocalLengths[i])));
  }
}

void FocalLengthChips::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tap_) return;
  const auto boxes = chipBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // The 6 px gaps between chips belong to no box, so a tap there does nothing.
    if (boxes[i].contains(event->position())) {
      tap_(kTransitFocalLengths[i]);
      return;
    }
  }
}

PreviewIconButton::PreviewIconButton(std::string icon, QString label, bool accent, std::function<void()> tap,
                                     QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), label_(std::move(label)), accent_(accent), tap_(std::move(tap)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(label_);
  Theme::repaintOnChange(this);
}

// Mouse releases end up here too, so calling this directly has the same effect as a tap.
void PreviewIconButton::click() {
  if (tap_) tap_();
}

QSize PreviewIconButton::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.72, 600));
  const double text = label_.isEmpty() ? 0 : metrics.horizontalAdvance(label_) + 5;
  // Without a label the button is 10 + 18 + 10 = 38 px wide. A 60 px label adds 65 and gives 103.
  return QSize(static_cast<int>(std::ceil(10 + 18 + text + 10)), 32);
}

void PreviewIconButton::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The partly transparent black keeps the icon readable over the picture while letting it show
  // through.
  painter.setBrush(QColor(0, 0, 0, 140));
  painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  const QColor ink = accent_ ? theme.colors().accent : theme.colors().text;
  platform::ui::paintMaterialIcon(painter, QRectF(10, (height() - 18) / 2.0, 18, 18), icon_, ink, 18);
  if (!label_.isEmpty()) {
    painter.setFont(theme.font(0.72, 600));
    painter.setPen(ink);
    // The text starts at 10 + 18 + 5 = 33 and may run to 5 px before the right edge, so a 103 px
    // button gives a 60 px label 65 px.
    painter.drawText(QRectF(33, 0, width() - 38, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
  }
}

void PreviewIconButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

// In the host's calls the flag names the layout a tap leads to, not the present one. The button
// has no visible label, so the constructor leaves the accessible name empty and it must be set
// here.
PreviewIconButton* makePreviewLayoutButton(bool cameraOnly, std::function<void()> tap, QWidget* parent) {
  auto* button = new PreviewIconButton(cameraOnly ? "crop_square" : "splitscreen", {}, false, std::move(tap), parent);
  const char* key = cameraOnly ? "airplane_preview_camera_only" : "airplane_preview_camera_beside";
  button->setAccessibleName(QString::fromStdString(common::appMessagesOf(parent)->message(key)));
  return button;
}

}  // namespace orvane::planning::ephemeris
