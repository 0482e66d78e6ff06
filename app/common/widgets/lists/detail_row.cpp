#include "common/widgets/lists/detail_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "common/widgets/lists/group_color_scope.h"
#include "common/widgets/lists/sectioned_list_view.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr std::chrono::milliseconds kFade{200};
constexpr int kLeadingGap = 10;
constexpr int kBadgeGap = 6;
constexpr int kSideGap = 8;
constexpr int kRuleWidth = 16;
constexpr int kCircleHeight = 32;

// The accent-tinted disc, 32 across, behind a leading view that asks for one.
class LeadingCircle : public QWidget {
 public:
  LeadingCircle(QWidget* leading, QWidget* parent) : QWidget(parent) {
    setObjectName("detailRowLeadingCircle");
    setFixedSize(kCircleHeight, kCircleHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    leading->setParent(this);
    layout->addWidget(leading, 0, Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(platform::ui::Theme::of(this).colors().accent, 0.10));
    const double side = std::min(width(), height());
    painter.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
  }
};

// The 1 px rule in the border colour, centred in its 16 px, before a stretched row's side info.
class SideInfoRule : public QWidget {
 public:
  explicit SideInfoRule(QWidget* parent) : QWidget(parent) {
    setObjectName("detailRowRule");
    setFixedWidth(kRuleWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(QRect(width() / 2, 0, 1, height()), platform::ui::Theme::of(this).colors().border);
  }
};

// The default look of a slot's text: the font and colour its children inherit
// unless they set their own.
void styleSlot(QWidget* slot, const QFont& font, const QColor& colour) {
  slot->setFont(font);
  QPalette palette = slot->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  slot->setPalette(palette);
}

QColor mix(const QColor& from, const QColor& to, double t) {
  const auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                          channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

}  // namespace

DetailRow::DetailRow(DetailRowInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName("detailRow");
  const bool stretched = inputs_.stretch;
  const Qt::Alignment across = stretched ? Qt::Alignment{} : Qt::AlignVCenter;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kStartInset, 0, endInset(), 0);
  row->setSpacing(0);
  row->addWidget(buildLeadingBox(), 0, across);
  row->addSpacing(kLeadingGap);
  // The texts take the row's height and centre themselves, so that wrapped lines get their full height.
  row->addWidget(buildTexts(), 1);
  if (inputs_.sideInfo != nullptr) {
    if (stretched) {
      rule_ = new SideInfoRule(this);
      row->addWidget(rule_);
    } else {
      row->addSpacing(kSideGap);
    }
    inputs_.sideInfo->setParent(this);
    row->addWidget(inputs_.sideInfo, 0, across);
  }
  if (inputs_.trailing != nullptr) {
    inputs_.trailing->setParent(this);
    // In selection mode the control shows but does not react; the row still does.
    inputs_.trailing->setEnabled(!inputs_.selectionMode);
    row->addWidget(inputs_.trailing, 0, across);
  }

  fade_ = std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = kFade});
  fadeFollower_ = fade_->addListener([this] { update(); });
  if (inputs_.onTap || inputs_.onLongPress) {
    auto* gestures = new platform::ui::GestureTracker(this);
    if (inputs_.onTap) {
      gestures->onTap([this](QPointF) {
        // A copy: the tap may rebuild the list and delete this row.
        const auto tap = inputs_.onTap;
        tap();
      });
    }
    if (inputs_.onLongPress) {
      gestures->onLongPress([this](QPointF) {
        const auto press = inputs_.onLongPress;
        press();
      });
    }
    setCursor(Qt::PointingHandCursor);
  }
}

DetailRow::~DetailRow() {
  fadeFollower_ = {};
  fade_.reset();
}

QWidget* DetailRow::buildLeadingBox() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // The box grows with the text size: 24 scaled, held to 24..38.4, plus 12.
  const double scaled = std::clamp(24 * theme.textSize() / platform::ui::Theme::kDefaultBaseFontSize, 24.0, 38.4);
  auto* box = new QWidget(this);
  box->setObjectName("detailRowLeading");
  box->setFixedWidth(inputs_.leadingWidth);
  box->setMinimumHeight(static_cast<int>(std::ceil(scaled + 12)));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* leading = inputs_.leading;
  if (inputs_.leadingInCircle) {
    leading = new LeadingCircle(leading, box);
  } else {
    leading->setParent(box);
  }
  layout->addWidget(leading, 0, Qt::AlignCenter);
  return box;
}

QWidget* DetailRow::buildTexts() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* texts = new QWidget(this);
  texts->setObjectName("detailRowTexts");
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  column->addStretch(1);
  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(kBadgeGap);
  styleSlot(inputs_.title, theme.font(1.0, 600), colors.text);
  inputs_.title->setParent(texts);
  // The title shrinks before the badge that follows it.
  // Only the horizontal policy changes: a wrapping title keeps its height-for-width.
  QSizePolicy titlePolicy = inputs_.title->sizePolicy();
  titlePolicy.setHorizontalPolicy(QSizePolicy::Preferred);
  inputs_.title->setSizePolicy(titlePolicy);
  inputs_.title->setMinimumWidth(0);
  titleLine->addWidget(inputs_.title, 0);
  if (inputs_.titleBadge != nullptr) {
    inputs_.titleBadge->setParent(texts);
    titleLine->addWidget(inputs_.titleBadge, 0, Qt::AlignVCenter);
  }
  titleLine->addStretch(1);
  column->addLayout(titleLine);
  if (inputs_.subtitle != nullptr) {
    styleSlot(inputs_.subtitle, theme.font(0.85), colors.dimText);
    inputs_.subtitle->setParent(texts);
    inputs_.subtitle->setVisible(inputs_.showSubtitle);
    column->addWidget(inputs_.subtitle);
  }
  column->addStretch(1);
  return texts;
}

int DetailRow::endInset() const { return inputs_.trailing != nullptr ? kTrailingEndInset : kStartInset; }

QColor DetailRow::backgroundColour() const {
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (inputs_.selected) return colors.accentSoft;
  return groupColorOf(this).value_or(colors.background);
}

bool DetailRow::event(QEvent* event) {
  if (event->type() == groupColorChangedEvent() || event->type() == QEvent::ParentChange) update();
  return QWidget::event(event);
}

void DetailRow::paintEvent(QPaintEvent*) {
  const QColor target = backgroundColour();
  if (!painted_) {
    painted_ = true;
    from_ = target_ = target;
  } else if (target != target_) {
    // Fade from what shows now.
    from_ = mix(from_, target_, fade_->value());
    target_ = target;
    fade_->setValue(0);
    fade_->forward();
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  // Inside a grouped card the background keeps to the card's rounded outline.
  for (QWidget* at = parentWidget(); at != nullptr; at = at->parentWidget()) {
    if (auto* card = dynamic_cast<GroupedRowFrame*>(at)) {
      shape = shape.intersected(card->outline().translated(-QPointF(mapTo(card, QPoint(0, 0)))));
      break;
    }
  }
  painter.fillPath(shape, mix(from_, target_, fade_->isAnimating() ? fade_->value() : 1.0));
}

}  // namespace orvane::common::widgets
