#include "common/widgets/lists/distance_bearing_label.h"

#include <QHBoxLayout>
#include <QPainter>

#include "common/widgets/controls/themed_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// The arrow icon turned about its centre.
class BearingArrow : public QWidget {
 public:
  BearingArrow(double bearingDegrees, QWidget* parent) : QWidget(parent), bearing_(bearingDegrees) {
    setObjectName("bearingArrow");
    setFixedSize(DistanceBearingLabel::kArrowSize, DistanceBearingLabel::kArrowSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(bearing_);  // Qt turns clockwise on screen, as a bearing does
    const double half = DistanceBearingLabel::kArrowSize / 2.0;
    platform::ui::paintMaterialIcon(painter, QRectF(-half, -half, 2 * half, 2 * half), "arrow_upward",
                                    platform::ui::Theme::of(this).colors().accent, DistanceBearingLabel::kArrowSize);
  }

 private:
  double bearing_;
};

}  // namespace

DistanceBearingLabel::DistanceBearingLabel(QString text, std::optional<double> bearingDegrees, QWidget* parent)
    : QWidget(parent) {
  setObjectName("distanceBearingLabel");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kArrowGap);
  // The fonts in use draw their digits at one width (tabular figures).
  text_ = new ThemedText(std::move(text), {.sizeFactor = 0.85, .alignment = Qt::AlignRight, .maxLines = 2}, this);
  row->addWidget(text_, 1, Qt::AlignVCenter);
  if (!bearingDegrees) return;
  arrow_ = new BearingArrow(*bearingDegrees, this);
  row->addWidget(arrow_, 0, Qt::AlignVCenter);
}

}  // namespace orvane::common::widgets
