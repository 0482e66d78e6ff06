/*
 * Lets the user recolour a line from a bottom sheet of round swatches. openMeasureLineColourSheet
 * builds the sheet, gives it its pick callback and pushes it as a route. A tap goes from the
 * swatch's clicked signal to pick(), which runs that callback; it closes the route with the colour
 * and then hands the same colour to the caller.
 */
#include "planning/measure/ui/measure_line_colour_sheet.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// The callback may be empty, as it is between the sheet's construction and setPick.
void MeasureLineColourSheet::pick(std::uint32_t colour) {
  if (onPick_) onPick_(colour);
}

MeasureLineColourSwatch::MeasureLineColourSwatch(std::uint32_t colour, bool selected, std::function<void()> action,
                                                 QWidget* parent)
    : QAbstractButton(parent), colour_(colour), selected_(selected) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(44, 44);
  // The colour is read as 0xAARRGGBB, so 0xFF00E5FF is announced as "#ff00e5ff".
  setAccessibleName(QColor::fromRgba(colour).name(QColor::HexArgb));
  if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
  platform::ui::Theme::repaintOnChange(this);
}

void MeasureLineColourSwatch::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double ring = selected_ ? 3 : 1;
  painter.setPen(QPen(selected_ ? colours.text : colours.border, ring));
  painter.setBrush(QColor::fromRgba(colour_));
  // A pen is centred on the outline, so the circle is inset by half the ring to stay inside the
  // widget. With a 3 px ring it starts at 1.5 and is 41 wide, and its outer edge runs from 0 to
  // 44.
  painter.drawEllipse(QRectF(ring / 2, ring / 2, 44 - ring, 44 - ring));
}

MeasureLineColourSheet::MeasureLineColourSheet(std::uint32_t current, std::function<void(std::uint32_t)> onPick,
                                               QWidget* parent)
    : QWidget(parent), onPick_(std::move(onPick)) {
  const auto& theme = platform::ui::Theme::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(16);
  auto* title = new QLabel(common::viewMessage(this, "measure_line_colour"), this);
  title->setFont(theme.font(1.15, 700));
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  title->setPalette(palette);
  layout->addWidget(title);
  auto* row = new QWidget(this);
  auto* wrap = new common::WrapLayout(row, 14, 14);
  // The match covers alpha too, and a current colour that isn't in the list leaves every swatch
  // unmarked.
  for (std::uint32_t colour : kMeasureLineColours) {
    auto* swatch = new MeasureLineColourSwatch(colour, colour == current, [this, colour] { pick(colour); }, row);
    wrap->addWidget(swatch);
    swatches_.push_back(swatch);
  }
  layout->addWidget(row);
}

MeasureLineColourSheet* openMeasureLineColourSheet(QWidget* anchor, std::uint32_t current,
                                                   std::function<void(std::uint32_t)> recolour) {
  auto* navigator = platform::ui::Navigator::of(anchor);
  // Without a navigator there is nothing to push the route on, so this throws before a sheet is
  // created.
  if (navigator == nullptr) throw std::logic_error("the line colour sheet needs a navigator above its button");
  // The sheet starts without a callback because the callback captures the sheet itself.
  auto* sheet = new MeasureLineColourSheet(current, {}, navigator);
  // A pick closes the sheet with its colour; a dismissal closes it without one.
  sheet->setPick([sheet, recolour = std::move(recolour)](std::uint32_t colour) {
    if (auto* route = platform::ui::Route::of(sheet)) route->close(colour);
    if (recolour) recolour(colour);
  });
  platform::ui::BottomSheetRouteOptions options;
  options.background = platform::ui::Theme::of(anchor).colors().background;
  options.radii = platform::ui::CornerRadii::top(20);
  auto route =
      std::make_unique<platform::ui::BottomSheetRoute>(sheet, platform::ui::RouteSettings{"measure_line_colour_sheet"}, options);
  // The push completes when the sheet closes; the pick has already answered.
  auto pushed = navigator->push(std::move(route));
  return sheet;
}

}  // namespace orvane::planning
