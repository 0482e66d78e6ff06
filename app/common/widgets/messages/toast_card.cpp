#include "common/widgets/messages/toast_card.h"

#include <QGraphicsOpacityEffect>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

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
    const auto& colors = Theme::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(3, 1, -3, -4);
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

constexpr int kSideBySideWidth = 180;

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
    palette.setColor(QPalette::WindowText, Theme::of(this).colors().text);
    label_->setPalette(palette);
  }
  auto* row = new QBoxLayout(QBoxLayout::LeftToRight, card_);
  // Inside the painted card (3 px of shadow room at the sides, 1 above, 4 below).
  row->setContentsMargins(3 + 16, 1 + 8, 3 + (action ? 8 : 16), 4 + 8);
  row->setSpacing(8);
  row->addWidget(content, 1);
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

void ToastCard::placeCard() {
  // Below kSideBySideWidth the action goes under the content, at its end.
  if (auto* row = qobject_cast<QBoxLayout*>(card_->layout()); row != nullptr && actionButton_ != nullptr) {
    const bool sideBySide = width() >= kSideBySideWidth;
    row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    row->setAlignment(actionButton_, sideBySide ? Qt::AlignVCenter : Qt::AlignRight);
  }
  const double shown = entrance_ ? entrance_->value() : 1.0;
  // Risen fully, the card leaves kRise free below it.
  const int offset = static_cast<int>(std::lround(kRise * (1.0 - shown)));
  card_->setGeometry(0, offset, width(), height() - kRise);
}

}  // namespace orvane::common::widgets
