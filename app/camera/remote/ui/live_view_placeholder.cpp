/*
 * Chooses the wording and builds the centred icon and text shown in place of a frame. Text changes
 * and resizes both run fitText, because either can alter how many lines the wrapped label needs.
 */
#include "camera/remote/ui/live_view_placeholder.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"

namespace orvane::camera {

namespace {

QColor whiteAt(double opacity) {
  QColor colour(Qt::white);
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

}  // namespace

std::string liveViewPlaceholderText(const l10n::cards::Messages& texts, bool hasLiveView, bool liveViewOnCamera) {
  // The order matters: a camera without live view gets this text even when liveViewOnCamera is
  // set.
  if (!hasLiveView) return texts.ridizuPreviewUnavailable();
  if (liveViewOnCamera) return texts.ridizuPreviewOnCamera();
  return texts.ridizuPreviewWaiting();
}

LiveViewPlaceholder::LiveViewPlaceholder(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveViewPlaceholder"));
  // Presses pass through to whatever lies beneath, so the placeholder does not swallow taps.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // Equal stretches above and below keep the icon and text in the vertical middle.
  column->addStretch(1);
  icon_ = new QLabel(this);
  icon_->setAlignment(Qt::AlignCenter);
  column->addWidget(icon_);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("placeholderText"));
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  QFont font = text_->font();
  font.setPixelSize(13);
  text_->setFont(font);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, whiteAt(0.38));
  text_->setPalette(palette);
  column->addWidget(text_);
  column->addStretch(1);
  setContent(true, {});
}

void LiveViewPlaceholder::setContent(bool hasLiveView, const QString& text) {
  const char* icon = hasLiveView ? "hourglass_empty" : "videocam_off";
  // Compares the characters and not the pointers, and draws the pixmap again only when the icon
  // changes. Keeping the bare pointer works because both names are string literals, which live as
  // long as the program.
  if (std::strcmp(icon, iconName_) != 0) {
    iconName_ = icon;
    icon_->setPixmap(platform::ui::materialIconPixmap(icon, whiteAt(0.24), 40, devicePixelRatioF()));
  }
  text_->setText(text);
  fitText();
}

void LiveViewPlaceholder::fitText() {
  // A wrapped label's height follows its width, which the layout learns only here.
  const int width = std::max(1, this->width() - 48);
  text_->setFixedHeight(text_->heightForWidth(width));
}

void LiveViewPlaceholder::resizeEvent(QResizeEvent* event) {
  fitText();
  QWidget::resizeEvent(event);
}

QString LiveViewPlaceholder::text() const { return text_->text(); }

}  // namespace orvane::camera
