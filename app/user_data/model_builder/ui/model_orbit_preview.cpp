#include "user_data/model_builder/ui/model_orbit_preview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "common/models/core/model_script_port.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/preview_mesh.h"

namespace orvane::user_data {
namespace {

struct Projected {
  double x, y, depth;
};



}  // namespace

ModelOrbitPreview::ModelOrbitPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("modelOrbitPreview");
  hint_ = new QLabel(this);
  hint_->setObjectName("modelOrbitHint");
  hint_->setAlignment(Qt::AlignCenter);
  QFont small = hint_->font();
  small.setPointSizeF(7.5);  // 9.5 logical pixels
  hint_->setFont(small);
  chip_ = new QWidget(this);
  chip_->setObjectName("selectedStepChip");
  auto* row = new QHBoxLayout(chip_);
  row->setContentsMargins(10, 2, 4, 2);
  chipName_ = new QLabel(chip_);
  QFont bold = chipName_->font();
  bold.setPointSizeF(8.5);
  bold.setWeight(QFont::DemiBold);
  chipName_->setFont(bold);
  chipClear_ = new QToolButton(chip_);
  chipClear_->setObjectName("selectedStepChipClear");
  chipClear_->setAutoRaise(true);
  connect(chipClear_, &QToolButton::clicked, this, [this] {
    if (clear_) clear_();
  });
  row->addWidget(chipName_);
  row->addWidget(chipClear_);
  chip_->hide();
  retranslate();
}

void ModelOrbitPreview::setModel(const std::string& text, std::optional<LineRange> range) {
  const bool textChanged = text != text_ || (mesh_.faces.empty() && !text.empty() && faceLines_.empty());
  if (textChanged) {
    text_ = text;
    mesh_ = readPreviewMeshWithLines(text_, faceLines_);
  }
  if (textChanged || range != range_) {
    range_ = range;
    // Computed here, not on every paint.
    mask_ = faceHighlightMask(faceLines_, mesh_.faces.size(), range_);
  }
  update();
}

void ModelOrbitPreview::setSelection(std::optional<std::string> name, std::function<void()> clear) {
  clear_ = std::move(clear);
  chip_->setVisible(name.has_value());
  hint_->setVisible(!name.has_value() && !common::isMeshEmpty(mesh_));
  if (name) chipName_->setText(qs(*name));
  layoutFooter();
}

void ModelOrbitPreview::retranslate() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto messages = common::appMessagesOf(this);
  hint_->setText(qs(l10n::viviz::Messages(*messages).mbOrbitHint()));
  const auto& colors = platform::ui::Theme::of(this).colors();
  hint_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  chip_->setStyleSheet(QStringLiteral("#selectedStepChip{background:%1;border:1px solid %2;border-radius:12px;}")
                           .arg(colors.surfaceAlt.name(), colors.accentBorder.name(QColor::HexArgb)));
  chipClear_->setIcon(platform::ui::materialQIcon("close", colors.text, 14));
  layoutFooter();
}

void ModelOrbitPreview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) retranslate();
  QWidget::changeEvent(event);
}

void ModelOrbitPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutFooter();
}

void ModelOrbitPreview::layoutFooter() {
  const int width = std::max(0, this->width() - 24);
  hint_->setGeometry(12, height() - 4 - 16, width, 16);
  chip_->adjustSize();
  const QSize chip = chip_->sizeHint();
  chip_->setGeometry((this->width() - std::min(chip.width(), width)) / 2, height() - 4 - chip.height(),
                     std::min(chip.width(), width), chip.height());
  hint_->setVisible(!chip_->isVisible() && !common::isMeshEmpty(mesh_));
}

void ModelOrbitPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (common::isMeshEmpty(mesh_)) {
    const auto messages = l10n::viviz::Messages(*common::appMessagesOf(this));
    // A script text that did not read because no interpreter is installed
    // says so, rather than asking for blocks it already has.
    const bool unreadable = !text_.empty() && !common::modelScriptReaderAvailable() && common::looksLikeObjExScript(text_);
    QFont font = painter.font();
    font.setPointSizeF(10);  // 13 logical pixels
    painter.setFont(font);
    painter.setPen(colors.dimText);
    painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     qs(unreadable ? messages.homeNotAvailable() : messages.mbEmptyOrbit()));
    hint_->hide();
    return;
  }
  const auto& v = mesh_.vertices;
  const std::size_t count = v.size() / 3;
  double low[3] = {1e300, 1e300, 1e300};
  double high[3] = {-1e300, -1e300, -1e300};
  for (std::size_t i = 0; i < count; ++i) {
    for (int a = 0; a < 3; ++a) {
      if (!std::isfinite(v[i * 3 + a])) continue;
      low[a] = std::min(low[a], v[i * 3 + a]);
      high[a] = std::max(high[a], v[i * 3 + a]);
    }
  }
  const double centre[3] = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
  const double diagonal =
      std::max(1e-3, std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]));
  const double scale = std::min(width(), height()) * 0.8 / diagonal * camera_.zoom;
  // Pitch is the angle from the vertical: pi/2 looks at the model from the
  // side, smaller values from above.
  const double elevation = std::numbers::pi / 2 - camera_.pitch;
  const double cy = std::cos(camera_.yaw), sy = std::sin(camera_.yaw);
  const double ce = std::cos(elevation), se = std::sin(elevation);
  std::vector<Projected> points(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double x = v[i * 3] - centre[0], y = v[i * 3 + 1] - centre[1], z = v[i * 3 + 2] - centre[2];
    const double rx = x * cy - y * sy;
    const double ry = x * sy + y * cy;
    points[i] = {width() / 2.0 + rx * scale, height() / 2.0 - (z * ce + ry * se) * scale, ry * ce - z * se};
  }
  struct Face {
    std::size_t index;
    double depth;
  };
  std::vector<Face> order;
  for (std::size_t f = 0; f < mesh_.faces.size(); ++f) {
    const auto& face = mesh_.faces[f];
    double depth = 0;
    int used = 0;
    for (int i : face) {
      if (i >= 0 && static_cast<std::size_t>(i) < count) {
        depth += points[static_cast<std::size_t>(i)].depth;
        ++used;
      }
    }
    if (used >= 3) order.push_back({f, depth / used});
  }
  std::sort(order.begin(), order.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
  const QColor base(0xB8, 0xBE, 0xCC);
  for (const Face& face : order) {
    QPolygonF polygon;
    for (int i : mesh_.faces[face.index]) {
      if (i >= 0 && static_cast<std::size_t>(i) < count) {
        polygon << QPointF(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
      }
    }
    // Shade by the face's screen-space area sign and size of its normal.
    const QPointF a = polygon[1] - polygon[0], b = polygon[2] - polygon[0];
    const double facing = std::abs(a.x() * b.y() - a.y() * b.x());
    const bool highlighted = mask_ && (*mask_)[face.index] != 0;
    QColor fill = highlighted ? colors.accent : base;
    if (mask_ && !highlighted) fill.setAlpha(110);
    fill = fill.darker(100 + static_cast<int>(30 * (1 - std::min(1.0, facing / (scale * scale + 1)))));
    painter.setBrush(fill);
    painter.setPen(QPen(highlighted ? colors.accent.darker(140) : QColor(40, 46, 60, 160), 0.8));
    painter.drawPolygon(polygon);
  }
  painter.setPen(QPen(colors.dimText, 1.2));
  for (const auto& line : mesh_.lines) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      const auto p = static_cast<std::size_t>(line[i - 1]), q = static_cast<std::size_t>(line[i]);
      if (p < count && q < count) painter.drawLine(QPointF(points[p].x, points[p].y), QPointF(points[q].x, points[q].y));
    }
  }
}

void ModelOrbitPreview::mousePressEvent(QMouseEvent* event) {
  lastPointer_ = event->position();
  camera_.zoomAtGestureStart = camera_.zoom;
}

void ModelOrbitPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF delta = event->position() - lastPointer_;
  lastPointer_ = event->position();
  camera_.drag(delta.x(), delta.y());
  update();
}

void ModelOrbitPreview::mouseDoubleClickEvent(QMouseEvent*) {
  camera_.reset();
  update();
}

void ModelOrbitPreview::wheelEvent(QWheelEvent* event) {
  // A wheel turned toward the user scrolls down: a positive delta, zooming out.
  camera_.scroll(-static_cast<double>(event->angleDelta().y()));
  update();
  event->accept();
}

}  // namespace orvane::user_data
