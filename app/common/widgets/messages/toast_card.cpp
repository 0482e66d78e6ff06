#include "common/widgets/messages/toast_card.h"

#include <QGraphicsOpacityEffect>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/core/log.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// The card body: surface fill, border and the shadow of a raised card.
class CardBody : public QWidget {
 public:
  explicit CardBody(QWidget* parent) : QWidget(parent) { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ToastPalette colors = toastPaletteOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(ToastCard::kShadowSide, ToastCard::kShadowTop, -ToastCard::kShadowSide, -ToastCard::kShadowBottom);
    // A few widening translucent outlines stand in for the elevation shadow.
    for (int i = 1; i <= 4; ++i) {
      QPainterPath shadow;
      shadow.addRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), ToastCard::kCornerRadius + i,
                            ToastCard::kCornerRadius + i);
      p.fillPath(shadow, QColor(0, 0, 0, 22 - 4 * i));
    }
    QPainterPath path;
    path.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), ToastCard::kCornerRadius, ToastCard::kCornerRadius);
    p.fillPath(path, colors.surface);
    p.setPen(QPen(colors.border, 1));
    p.drawPath(path);
  }
};

// A flat text button in the action's colour.
class ActionButton : public QLabel {
 public:
  ActionButton(const SnackAction& action, std::function<void()> onDismiss, QWidget* parent)
      : QLabel(action.label, parent), action_(action), onDismiss_(std::move(onDismiss)) {
    const Theme& theme = Theme::of(parent);
    setFont(theme.font(1.0, 700));
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(8, 6, 8, 6);
    color_ = action.color.isValid() ? action.color : theme.colors().accent;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color_);
    setPalette(palette);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!rect().contains(event->position().toPoint())) return;
    // The message goes first, then the action runs (it may open a dialog).
    const SnackAction action = action_;
    if (onDismiss_) onDismiss_();
    if (action.onPressed) action.onPressed();
  }
  void paintEvent(QPaintEvent* event) override {
    if (underMouse()) {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      QColor hover = color_;
      hover.setAlphaF(0.12);
      p.setPen(Qt::NoPen);
      p.setBrush(hover);
      p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    QLabel::paintEvent(event);
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  SnackAction action_;
  std::function<void()> onDismiss_;
  QColor color_;
};

// The content in a vertical scroller that asks for the content's own height
// and scrolls it when the card is given less.
class ScrollingContent : public QScrollArea {
 public:
  explicit ScrollingContent(QWidget* content) {
    setObjectName("toastContentScroll");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    setWidget(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const QWidget* content = widget();
    return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
  }
  QSize sizeHint() const override { return widget()->sizeHint(); }
  QSize minimumSizeHint() const override { return QSize(0, 0); }
};


QLabel* textLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setFont(Theme::application().font(1.0, 500));
  return label;
}

}  // namespace

ToastCard::ToastCard(const QString& text, std::optional<SnackAction> action, std::function<void()> onDismiss,
                     bool animateIn, QWidget* parent)
    : ToastCard(textLabel(text), std::move(action), std::move(onDismiss), animateIn, parent) {}

ToastCard::ToastCard(QWidget* content, std::optional<SnackAction> action, std::function<void()> onDismiss,
                     bool animateIn, QWidget* parent)
    : QWidget(parent), card_(new CardBody(this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  label_ = dynamic_cast<QLabel*>(content);
  if (label_ != nullptr) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, toastPaletteOf(this).text);
    label_->setPalette(palette);
  }
  auto* row = new QBoxLayout(QBoxLayout::LeftToRight, card_);
  row->setContentsMargins(kShadowSide + kMarginLeft, kShadowTop + kMarginVertical,
                          kShadowSide + (action ? kMarginRightWithAction : kMarginRight),
                          kShadowBottom + kMarginVertical);
  row->setSpacing(8);
  scroll_ = new ScrollingContent(content);
  row->addWidget(scroll_, 1);
  if (action) {
    actionButton_ = new ActionButton(*action, std::move(onDismiss), card_);
    row->addWidget(actionButton_, 0, Qt::AlignVCenter);
  }
  if (animateIn) {
    auto* fade = new QGraphicsOpacityEffect(card_);
    fade->setOpacity(0.0);
    card_->setGraphicsEffect(fade);
    entrance_ = std::make_unique<platform::ui::Animation>(
        platform::ui::Motion{std::chrono::milliseconds(kFadeInMs), platform::ui::curves::easeOut});
    QPointer<QGraphicsOpacityEffect> effect = fade;
    entranceListener_ = entrance_->addListener([this, effect] {
      if (effect) effect->setOpacity(entrance_->value());
      placeCard();
    });
    entrance_->forward();
  }
}

QString ToastCard::text() const { return label_ != nullptr ? label_->text() : QString(); }

void ToastCard::setRoomTooSmall(bool tooSmall) { card_->setVisible(!tooSmall); }

QSize ToastCard::sizeHint() const {
  // As wide as allowed: the overlay bounds it by the room.
  return {QWIDGETSIZE_MAX / 2, heightForWidth(400)};
}

int ToastCard::heightForWidth(int width) const {
  const int cardHeight = card_->layout()->hasHeightForWidth() ? card_->layout()->heightForWidth(width)
                                                              : card_->layout()->sizeHint().height();
  return std::max(cardHeight, card_->layout()->minimumSize().height()) + kRise;
}

void ToastCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCard();
}

ToastPalette toastPaletteOf(const QWidget* context) {
  const auto& colors = Theme::of(context).colors();
  return {.surface = colors.surface, .text = colors.text, .border = colors.border};
}

int ToastCard::contentRoom() const {
  const QMargins margins = card_->layout()->contentsMargins();
  return width() - margins.left() - margins.right();
}

bool ToastCard::isSideBySide() const { return contentRoom() >= kSideBySideWidth; }

void ToastCard::placeCard() {
  // Below kSideBySideWidth of room inside the margins the action goes under
  // the content, both as wide as the card.
  if (auto* row = qobject_cast<QBoxLayout*>(card_->layout()); row != nullptr && actionButton_ != nullptr) {
    const bool sideBySide = isSideBySide();
    row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    row->setAlignment(actionButton_, sideBySide ? Qt::AlignVCenter : Qt::Alignment());
    row->setStretchFactor(scroll_, sideBySide ? 1 : 0);
  }
  const double shown = entrance_ ? entrance_->value() : 1.0;
  // Risen fully, the card leaves kRise free below it.
  const int offset = static_cast<int>(std::lround(kRise * (1.0 - shown)));
  card_->setGeometry(0, offset, width(), height() - kRise);
}

}  // namespace orvane::common::widgets
