#include "common/widgets/settings/settings_section_note.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;

constexpr int kPadH = 18;
constexpr int kPadTop = 10;
constexpr int kPadBottom = 12;
constexpr double kFactor = 0.85;
constexpr double kLineHeight = 1.35;

// Lays `text` out in `layout` at `width`, lines `step` apart; answers the height.
double layOut(QTextLayout& layout, double width, double step) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max(1.0, width));
    line.setPosition(QPointF(0, y + (step - line.height()) / 2));
    y += step;
  }
  layout.endLayout();
  return y;
}

}  // namespace

SettingsSectionNote::SettingsSectionNote(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

QSize SettingsSectionNote::sizeHint() const { return QSize(320, heightForWidth(320)); }

int SettingsSectionNote::heightForWidth(int width) const {
  const QFont font = Theme::of(this).font(kFactor);
  QTextLayout layout(text_, font);
  const double text = layOut(layout, width - 2 * kPadH, kLineHeight * font.pixelSize());
  return kPadTop + static_cast<int>(std::ceil(text)) + kPadBottom;
}

void SettingsSectionNote::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont font = Theme::of(this).font(kFactor);
  QTextLayout layout(text_, font);
  QTextOption option;
  layOut(layout, width() - 2 * kPadH, kLineHeight * font.pixelSize());
  painter.setPen(Theme::of(this).colors().dimText);
  layout.draw(&painter, QPointF(kPadH, kPadTop));
}

}  // namespace orvane::common::widgets
