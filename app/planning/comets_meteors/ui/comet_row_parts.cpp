/*
 * Builds the small parts that comet views are put together from: icons, tinted badges, chevrons,
 * fact tiles and the comet symbol. CometTapTarget carries the interaction, remembering a left
 * press and running its stored action on release, and the chevron and fact tile are built on it.
 * Icons and tints hold a colour function instead of a colour, so a repaint after a theme change
 * picks up the new value. The builder functions return widgets without a parent, so the caller
 * must place them in a layout or otherwise own them.
 */
#include "planning/comets_meteors/ui/comet_row_parts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "common/widgets/controls/themed_text.h"
#include "planning/comets_meteors/comet_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

const QColor kCometLightBlue(0x5A, 0xC8, 0xFA);

// A Material icon of a fixed size in a colour.
class CometIcon : public QWidget {
 public:
  // Keeps the bare pointer to the name, so the text must outlive the widget; the callers here pass
  // string literals.
  CometIcon(const char* name, int size, std::function<QColor(const ThemeColors&)> color)
      : name_(name), color_(std::move(color)) {
    setFixedSize(size, size);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, color_(Theme::of(this).colors()), width());
  }

 private:
  const char* name_;
  std::function<QColor(const ThemeColors&)> color_;
};

// A rounded background in a colour at 12 % opacity.
class CometTintBox : public QWidget {
 public:
  explicit CometTintBox(std::function<QColor(const ThemeColors&)> color) : color_(std::move(color)) {
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(color_(Theme::of(this).colors()), 0.12));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }

 private:
  std::function<QColor(const ThemeColors&)> color_;
};

}  // namespace

// The theme is read once, at the call. The returned colour is a plain value, so a caller that
// stores it keeps the old shade after a theme change.
QColor cometMagnitudeQColor(std::optional<double> magnitude, const QWidget* context) {
  const ThemeColors& colors = Theme::of(context).colors();
  switch (cometMagnitudeColour(magnitude)) {
    case CometMagnitudeColour::good:
      return colors.statusGood;
    case CometMagnitudeColour::lightBlue:
      return kCometLightBlue;
    case CometMagnitudeColour::accent:
      return colors.accent;
    case CometMagnitudeColour::dim:
      break;
  }
  return colors.dimText;
}

CometTapTarget::CometTapTarget(std::function<void()> action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)) {
  if (action_) setCursor(Qt::PointingHandCursor);
}

void CometTapTarget::setAction(std::function<void()> action) {
  action_ = std::move(action);
  setCursor(action_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CometTapTarget::mousePressEvent(QMouseEvent* event) {
  // Without an action, or with another button, the press is left unaccepted and Qt offers it to
  // the parent widget.
  pressed_ = action_ && event->button() == Qt::LeftButton;
  event->setAccepted(pressed_);
}

void CometTapTarget::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  // Cleared before the action runs, since this object may be gone afterwards. A release outside
  // the rectangle also ends the press, so dragging off cancels the tap.
  pressed_ = false;
  if (!tapped) return;
  // The action may close the view this target stands in.
  const std::function<void()> action = action_;
  action();
}

// One colour function serves the tint, the icon and the text, so the three stay in step when the
// theme changes. The glare test is made once, here: a changed elongation needs a new badge.
QWidget* cometElongationBadge(const common::AppLocalizations& messages, double elongation) {
  const bool glare = cometInSunGlare(elongation);
  const auto color = [glare](const ThemeColors& colors) { return glare ? colors.statusCaution : colors.dimText; };
  auto* badge = new CometTintBox(color);
  badge->setObjectName(glare ? "cometGlareBadge" : "cometElongationBadge");
  auto* row = new QHBoxLayout(badge);
  row->setContentsMargins(6, 2, 8, 2);
  row->setSpacing(4);
  row->addWidget(new CometIcon(glare ? "wb_twilight" : "wb_sunny", 12, color));
  row->addWidget(new common::ThemedText(QString::fromStdString(cometElongationText(messages, elongation)),
                                        {.sizeFactor = 0.72, .color = color, .maxLines = 1}));
  // Keeps the badge from growing wider than its content when the layout has room to spare.
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return badge;
}

QWidget* cometChevronButton(std::function<void()> action, int boxSize, int iconSize) {
  auto* button = new CometTapTarget(std::move(action));
  button->setObjectName("cometChevron");
  button->setFixedSize(boxSize, boxSize);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  // The icon handles no mouse events itself, so a press on the arrow passes up to the button
  // around it.
  layout->addWidget(new CometIcon("chevron_right", iconSize, [](const ThemeColors& c) { return c.dimText; }), 0,
                    Qt::AlignCenter);
  return button;
}

QWidget* cometFactTile(const QString& label, const QString& value, std::optional<QColor> valueColor, bool plain,
                       std::function<void()> action) {
  // Must be read before the action is moved into the tile, because a moved-from std::function has
  // no specified content.
  const bool tappable = static_cast<bool>(action);
  auto* tile = new CometTapTarget(std::move(action));
  tile->setObjectName("cometFactTile");
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(new common::ThemedText(
      label, {.sizeFactor = 0.72, .color = [](const ThemeColors& c) { return c.dimText; }, .maxLines = 1}));
  // An accent beats valueColor: a tile with an action and not plain ignores the colour passed in.
  // A plain tile with an action still reacts to taps but shows no sign of it in the value. With
  // neither accent nor valueColor the function stays empty.
  const bool accented = tappable && !plain;
  std::function<QColor(const ThemeColors&)> color;
  if (accented) {
    color = [](const ThemeColors& c) { return c.accent; };
  } else if (valueColor) {
    color = [fixed = *valueColor](const ThemeColors&) { return fixed; };
  }
  auto* valueRow = new QHBoxLayout;
  valueRow->setSpacing(4);
  auto* text = new common::ThemedText(value, {.weight = 700, .color = color, .maxLines = 1});
  text->setObjectName("cometFactValue");
  valueRow->addWidget(text);
  if (accented) valueRow->addWidget(new CometIcon("my_location", 14, color));
  valueRow->addStretch(1);
  column->addLayout(valueRow);
  return tile;
}

CometGlyph::CometGlyph(int size, QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
  setFixedSize(size, size);
}

// Coordinates are fractions of the side, with y growing downwards. At size 18 the head is centred
// at (5.76, 12.24) with radius 3.6 and the tail's tip lies at (17.1, 1.44). The half-transparent
// tail is drawn first so that the solid head covers its base.
void CometGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = width();
  // The tail sweeps up-right from the head at the lower left.
  QPainterPath tail;
  tail.moveTo(s * 0.30, s * 0.55);
  tail.quadTo(s * 0.55, s * 0.30, s * 0.95, s * 0.08);
  tail.quadTo(s * 0.62, s * 0.45, s * 0.45, s * 0.72);
  tail.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(color_, 0.55));
  painter.drawPath(tail);
  painter.setBrush(color_);
  painter.drawEllipse(QPointF(s * 0.32, s * 0.68), s * 0.2, s * 0.2);
}

}  // namespace orvane::planning
