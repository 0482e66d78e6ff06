/*
 * Draws the row of chips under a key field and makes a tapped chip show its label for a while. The
 * row's setFields hands icon, label and action to each chip; the chip keeps them, and its pill
 * reads them from there whenever it measures or paints itself. A left click travels from the pill
 * to the chip's tapped, which runs the width animation forward, starts a one-shot timer and then
 * calls the action. Animation steps re-measure and repaint the pill, and the timer's end runs the
 * animation back.
 */
#include "map/engines/providers/ui/credential_key_row.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "map/engines/providers/ui/provider_card_header.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// Logical pixels. The icon alone takes 16 + 2 * 10 = 36 in width; with a label 50 wide the pill
// takes 16 + 6 + 50 + 2 * 14 = 100.
constexpr int kIconSize = 16;
constexpr int kChipHeight = 32;
constexpr int kIconOnlyPadding = 10;
constexpr int kLabelPadding = 14;
constexpr int kIconLabelGap = 6;

}  // namespace

// The chip's surface; its width runs between the icon alone and the icon
// with the label as the animation's value goes from 0 to 1.
class CardActionChip::Pill : public QWidget {
 public:
  explicit Pill(CardActionChip* owner) : QWidget(owner), owner_(owner) {
    setObjectName("chipPill");
    setFixedHeight(kChipHeight);
  }

  // Must measure with the font that paintEvent draws with, or the pill's width would no longer fit
  // the text.
  int labelWidth() const { return QFontMetrics(Theme::of(this).font(0.85, 600)).horizontalAdvance(owner_->label_); }

  // Interpolates between the two widths; the added 0.5 makes the cast round to the nearest pixel.
  // With a label 50 wide, t = 0 gives 36, t = 0.5 gives 68 and t = 1 gives 100.
  QSize sizeHint() const override {
    const double t = owner_->widthAnimation_->value();
    const double iconOnly = kIconSize + 2.0 * kIconOnlyPadding;
    const double withLabel = kIconSize + kIconLabelGap + labelWidth() + 2.0 * kLabelPadding;
    return {static_cast<int>(iconOnly + (withLabel - iconOnly) * t + 0.5), kChipHeight};
  }
  // Equal to the hint, so the layout does not squeeze the pill below the width of the current
  // animation step.
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    const QColor ink = owner_->isActionEnabled() ? colors.text : colors.dimText;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const double t = owner_->widthAnimation_->value();
    // The side padding moves with the width, from 10 to 14, so the icon slides right a little as
    // the label opens.
    const int padding = static_cast<int>(kIconOnlyPadding + (kLabelPadding - kIconOnlyPadding) * t + 0.5);
    const QPixmap icon =
        platform::ui::materialIconPixmap(owner_->icon_.toStdString(), ink, kIconSize, devicePixelRatioF());
    painter.drawPixmap(QRect(padding, (height() - kIconSize) / 2, kIconSize, kIconSize), icon);
    if (t <= 0.0) return;
    // The label is laid out at its full width from the first step and cut off at the pill's edge,
    // so it is uncovered as the pill grows. The clip ends half a padding before the edge: 7 pixels
    // when fully open.
    painter.setClipRect(rect().adjusted(0, 0, -padding / 2, 0));
    painter.setPen(ink);
    painter.setFont(Theme::of(this).font(0.85, 600));
    painter.drawText(QRect(padding + kIconSize + kIconLabelGap, 0, labelWidth() + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, owner_->label_);
  }

  // Accepting the press keeps it from passing to the parent, so the matching release arrives here
  // as well.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release may come from outside the pill, since Qt sends it to the widget that was
    // pressed; dragging off before letting go therefore cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) owner_->tapped();
  }

 private:
  // Also the Qt parent, which deletes the pill.
  CardActionChip* owner_;
};

CardActionChip::CardActionChip(QString icon, QString label, std::function<void()> action, bool highlighted,
                               QWidget* parent)
    : QWidget(parent),
      widthAnimation_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{
          std::chrono::milliseconds(kWidthChangeMs), platform::ui::curves::easeOutCubic})) {
  setObjectName("cardActionChip");
  labelTimer_.setSingleShot(true);
  labelTimer_.setInterval(kLabelShownMs);
  QObject::connect(&labelTimer_, &QTimer::timeout, this, [this] {
    labelShown_ = false;
    widthAnimation_->reverse();
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  pill_ = new Pill(this);
  column->addWidget(pill_, 0, Qt::AlignHCenter);
  arrow_ = new EnableHintArrow(this);
  column->addWidget(arrow_, 0, Qt::AlignHCenter);
  // updateGeometry makes the layout ask sizeHint again; a repaint alone would leave the pill at
  // its old width.
  animationListener_ = widthAnimation_->addListener([this] {
    pill_->updateGeometry();
    pill_->update();
  });
  // Comes last because setFields uses both pill_ and arrow_.
  setFields(std::move(icon), std::move(label), std::move(action), highlighted);
}

// Defined here because the header only forward-declares Animation, and unique_ptr needs the
// complete type to delete it.
CardActionChip::~CardActionChip() = default;

void CardActionChip::setFields(QString icon, QString label, std::function<void()> action, bool highlighted) {
  icon_ = std::move(icon);
  label_ = std::move(label);
  action_ = std::move(action);
  highlighted_ = highlighted;
  arrow_->setVisible(highlighted_);
  pill_->setToolTip(label_);
  pill_->setCursor(action_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  pill_->updateGeometry();
  pill_->update();
}

void CardActionChip::tapped() {
  if (!action_) return;
  // A copy: the action may rebuild the card, which replaces action_.
  const std::function<void()> action = action_;
  // A further tap starts the time anew: taps at 0 and 600 ms keep the label until 1600 ms.
  labelTimer_.stop();
  labelShown_ = true;
  widthAnimation_->forward();
  labelTimer_.start();
  // Called last, so the chip's own state is already set if the action passes it new fields.
  action();
}

CredentialKeyRow::CredentialKeyRow(QWidget* parent) : QWidget(parent) {
  setObjectName("credentialKeyRow");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* chips = new QWidget(this);
  auto* wrap = new common::WrapLayout(chips, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  check_ = new CardActionChip("task_alt", common::viewMessage(this, "text_checking"), {}, false, chips);
  check_->setObjectName("checkChip");
  applyToAll_ = new CardActionChip("done_all", common::viewMessage(this, "cred_apply_to_all"), {}, false, chips);
  applyToAll_->setObjectName("applyToAllChip");
  copy_ = new CardActionChip("content_copy", common::viewMessage(this, "action_copy"), {}, false, chips);
  copy_->setObjectName("copyChip");
  info_ = new CardActionChip("info_outline", common::viewMessage(this, "text_info"), {}, false, chips);
  info_->setObjectName("infoChip");
  for (CardActionChip* chip : {check_, applyToAll_, copy_, info_}) wrap->addWidget(chip);
  column->addWidget(chips);
  hint_ = new CardHintText(common::viewMessage(this, "cred_hint_get_key"), this);
  hint_->setObjectName("getKeyHint");
  hint_->setContentsMargins(0, 6, 0, 0);
  column->addWidget(hint_);
  // Default fields hide the Apply to all chip and the hint until the card passes real ones.
  setFields({});
}

void CredentialKeyRow::setFields(Fields fields) {
  // While a check runs the chip gets no action, which dims it and makes taps do nothing, so a
  // second check can't be started from it.
  check_->setFields(fields.checking ? "hourglass_empty" : "task_alt", common::viewMessage(this, "text_checking"),
                    fields.checking ? std::function<void()>{} : std::move(fields.checkAction), false);
  // Must be read before the next statement moves the action away; a moved-from std::function has
  // no specified content.
  applyToAll_->setVisible(static_cast<bool>(fields.applyToAllAction));
  applyToAll_->setFields("done_all", common::viewMessage(this, "cred_apply_to_all"),
                         std::move(fields.applyToAllAction), false);
  copy_->setFields("content_copy", common::viewMessage(this, "action_copy"), std::move(fields.copyAction), false);
  info_->setFields("info_outline", common::viewMessage(this, "text_info"), std::move(fields.infoAction),
                   fields.infoHighlight);
  hint_->setVisible(fields.infoHighlight);
}

std::vector<CardActionChip*> CredentialKeyRow::visibleChips() const {
  std::vector<CardActionChip*> shown;
  for (CardActionChip* chip : {check_, applyToAll_, copy_, info_}) {
    // isHidden tells whether the chip itself was hidden; isVisible would also be false for shown
    // chips while the row's window is not on screen.
    if (!chip->isHidden()) shown.push_back(chip);
  }
  return shown;
}

}  // namespace orvane::map
