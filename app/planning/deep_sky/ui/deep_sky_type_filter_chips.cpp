/*
 * Offers the catalogue's object types as a wrapping set of pill-shaped buttons. Each chip takes
 * its selected state when it is made and has no way to change it, and a click only reports the
 * type's code. To show a new selection the owner therefore makes the chips anew with the updated
 * set.
 */
#include "planning/deep_sky/ui/deep_sky_type_filter_chips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/wrap_layout.h"
#include "planning/deep_sky/core/deep_sky_catalogue_search.h"
#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {
constexpr double kPaddingX = 12;
constexpr double kHeight = 32;
}  // namespace

DeepSkyTypeChip::DeepSkyTypeChip(std::string code, bool selected, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), code_(std::move(code)), selected_(selected) {
  setObjectName(QString::fromStdString("deepSkyTypeChip_" + code_));
  setText(QString::fromStdString(deepSkyTypeName(code_)));
  setCursor(Qt::PointingHandCursor);
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed] { onPressed(); });
  // A theme change can alter the font and with it the label's width, so the layout is told to ask
  // for the size again besides the repaint.
  Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

// Measures with the same font as paintEvent; the two must stay equal or labels would be cut or sit
// loosely. The width is rounded up: a 41.3-wide label plus 24 of padding gives 66.
QSize DeepSkyTypeChip::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.85, 600));
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * kPaddingX)), static_cast<int>(kHeight)};
}

void DeepSkyTypeChip::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Half the height makes the ends full semicircles: at height 32 the inset box is 31 high and the
  // radius 15.5.
  const double radius = box.height() / 2;
  if (selected_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
  } else {
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(isDown() ? common::withOpacity(colors.accent, 0.12) : QColor(Qt::transparent));
  }
  painter.drawRoundedRect(box, radius, radius);
  painter.setFont(theme.font(0.85, 600));
  painter.setPen(selected_ ? colors.accentInk : colors.text);
  painter.drawText(box, Qt::AlignCenter, text());
}

DeepSkyTypeFilterChips::DeepSkyTypeFilterChips(const std::set<std::string>& selectedTypes,
                                               std::function<void(const std::string&)> onToggleType, QWidget* parent)
    : QWidget(parent) {
  setObjectName("deepSkyTypeFilterChips");
  auto* wrap = new common::WrapLayout(this, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (std::string_view code : kDeepSkyFilterTypes) {
    // The chip's callback outlives this loop, so it captures its own copies of the code and of
    // onToggleType. The selected set is only read here and need not live on.
    const std::string text(code);
    auto* chip = new DeepSkyTypeChip(text, selectedTypes.contains(text), [onToggleType, text] {
      if (onToggleType) onToggleType(text);
    }, this);
    wrap->addWidget(chip);
    // These pointers are for access in chip order; the chips belong to this widget as their Qt
    // parent.
    chips_.push_back(chip);
  }
}

}  // namespace orvane::planning
