#include "user_data/marker_editor/ui/editor_section_frame.h"

#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::user_data {

EditorSectionFrame::EditorSectionFrame(QWidget* parent) : QWidget(parent) {
  setContentsMargins(0, 0, 0, 0);
  platform::ui::Theme::repaintOnChange(this);
}

void EditorSectionFrame::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  // Half a pixel in, so the one-pixel outline falls on whole pixels.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace orvane::user_data
