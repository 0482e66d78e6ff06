/*
 * Draws expand and collapse chevrons in two ways: one is told its state and reports taps, the
 * other reads its state from an enclosing section. Both pick their glyph through the same
 * function, so equal states look alike. The tappable one also shifts its icon by an offset worked
 * out from the text font, while the following one searches its ancestors, listens to the state it
 * finds and repaints on a change.
 */
#include "common/widgets/controls/chevron_toggle_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "common/widgets/device/device_panels.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr double kIconSize = 20;
constexpr double kExpandedLift = 59.0 / 240.0;

// The font's size in logical pixels; 14 when it has none (points at 96 dpi).
double pixelSizeOf(const QFont& font) {
  // A QFont set in points reports -1 pixels and the reverse, so both are tried; 12 pt gives 16 px.
  if (font.pixelSize() > 0) return font.pixelSize();
  if (font.pointSizeF() > 0) return font.pointSizeF() * 96.0 / 72.0;
  return 14.0;
}
}  // namespace

std::string_view chevronIconName(bool expanded) { return expanded ? "expand_more_rounded" : "chevron_left_rounded"; }

double chevronIconOffset(const QFont& textFont, bool expanded) {
  const QFontMetricsF metrics(textFont);
  const double baseline = metrics.ascent();
  const double height = metrics.height();
  // The icon is centred 0.3525 of the pixel size above the baseline. With ascent 19, height 24 and
  // 20 px text this is 19 - 7.05 - 12 = -0.05; a negative offset moves the icon up.
  const double offset = baseline - pixelSizeOf(textFont) * 0.705 / 2 - height / 2;
  return expanded ? offset - kExpandedLift : offset;
}

ChevronToggleButton::ChevronToggleButton(bool expanded, std::function<void()> onTap, const QFont& textFont,
                                         QWidget* parent, int width)
    : QWidget(parent), expanded_(expanded), onTap_(std::move(onTap)), textFont_(textFont), width_(width) {
  setObjectName("chevronToggleButton");
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setFixedSize(sizeHint());
}

// A tap leaves the state alone and just runs the callback, so the owner calls this to turn the
// icon.
void ChevronToggleButton::setExpanded(bool expanded) {
  expanded_ = expanded;
  update();
}

QSize ChevronToggleButton::sizeHint() const {
  const int line = static_cast<int>(std::ceil(QFontMetricsF(textFont_).height()));
  return {width_, std::max(line, static_cast<int>(kIconSize))};
}

void ChevronToggleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).translated(0, iconOffset());
  platform::ui::paintMaterialIcon(painter, box, chevronIconName(expanded_), platform::ui::Theme::of(this).colors().dimText,
                                  kIconSize);
}

void ChevronToggleButton::mouseReleaseEvent(QMouseEvent* event) {
  // The whole box takes the tap, also over its transparent parts.
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  event->accept();
}

ExpansionChevron::ExpansionChevron(QWidget* parent) : QWidget(parent) {
  setObjectName("expansionChevron");
  setFixedSize(sizeHint());
  follow();
}

bool ExpansionChevron::event(QEvent* event) {
  // ParentChange reaches just the widget that is itself moved; Show looks again in case an
  // ancestor was placed in a section later.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) follow();
  return QWidget::event(event);
}

void ExpansionChevron::follow() {
  const ExpandableSection* section = nullptr;
  for (QWidget* up = parentWidget(); up && !section; up = up->parentWidget()) {
    section = dynamic_cast<const ExpandableSection*>(up);
  }
  std::shared_ptr<platform::ValueNotifier<bool>> state = section ? section->openState() : nullptr;
  // Repeated Show events end here, so the same state is not listened to again.
  if (state == followed_) return;
  listener_ = {};
  followed_ = std::move(state);
  if (followed_) {
    listener_ = followed_->addListener([this] {
      open_ = followed_->value();
      update();
    });
  }
  open_ = followed_ && followed_->value();
  update();
}

void ExpansionChevron::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), chevronIconName(open_),
                                  platform::ui::Theme::of(this).colors().text, 24);
}

}  // namespace orvane::common::widgets
