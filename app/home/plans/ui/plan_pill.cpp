#include "home/plans/ui/plan_pill.h"

#include <QEvent>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "home/plans/ui/shot_counter.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

namespace {

// A flat button around a layout of children; a soft highlight while pressed.
class PillButton : public QAbstractButton {
 public:
  explicit PillButton(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!isDown()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::of(this).colors().accentSoft);
    painter.drawRoundedRect(rect().adjusted(1, 4, -1, -4), 12, 12);
  }
};

}  // namespace

PlanPill::PlanPill(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("plan-pill"));
  setMaximumSize(kMaxWidth, kHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 6, 0);
  row->setSpacing(2);

  titleButton_ = new PillButton(this);
  titleButton_->setObjectName(QStringLiteral("planTitle"));
  auto* titleRow = new QHBoxLayout(titleButton_);
  titleRow->setContentsMargins(6, 0, 6, 0);
  titleRow->setSpacing(6);
  titleLabel_ = common::themedLabel(params_.title, titleButton_, 0.95, 600);
  titleLabel_->setMaximumHeight(kHeight - 4);
  titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  titleRow->addWidget(titleLabel_, 1);
  QLabel* pen = common::iconLabel("edit", 14, colors.dimText, titleButton_);
  pen->setAttribute(Qt::WA_TransparentForMouseEvents);
  titleRow->addWidget(pen);
  row->addWidget(titleButton_, 1);
  connect(titleButton_, &QAbstractButton::clicked, this, [this] {
    if (params_.onRename) params_.onRename();
  });

  saveButton_ = new PillButton(this);
  saveButton_->setObjectName(QStringLiteral("planSave"));
  saveButton_->setFixedSize(38, kHeight);
  auto* saveRow = new QHBoxLayout(saveButton_);
  saveRow->setContentsMargins(0, 0, 0, 0);
  QLabel* save = common::iconLabel("save", 20, colors.text, saveButton_);
  save->setAttribute(Qt::WA_TransparentForMouseEvents);
  saveRow->addWidget(save, 0, Qt::AlignCenter);
  row->addWidget(saveButton_);
  connect(saveButton_, &QAbstractButton::clicked, this, [this] {
    if (params_.onSave) params_.onSave();
  });

  counter_ = new ShotCounter(params_.shotCount, [this] {
    if (params_.onOpenShots) params_.onOpenShots();
  }, this);
  counter_->setObjectName(QStringLiteral("shotCounter"));
  row->addWidget(counter_);

  setTooltips();
  Theme::repaintOnChange(this);
  setParams(params_);
}

void PlanPill::setTooltips() {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  titleButton_->setToolTip(common::qStr(texts.planBarRename()));
  saveButton_->setToolTip(common::qStr(texts.peSavePlan()));
  counter_->setToolTip(common::qStr(cards.textPlans()));
}

void PlanPill::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) setTooltips();
}

void PlanPill::setParams(Params params) {
  params_ = std::move(params);
  titleLabel_->setText(params_.title);
  // At most two lines, the second elided.
  const QFontMetrics metrics(titleLabel_->font());
  titleLabel_->setMaximumHeight(metrics.lineSpacing() * 2);
  titleLabel_->setToolTip(params_.title);
  counter_->setCount(params_.shotCount);
  update();
}

QSize PlanPill::sizeHint() const { return QSize(kMaxWidth, kHeight); }

void PlanPill::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  const double radius = body.height() / 2;
  QColor fill = colors.surface;
  fill.setAlphaF(0.92);
  painter.setBrush(fill);
  if (params_.banner) {
    painter.setPen(QPen(colors.statusCaution, 1.5));
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.drawRoundedRect(body, radius, radius);
}

}  // namespace orvane::home
