/*
 * Builds the row of repair buttons for a mesh. The constructor asks which repairs apply and makes
 * one button for each, wired to a callback from the parameters; the row itself never alters the
 * mesh. On every resize it measures the full labels and switches all buttons together between one
 * and two lines.
 */
#include "user_data/marker_editor/ui/model_adjust_actions.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

constexpr int kGap = 8;

// Breaks at the first space only: "Reset the origin" becomes "Reset" above "the origin". A label
// without a space is returned unchanged.
QString compactText(QString label) {
  const qsizetype space = label.indexOf(u' ');
  if (space >= 0) label[space] = u'\n';
  return label;
}

QFont labelFont(QFont font) {
  font.setPointSizeF(9);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

ModelAdjustActionButton::ModelAdjustActionButton(std::string icon, QString label, std::function<void()> onTap,
                                                 bool compact, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), onTap_(std::move(onTap)), compact_(!compact) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  setObjectName("modelAdjustAction");
  // A QWidget subclass draws the background and border of its style sheet only with this attribute
  // set.
  setAttribute(Qt::WA_StyledBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // The id selector keeps the border and radius on the tile; without it the labels inside would
  // get them too.
  setStyleSheet(QStringLiteral("#modelAdjustAction{background:%1;border:1px solid %2;border-radius:10px;}")
                    .arg(platform::ui::withAlpha(colors.surface, 0.4).name(QColor::HexArgb), colors.border.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 8, 4, 8);
  column->setSpacing(4);
  auto* glyph = new QLabel(this);
  glyph->setPixmap(platform::ui::materialQIcon(icon, colors.accent, 20).pixmap(20, 20));
  glyph->setAlignment(Qt::AlignCenter);
  glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
  text_ = new QLabel(this);
  text_->setFont(labelFont(font()));
  text_->setAlignment(Qt::AlignCenter);
  text_->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(colors.text.name()));
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(glyph);
  column->addWidget(text_);
  // compact_ was initialised to the opposite of the requested mode, so this call gets past the
  // early return in setCompact and sets the text and height. Otherwise the label would stay empty.
  setCompact(compact);
}

void ModelAdjustActionButton::setCompact(bool compact) {
  if (compact == compact_) return;
  compact_ = compact;
  const QFontMetrics metrics(text_->font());
  text_->setText(compact_ ? compactText(label_) : label_);
  // Compact mode reserves two lines even for a label without a space, so the buttons in a row keep
  // the same height.
  text_->setFixedHeight(metrics.lineSpacing() * (compact_ ? 2 : 1));
  // Anything longer than its box ends in an ellipsis on its last line.
  text_->setToolTip(label_);
}

void ModelAdjustActionButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

ModelAdjustActions::ModelAdjustActions(Params params, QWidget* parent) : QWidget(parent) {
  setObjectName("modelAdjustActions");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The mesh is read only here and its pointer isn't kept, so the buttons don't follow later
  // changes to it. A null mesh gives no actions.
  actions_ = params.mesh ? modelAdjustActions(params.mesh->vertices, params.imported)
                         : std::vector<ModelAdjustAction>{};
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  if (actions_.empty()) {
    setFixedSize(0, 0);
    return;
  }
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  for (const ModelAdjustAction action : actions_) {
    std::string icon;
    QString label;
    std::function<void()> tap;
    switch (action) {
      case ModelAdjustAction::swapAxes:
        icon = "swap_vert";
        label = QString::fromStdString(texts.meAdjustSwap());
        tap = params.swapAxes;
        break;
      case ModelAdjustAction::resetOrigin:
        icon = "gps_fixed";
        label = QString::fromStdString(texts.meAdjustResetCenter());
        // The arguments are centre and bottom, and each of the two buttons asks for just one. The
        // lambda is never empty itself, so the button's own check on onTap_ wouldn't notice a
        // missing recentre; hence the test inside.
        tap = [recentre = params.recentre] { if (recentre) recentre(true, false); };
        break;
      case ModelAdjustAction::resetBottom:
        icon = "vertical_align_bottom";
        label = QString::fromStdString(texts.meAdjustBottomCenter());
        tap = [recentre = params.recentre] { if (recentre) recentre(false, true); };
        break;
    }
    auto* button = new ModelAdjustActionButton(icon, label, std::move(tap), false, this);
    buttons_.push_back(button);
    row->addWidget(button, 1);
  }
}

void ModelAdjustActions::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateCompact();
}

void ModelAdjustActions::updateCompact() {
  if (buttons_.empty()) return;
  const int n = static_cast<int>(buttons_.size());
  // The width of one button less its side margins of 4 pixels each. With three buttons in 320
  // pixels that is (320 - 16) / 3 - 8, about 93, so a label 94 wide makes the whole row compact.
  const double share = static_cast<double>(width() - (n - 1) * kGap) / n - 8;
  bool compact = false;
  for (ModelAdjustActionButton* button : buttons_) {
    const QFontMetrics metrics(button->labelView()->font());
    // Measures the full label, not the text on display, so the result doesn't depend on the
    // current mode and can't flip back and forth.
    compact = compact || metrics.horizontalAdvance(button->label()) > share;
  }
  for (ModelAdjustActionButton* button : buttons_) button->setCompact(compact);
}

}  // namespace orvane::user_data
