#include "common/widgets/controls/section_caption.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr int kSpaceAbove = 8;
}

SectionCaption::SectionCaption(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

QSize SectionCaption::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85));
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
               kSpaceAbove + static_cast<int>(std::ceil(metrics.height())));
}

void SectionCaption::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setFont(theme.font(0.85));
  painter.setPen(theme.colors().dimText);
  painter.drawText(QRectF(0, kSpaceAbove, width(), height() - kSpaceAbove), Qt::AlignLeft | Qt::AlignTop, text_);
}

}  // namespace orvane::common::widgets
