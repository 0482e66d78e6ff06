#include "common/widgets/cards/feature_testing_notice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr double kCornerRadius = 12.0;
constexpr int kLineHeightPercent = 140;
}  // namespace

FeatureTestingNotice::FeatureTestingNotice(QString feature, QWidget* parent)
    : QWidget(parent), feature_(std::move(feature)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPadding + kIcon + kGap, kPadding, kPadding, kPadding);
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::RichText);
  row->addWidget(label_, 1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  platform::ui::Theme::repaintOnChange(this, [this] { applyLook(); });
}

QString FeatureTestingNotice::text() const { return label_->property("message").toString(); }

bool FeatureTestingNotice::event(QEvent* event) {
  // The message lookup is found through the parents, known once the notice is placed.
  if (event->type() == QEvent::Polish) applyLook();
  return QWidget::event(event);
}

void FeatureTestingNotice::applyLook() {
  const auto& theme = platform::ui::Theme::of(this);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  label_->setPalette(palette);
  label_->setFont(theme.font());
  if (parentWidget() == nullptr) return;
  const QString message = viewMessage(this, "feature_testing_notice", {{"feature", feature_.toStdString()}});
  label_->setProperty("message", message);
  label_->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                      .arg(kLineHeightPercent)
                      .arg(message.toHtmlEscaped()));
}

void FeatureTestingNotice::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBorderedBox(painter, rect(), withOpacity(colors.statusCaution, 0.1), withOpacity(colors.statusCaution, 0.35), kCornerRadius);
  // The icon sits beside the first line of the text.
  const double line = label_->fontMetrics().height() * kLineHeightPercent / 100.0;
  const QRectF icon(kPadding, kPadding + std::max(0.0, (line - kIcon) / 2.0), kIcon, kIcon);
  platform::ui::paintMaterialIcon(painter, icon, "warning_amber", colors.statusCaution, kIcon);
}

}  // namespace orvane::common::widgets
