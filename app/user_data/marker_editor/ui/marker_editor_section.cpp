/*
 * Builds a collapsible card from a tappable header row and a body area whose maximum height
 * follows an animation value between 0 (closed) and 1 (open). A tap flips the expanded flag at
 * once and starts the animation, whose listener then resizes the body area step by step. The
 * caller hands in the body widget and may fill it after construction, since its height is measured
 * anew while the card moves.
 */
#include "user_data/marker_editor/ui/marker_editor_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/animation.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/ui/editor_tap_area.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

// The body area draws nothing; its height follows the animation.
class BodyArea : public QWidget {
 public:
  using QWidget::QWidget;
};

}  // namespace

MarkerEditorSection::MarkerEditorSection(std::string id, std::string icon, QString title, QWidget* body,
                                         bool initiallyExpanded, QWidget* parent)
    : EditorSectionFrame(parent), id_(std::move(id)), expanded_(initiallyExpanded), body_(body) {
  // Reads id_ because the parameter has already been moved from.
  setObjectName(QString::fromStdString("section_" + id_));
  const Theme& theme = Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);

  header_ = new EditorTapArea([this] { toggle(); }, this);
  header_->setObjectName("sectionHeader");
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* glyph = new QLabel(header_);
  glyph->setPixmap(platform::ui::materialIconPixmap(icon, theme.colors().accent, 20, devicePixelRatioF()));
  row->addWidget(glyph);
  row->addSpacing(10);
  auto* heading = new QLabel(title, header_);
  heading->setObjectName("sectionTitle");
  QFont titleFont = theme.font(1.0, 600);
  titleFont.setPixelSize(14);
  heading->setFont(titleFont);
  row->addWidget(heading, 1);
  summaryLabel_ = new QLabel(header_);
  summaryLabel_->setObjectName("sectionSummary");
  QFont summaryFont = theme.font();
  summaryFont.setPixelSize(11);
  summaryLabel_->setFont(summaryFont);
  summaryLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  summaryLabel_->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
  summaryLabel_->hide();
  row->addWidget(summaryLabel_);
  row->addSpacing(8);
  chevron_ = new QLabel(header_);
  row->addWidget(chevron_);
  column->addWidget(header_);

  bodyArea_ = new BodyArea(this);
  auto* bodyColumn = new QVBoxLayout(bodyArea_);
  bodyColumn->setContentsMargins(0, kBodyGap, 0, 0);
  bodyColumn->addWidget(body_);
  column->addWidget(bodyArea_);

  animation_ = std::make_unique<platform::ui::Animation>(
      platform::ui::Motion{.duration = std::chrono::milliseconds(180), .curve = platform::ui::curves::easeOutCubic});
  // The start value is set before the listener is attached, and updateBodyHeight() then applies it
  // directly, so a new card appears open or closed without moving.
  animation_->setValue(expanded_ ? 1.0 : 0.0);
  animationListener_ = animation_->addListener([this] { updateBodyHeight(); });
  updateBodyHeight();
}

// Defined here, where Animation is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
MarkerEditorSection::~MarkerEditorSection() = default;

void MarkerEditorSection::toggle() {
  expanded_ = !expanded_;
  if (expanded_) {
    animation_->forward();
  } else {
    animation_->reverse();
  }
  updateBodyHeight();
}

// Only nullopt hides the label; an empty string still counts as a summary. The tooltip carries the
// full text that the label may have to cut.
void MarkerEditorSection::setSummary(std::optional<QString> summary) {
  summary_ = std::move(summary);
  summaryLabel_->setVisible(summary_.has_value());
  summaryLabel_->setToolTip(summary_.value_or(QString()));
  elideSummary();
}

void MarkerEditorSection::elideSummary() {
  // One line with an ellipsis, at most 42 % of the header.
  const int room = std::max(0, static_cast<int>(header_->width() * 0.42));
  summaryLabel_->setMaximumWidth(room);
  summaryLabel_->setText(
      QFontMetrics(summaryLabel_->font()).elidedText(summary_.value_or(QString()), Qt::ElideRight, room));
}

void MarkerEditorSection::resizeEvent(QResizeEvent* event) {
  EditorSectionFrame::resizeEvent(event);
  // The room depends on the header's width, so the text is cut again from the full summary_. A 410
  // px header gives 172.2, cut to 172 px.
  elideSummary();
}

void MarkerEditorSection::updateBodyHeight() {
  const Theme& theme = Theme::of(this);
  chevron_->setPixmap(platform::ui::materialIconPixmap(expanded_ ? "keyboard_arrow_down" : "chevron_left",
                                                       theme.colors().dimText, 20, devicePixelRatioF()));
  const double t = animation_->value();
  if (t <= 0.0) {
    bodyArea_->setVisible(false);
  } else {
    bodyArea_->setVisible(true);
    // The full height includes the kBodyGap margin. With 210 px and t at 0.5 the limit is 105 px;
    // at 1.0 the limit is lifted, so an open body can grow with its contents.
    const int full = bodyArea_->layout()->sizeHint().height();
    bodyArea_->setMaximumHeight(t >= 1.0 ? QWIDGETSIZE_MAX : static_cast<int>(full * t));
  }
  updateGeometry();
}

}  // namespace orvane::user_data
