/*
 * Draws the top of a provider card: a round status switch, the title with a usage counter, a
 * subtitle and a hint to switch on. Data flows down: ProviderCardHeader::setFields fills its
 * labels and hands the rest to the chip and the toggle. The toggle keeps the last Fields, and its
 * nested Circle reads them back whenever it paints or is clicked, so the circle has no state of
 * its own. Clicks flow back up through the std::function actions that came with the fields.
 */
#include "map/engines/providers/ui/provider_card_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using R = CredentialReachability;
using platform::ui::Theme;

// Side of the round switch. The marks are centred in it by whole-number division: an 18-unit mark
// starts at (26 - 18) / 2 = 4, the 16-unit one at 5.
constexpr int kToggleSize = 26;

// HexArgb gives "#AARRGGBB", so a translucent theme colour keeps its opacity in a style sheet; the
// plain name() would drop the alpha.
QString colorCss(const QColor& color) { return color.name(QColor::HexArgb); }

}  // namespace

QString keyCheckStatusText(const QWidget* context, CredentialReachability verdict) {
  switch (verdict) {
    case R::unknown: return common::viewMessage(context, "cred_status_unknown");
    case R::working: return common::viewMessage(context, "cred_status_working");
    case R::unreachable: return common::viewMessage(context, "cred_status_unreachable");
    case R::invalid: return common::viewMessage(context, "cred_status_invalid");
    case R::slow: return common::viewMessage(context, "cred_status_slow");
  }
  // Reached only by a value outside the listed enumerators; the caller then gets an empty text.
  return {};
}

// Unreachable and invalid share one colour, so only keyCheckStatusText, shown as the tooltip,
// tells them apart.
QColor reachabilityColor(const platform::ui::ThemeColors& colors, CredentialReachability verdict) {
  switch (verdict) {
    case R::unknown: return colors.border;
    case R::working: return colors.statusGood;
    case R::unreachable:
    case R::invalid: return colors.statusBad;
    case R::slow: return colors.statusCaution;
  }
  return colors.border;
}

EnableHintArrow::EnableHintArrow(QWidget* parent) : QWidget(parent) {
  setObjectName("enableHintArrow");
  // Mouse events fall through to the widget below, as if the arrow were not there.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize EnableHintArrow::sizeHint() const {
  // The cast cuts the fraction off: a text size of 11.9 gives 13.9 and so 13, for a hint of 13 x
  // 15. The two extra units of height make room for the top offset used in paintEvent.
  const int size = static_cast<int>(Theme::of(this).textSize(0.85) + 2);
  return {size, size + 2};
}

void EnableHintArrow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Has to stay the same formula as in sizeHint, or the arrow is clipped or leaves a gap.
  const int size = static_cast<int>(Theme::of(this).textSize(0.85) + 2);
  const QPixmap arrow =
      platform::ui::materialIconPixmap("arrow_upward", Theme::of(this).colors().accent, size, devicePixelRatioF());
  painter.drawPixmap(QRect((width() - size) / 2, 2, size, size), arrow);
}

CardHintText::CardHintText(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName("cardHintText");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  label_ = new QLabel(text, this);
  label_->setWordWrap(true);
  label_->setFont(Theme::of(this).font(0.85, 600));
  label_->setStyleSheet(QStringLiteral("color:%1").arg(colorCss(Theme::of(this).colors().accent)));
  column->addWidget(label_);
}

void CardHintText::setText(const QString& text) { label_->setText(text); }
QString CardHintText::text() const { return label_->text(); }

// The 26-unit circle: outline and fill in the state's colour, a mark inside.
class CredentialStatusToggle::Circle : public QWidget {
 public:
  // The owner is also the Qt parent, which deletes the circle, so the raw back pointer needs no
  // ownership.
  explicit Circle(CredentialStatusToggle* owner) : QWidget(owner), owner_(owner) {
    setObjectName("statusToggle");
    setFixedSize(kToggleSize, kToggleSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const Fields& f = owner_->fields();
    const QColor color = owner_->circleColor();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1.6-wide pen lies half outside the path it draws. The inset of 0.8 per side leaves a path
    // of 24.4, whose outer edge is 24.4 + 1.6 = 26, so the outline isn't cut off.
    const QRectF circle = QRectF(rect()).adjusted(0.8, 0.8, -0.8, -0.8);
    if (f.on || f.checking) {
      painter.setBrush(platform::ui::withAlpha(color, 0.16));
    } else {
      painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(color, 1.6));
    painter.drawEllipse(circle);
    const QString mark = owner_->markIcon();
    if (mark.isEmpty()) return;
    const int size = f.checking ? 16 : 18;
    const QPixmap pixmap = platform::ui::materialIconPixmap(mark.toStdString(), color, size, devicePixelRatioF());
    painter.drawPixmap(QRect((width() - size) / 2, (height() - size) / 2, size, size), pixmap);
  }

  // Accepting the press makes this widget the one that receives the release; the default handler
  // ignores the press and passes it to the parent.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const Fields& f = owner_->fields();
    // Letting go outside the circle's bounding square cancels the tap, as with an ordinary button.
    // The corners of the square still count as inside.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (f.tappable && f.toggleAction) f.toggleAction();
  }

 private:
  CredentialStatusToggle* owner_;
};

CredentialStatusToggle::CredentialStatusToggle(QWidget* parent) : QWidget(parent) {
  setObjectName("credentialStatusToggle");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  circle_ = new Circle(this);
  column->addWidget(circle_, 0, Qt::AlignHCenter);
  arrow_ = new EnableHintArrow(this);
  column->addWidget(arrow_, 0, Qt::AlignHCenter);
  // The stretch takes up spare height, so the circle stays at the top beside the title when the
  // texts grow tall.
  column->addStretch(1);
  // Applies the default "off" state, so that arrow, cursor and tooltip are right before the first
  // real data arrives.
  setFields({});
}

// The new fields are stored even if they look the same, because the action may differ and sameLook
// leaves it out. The comparison must come before the move, which overwrites the old state.
void CredentialStatusToggle::setFields(Fields fields) {
  const bool changed = !fields_.sameLook(fields);
  fields_ = std::move(fields);
  arrow_->setVisible(fields_.enableHint);
  circle_->setCursor(fields_.tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Checking wins over on, and on over off. circleColor and markIcon test in the same order, which
  // keeps tooltip, colour and mark in agreement.
  if (fields_.checking) {
    circle_->setToolTip(common::viewMessage(this, "cred_status_checking"));
  } else if (fields_.on) {
    circle_->setToolTip(keyCheckStatusText(this, fields_.verdict));
  } else {
    circle_->setToolTip(common::viewMessage(this, "cred_status_disabled"));
  }
  if (changed) circle_->update();
}

QColor CredentialStatusToggle::circleColor() const {
  const auto& colors = Theme::of(this).colors();
  if (fields_.checking) return colors.accent;
  if (fields_.on) return reachabilityColor(colors, fields_.verdict);
  return colors.border;
}

QString CredentialStatusToggle::markIcon() const {
  if (fields_.checking) return QStringLiteral("hourglass_empty");
  if (fields_.on) return QStringLiteral("check");
  return {};
}

UsageCountChip::UsageCountChip(QWidget* parent) : QPushButton(parent) {
  setObjectName("usageCount");
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  // Connected once and reads action_ at click time, so setFields can swap the action without
  // reconnecting. An empty action makes the click do nothing.
  QObject::connect(this, &QPushButton::clicked, this, [this] {
    if (action_) action_();
  });
  refresh();
}

void UsageCountChip::setFields(std::int64_t count, std::function<void()> action) {
  count_ = count;
  action_ = std::move(action);
  refresh();
}

void UsageCountChip::refresh() {
  // Zero and negative counts both take the "not used" text, with weight 400 instead of 600.
  setText(count_ > 0 ? common::viewMessage(this, "cred_used_times", {{"total", count_}})
                     : common::viewMessage(this, "cred_not_used_yet"));
  setFont(Theme::of(this).font(0.72, count_ > 0 ? 600 : 400));
  setStyleSheet(QStringLiteral("border:none;padding:0 2px;text-align:right;color:%1")
                    .arg(colorCss(Theme::of(this).colors().dimText)));
}

ProviderCardHeader::ProviderCardHeader(QWidget* parent) : QWidget(parent) {
  setObjectName("providerCardHeader");
  const Theme& theme = Theme::of(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  toggle_ = new CredentialStatusToggle(this);
  row->addWidget(toggle_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(8);
  title_ = new QLabel(this);
  title_->setObjectName("providerName");
  title_->setFont(theme.font(1.15, 600));
  title_->setWordWrap(true);
  title_->setStyleSheet(QStringLiteral("color:%1").arg(colorCss(theme.colors().text)));
  // Stretch 1 gives the title the spare width and pushes the chip to the right edge.
  titleRow->addWidget(title_, 1);
  usageChip_ = new UsageCountChip(this);
  titleRow->addWidget(usageChip_, 0, Qt::AlignVCenter);
  column->addLayout(titleRow);
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName("description");
  subtitle_->setWordWrap(true);
  subtitle_->setFont(theme.font(0.85));
  subtitle_->setStyleSheet(QStringLiteral("color:%1;line-height:135%").arg(colorCss(theme.colors().dimText)));
  column->addWidget(subtitle_);
  row->addLayout(column, 1);
  outer->addLayout(row);
  hint_ = new CardHintText(common::viewMessage(this, "cred_hint_enable"), this);
  // Replaces the name "cardHintText" set by the hint's own constructor, so lookups by object name
  // must use the new one.
  hint_->setObjectName("enableHint");
  hint_->setContentsMargins(0, 6, 0, 0);
  outer->addWidget(hint_);
  setFields({});
}

// Takes the fields by value so that both actions can be moved on. enableHint drives two widgets,
// the text under the row and the toggle's arrow, which therefore show and hide together.
void ProviderCardHeader::setFields(Fields fields) {
  title_->setText(fields.title);
  subtitle_->setText(fields.subtitle);
  // A hidden label takes no part in the layout, so an empty subtitle leaves no blank line.
  subtitle_->setVisible(!fields.subtitle.isEmpty());
  usageChip_->setFields(fields.usageCount, std::move(fields.usageAction));
  hint_->setVisible(fields.enableHint);
  // Designated initialisers must follow the declaration order of the toggle's Fields; reordering
  // that struct breaks this call.
  toggle_->setFields({.on = fields.on,
                      .tappable = fields.tappable,
                      .checking = fields.checking,
                      .verdict = fields.verdict,
                      .toggleAction = std::move(fields.toggleAction),
                      .enableHint = fields.enableHint});
}

}  // namespace orvane::map
