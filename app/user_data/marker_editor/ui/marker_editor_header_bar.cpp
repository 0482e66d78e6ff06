/*
 * Draws the marker editor's header: a back button, title and subtitle, and icon buttons for the
 * actions on the marker. The callbacks are fixed at construction, and setInputs() then decides
 * from the page's current state which of them the buttons may run and which button shows a
 * progress ring. A button has no enabled flag of its own to keep in step: it is enabled exactly
 * when it was given an action.
 */
#include "user_data/marker_editor/ui/marker_editor_header_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "user_data/marker_editor/ui/progress_ring.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

using platform::ui::Theme;

EditorActionButton::EditorActionButton(std::string icon, QColor colour, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), colour_(colour) {
  setFixedSize(kSize, kSize);
  setToolTip(tooltip);
  setCursor(Qt::PointingHandCursor);
  setEnabled(false);
  // Connected once, reading the action at the time of the click, so setAction() can swap it
  // without connecting again.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

void EditorActionButton::setAction(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  // An empty function disables the button, which is how the header blocks actions while busy.
  setEnabled(static_cast<bool>(onTap_));
  update();
}

void EditorActionButton::setSpinning(bool spinning) {
  spinning_ = spinning;
  // The ring is made at the first spin and then kept, shown or hidden as needed. It is 18 pixels
  // wide, so half of the remaining space on each side centres it.
  if (spinning_ && ring_ == nullptr) {
    ring_ = new ProgressRing(18, 2.2, colour_, this);
    ring_->move((kSize - 18) / 2, (kSize - 18) / 2);
  }
  if (ring_ != nullptr) ring_->setVisible(spinning_);
  update();
}

void EditorActionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse() && isEnabled()) {
    QColor hover = Theme::of(this).colors().text;
    hover.setAlphaF(0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hover);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
  }
  QColor colour = colour_;
  // A spinning button is usually disabled too, but it is not dimmed, as the ring is what shows
  // there.
  if (!isEnabled() && !spinning_) colour.setAlphaF(kDisabledOpacity);
  if (spinning_) return;  // the ring stands in for the icon
  // The icon is 22 pixels wide, so it starts 11 before the centre.
  platform::ui::paintMaterialIcon(painter, QRectF(kSize / 2.0 - 11, kSize / 2.0 - 11, 22, 22), icon_, colour, 22);
}

MarkerEditorHeaderBar::MarkerEditorHeaderBar(Callbacks callbacks, bool offersDelete, bool offersPublish,
                                             QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName("MarkerEditorHeader");
  const auto& colors = Theme::of(parent).colors();
  row_ = new QHBoxLayout(this);
  // The bottom margin is one pixel larger than the top one, which makes up for the border line
  // that paintEvent() draws in the last row.
  row_->setContentsMargins(6, 6, 8, 7);
  row_->setSpacing(2);
  back_ = new QToolButton(this);
  back_->setObjectName("back");
  back_->setIcon(platform::ui::materialQIcon("arrow_back", colors.text, 22));
  back_->setIconSize(QSize(22, 22));
  back_->setAutoRaise(true);
  back_->setToolTip(common::viewMessage(parent, "text_back"));
  connect(back_, &QToolButton::clicked, this, [this] {
    if (callbacks_.back) callbacks_.back();
  });
  row_->addWidget(back_);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(0);
  titles->setContentsMargins(4, 0, 4, 0);
  title_ = new QLabel(this);
  title_->setObjectName("editorTitle");
  title_->setFont(Theme::of(parent).font(1.15, 600));
  title_->setStyleSheet(QStringLiteral("color: %1").arg(colors.text.name()));
  titles->addWidget(title_);
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName("editorSubtitle");
  subtitle_->setFont(Theme::of(parent).font(0.85));
  subtitle_->setStyleSheet(QStringLiteral("color: %1").arg(colors.dimText.name()));
  subtitle_->setMinimumWidth(0);
  // The subtitle's own text width is ignored in the layout. Otherwise a long subtitle would push
  // the bar wider instead of being cut to the space that is left.
  subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  titles->addWidget(subtitle_);
  row_->addLayout(titles, 1);
  // Buttons that are not offered are never made; their pointers stay null and setInputs() checks
  // for that.
  if (offersDelete) {
    delete_ = new EditorActionButton("delete", colors.statusBad, common::viewMessage(parent, "action_delete"), this);
    delete_->setObjectName("delete");
    row_->addWidget(delete_);
  }
  if (offersPublish) {
    publish_ = new EditorActionButton("share", colors.text, common::viewMessage(parent, "me_action_publish"), this);
    publish_->setObjectName("publish");
    row_->addWidget(publish_);
  }
  save_ = new EditorActionButton("save", colors.text, common::viewMessage(parent, "action_save"), this);
  save_->setObjectName("save");
  row_->addWidget(save_);
  // Puts the bar into a defined state before the page sends anything: no title, no subtitle and
  // not busy.
  setInputs({});
}

void MarkerEditorHeaderBar::addExtraAction(QWidget* action) {
  row_->insertWidget(row_->indexOf(delete_ != nullptr ? static_cast<QWidget*>(delete_) : title_) + 1, action);
}

void MarkerEditorHeaderBar::setInputs(const MarkerEditorHeaderInputs& inputs) {
  title_->setText(inputs.title);
  subtitleText_ = inputs.subtitle.value_or(QString());
  subtitle_->setVisible(inputs.subtitle.has_value());
  elideSubtitle();
  const auto enabledUnlessBusy = [&](const std::function<void()>& callback) {
    // While busy each action button gets an empty function and is thereby disabled. The back
    // button does not go through here and stays usable.
    return inputs.busy ? std::function<void()>() : callback;
  };
  if (delete_ != nullptr) delete_->setAction(enabledUnlessBusy(callbacks_.remove));
  if (publish_ != nullptr) {
    publish_->setAction(enabledUnlessBusy(callbacks_.publish));
    publish_->setSpinning(inputs.publishing);
  }
  save_->setAction(enabledUnlessBusy(callbacks_.save));
  // One ring for each kind of work: busy with publishing spins the publish button and leaves save
  // merely disabled, busy without it spins save.
  save_->setSpinning(inputs.busy && !inputs.publishing);
}

// Always cuts from the full text kept in subtitleText_. Starting from the label's own text would
// lose more with each resize and never get it back when the bar widens. The tooltip carries the
// full text.
void MarkerEditorHeaderBar::elideSubtitle() {
  subtitle_->setToolTip(subtitleText_);
  const int width = std::max(0, subtitle_->width());
  subtitle_->setText(subtitle_->fontMetrics().elidedText(subtitleText_, Qt::ElideRight, width));
}

void MarkerEditorHeaderBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideSubtitle();
}

void MarkerEditorHeaderBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = Theme::of(this).colors();
  painter.fillRect(rect(), colors.background);
  // Fills the last pixel row: in a bar 50 pixels high that is row 49.
  painter.fillRect(QRect(0, height() - 1, width(), 1), colors.border);
}

}  // namespace orvane::user_data
