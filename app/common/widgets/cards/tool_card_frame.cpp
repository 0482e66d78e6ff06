#include "common/widgets/cards/tool_card_frame.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tinted_badge.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kPadding = 12;
constexpr int kBadgedTop = 30;
constexpr int kBadgeInset = 8;
constexpr int kBadgeHeight = TintedBadge::kHeight;
constexpr int kBadgePadding = TintedBadge::kPadding;

}  // namespace

const ToolCardScope* toolCardScopeOf(const QWidget* context) {
  return context ? platform::ui::findScope<ToolCardScope>(context) : nullptr;
}

std::optional<StageBadgeStyle> stageBadgeStyle(ReleaseStage status, const QWidget* context) {
  switch (status) {
    case ReleaseStage::ready: return std::nullopt;
    case ReleaseStage::beta: return StageBadgeStyle{"card_release_beta", QColor(0x3D, 0x7D, 0xFF)};
    case ReleaseStage::alpha:
      return StageBadgeStyle{"card_release_alpha", platform::ui::Theme::of(context).colors().statusCaution};
    case ReleaseStage::internal: return StageBadgeStyle{"card_release_internal", QColor(0xE0, 0x5D, 0x44)};
    case ReleaseStage::admin: return StageBadgeStyle{"card_release_admin", QColor(0x8E, 0x5C, 0xF7)};
  }
  return std::nullopt;
}

StageBadge::StageBadge(QString text, QColor colour, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), colour_(colour) {
  setObjectName("tool_card_stage_badge");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedHeight(kBadgeHeight);
}

QFont StageBadge::badgeFont() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QFont font = theme.font(0.6, 800);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(theme.textSize(0.6)))));
  return font;
}

QSize StageBadge::sizeHint() const {
  const QFontMetricsF metrics(badgeFont());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 2 * kBadgePadding, kBadgeHeight};
}

void StageBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  TintedBadge::paintFrame(painter, QRectF(rect()), colour_);
  const QFont font = badgeFont();
  painter.setFont(font);
  painter.setPen(colour_);
  const QRectF textBox = QRectF(rect()).adjusted(kBadgePadding, 0, -kBadgePadding, 0);
  const QString shown = QFontMetricsF(font).elidedText(text_, Qt::ElideRight, textBox.width());
  painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

ToolCardFrame::ToolCardFrame(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
  setObjectName("tool_card_frame");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  if (content_) layout->addWidget(content_);
}

bool ToolCardFrame::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::LanguageChange: follow(); break;
    default: break;
  }
  return QWidget::event(event);
}

void ToolCardFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBadge();
}

void ToolCardFrame::follow() {
  const ToolCardScope* scope = toolCardScopeOf(this);
  const std::optional<StageBadgeStyle> style =
      scope ? stageBadgeStyle(scope->releaseStatus, this) : std::optional<StageBadgeStyle>{};
  delete badge_;
  badge_ = nullptr;
  layout()->setContentsMargins(kPadding, style ? kBadgedTop : kPadding, kPadding, kPadding);
  if (!style) return;
  // Without a message scope (a frame not yet in the app's views) the key stands in.
  const LocalizationScope* messages = LocalizationScope::nearest(this);
  const QString text = QString::fromStdString(messages && messages->cards() ? messages->cards()->message(style->messageKey)
                                                                            : std::string(style->messageKey));
  badge_ = buildStageBadge(text, style->colour, this);
  placeBadge();
  badge_->show();
  badge_->raise();
}

void ToolCardFrame::placeBadge() {
  if (!badge_) return;
  const int available = std::max(0, width() - 2 * kBadgeInset);
  badge_->setGeometry(kBadgeInset, kBadgeInset, std::min(badge_->sizeHint().width(), available), kBadgeHeight);
}

QWidget* buildToolCardFrame(QWidget* content, QWidget* parent) { return new ToolCardFrame(content, parent); }

StageBadge* buildStageBadge(const QString& text, const QColor& colour, QWidget* parent) {
  return new StageBadge(text, colour, parent);
}

}  // namespace orvane::common::widgets
