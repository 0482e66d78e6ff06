/*
 * Draws a one-line search box and passes what the user does in it to two callbacks, one for query
 * text and one for the filter button. The text lives in a shared controller bound to the line
 * edit, so a change can come from typing, from the clear button or from the controller's other
 * users. Typing and the clear button report a query; a change made elsewhere through the
 * controller only updates the clear button's visibility. The owner sets the filter button's look
 * through setFilterLook, as a click on it changes nothing here by itself.
 */
#include "planning/deep_sky/ui/deep_sky_search_field.h"

#include <QHBoxLayout>
#include <QPainter>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

// The search icon at the start of the field, in dim text.
class SearchIcon : public QWidget {
 public:
  explicit SearchIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(28, 28);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "search", Theme::of(this).colors().dimText, 20);
  }
};

}  // namespace

DeepSkyFilterButton::DeepSkyFilterButton(std::function<void()> onPressed, QWidget* parent) : QAbstractButton(parent) {
  setObjectName("deepSkyTypeFilterToggle");
  setCursor(Qt::PointingHandCursor);
  // An empty std::function throws when called, so it is not connected at all; the button then
  // still shows presses but does nothing.
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed] { onPressed(); });
  Theme::repaintOnChange(this);
}

// Returns early when neither flag changes, so callers may pass the current state as often as they
// like without causing repaints.
void DeepSkyFilterButton::setLook(bool highlighted, bool selected) {
  if (highlighted_ == highlighted && selected_ == selected) return;
  highlighted_ = highlighted;
  selected_ = selected;
  update();
}

void DeepSkyFilterButton::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A press shows the disc even while unselected, and at the stronger opacity. At the hinted 36 x
  // 36 size the disc is 32 wide around (18, 18), leaving 2 pixels on each side.
  if (selected_ || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(common::withOpacity(colors.accent, isDown() ? 0.24 : 0.16));
    painter.drawEllipse(QRectF(rect()).center(), 16, 16);
  }
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), "tune", highlighted_ ? colors.accent : colors.dimText, 20);
}

DeepSkySearchField::DeepSkySearchField(std::shared_ptr<platform::ui::TextController> controller,
                                       std::function<void(const std::string&)> onQueryChanged,
                                       std::function<void()> onToggleFilters, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), onQueryChanged_(std::move(onQueryChanged)) {
  setObjectName("deepSkySearchField");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 2, 4, 2);
  row->setSpacing(4);
  row->addWidget(new SearchIcon(this));
  edit_ = new QLineEdit(this);
  edit_->setFrame(false);
  edit_->setPlaceholderText(common::viewMessage(this, "deep_sky_search_hint"));
  edit_->setFont(Theme::of(this).font());
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // The line edit's own background and frame are off so that the rounded box painted by this
  // widget shows through behind the text.
  edit_->setStyleSheet("QLineEdit { background: transparent; }");
  row->addWidget(edit_, 1);
  clear_ = new common::CompactIconButton(
      "close",
      [this] {
        // The controller is emptied before the callback runs, so a callback that reads the
        // controller sees the same empty text it is given. The explicit call is needed because
        // QLineEdit::textEdited is not emitted for changes made by code.
        controller_->clear();
        if (onQueryChanged_) onQueryChanged_(std::string());
      },
      common::viewMessage(this, "deep_sky_search_clear"), this);
  clear_->setObjectName("deepSkySearchClear");
  row->addWidget(clear_);
  filter_ = new DeepSkyFilterButton(std::move(onToggleFilters), this);
  common::setAppTooltip(filter_, common::viewMessage(this, "deep_sky_type_filter_toggle"));
  row->addWidget(filter_);
  platform::ui::bindTextController(edit_, controller_);
  // The controller may already hold text when the field is made, so the button's visibility is set
  // once here and by the listener on later changes. The controller is dereferenced without a check
  // and must not be null.
  clear_->setVisible(!controller_->text().isEmpty());
  controllerListener_ = controller_->addListener([this] { clear_->setVisible(!controller_->text().isEmpty()); });
  // Only the user's edits are queries; the clear button reports its own.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onQueryChanged_) onQueryChanged_(text.toStdString());
  });
  setMinimumHeight(44);
  Theme::repaintOnChange(this);
}

// With the chips hidden but a type chosen the look is (true, false): an accent icon without the
// disc, so an active filter still shows. With the chips open it is (true, true) whatever is
// chosen.
void DeepSkySearchField::setFilterLook(bool chipsShown, bool anyTypeSelected) {
  filter_->setLook(chipsShown || anyTypeSelected, chipsShown);
}

void DeepSkySearchField::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  // The half-pixel inset puts the middle of the 1-pixel border on pixel centres, which keeps the
  // line sharp and inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::planning
