/*
 * Builds a picker sheet from nested parts: a frame stacks the header, an optional note and a
 * dimmer, and the dimmer holds the body with the entry form and the items. The body shifts the
 * form between a fixed column on top and the scrolled column when a resize crosses the height
 * limit. The dimmer settles at construction whether input is swallowed, so the body is built
 * before the event filters go in.
 */
#include "common/widgets/sheets/picker_sheet_frame.h"

#include <QAbstractButton>
#include <QFont>
#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/input_shield.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr double kHeaderTitleSize = 20;

// Zero margins and spacing replace the style's defaults, so the only gaps are those added by hand.
QVBoxLayout* bareColumn(QWidget* owner) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

PickerSheetBody::PickerSheetBody(QWidget* form, std::vector<QWidget*> items, QWidget* parent)
    : QWidget(parent), form_(form) {
  setObjectName("pickerSheetBody");
  auto* column = bareColumn(this);
  auto* top = new QWidget(this);
  top_ = bareColumn(top);
  column->addWidget(top);
  list_ = new QScrollArea(this);
  list_->setObjectName("pickerSheetList");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(list_);
  listColumn_ = bareColumn(content);
  for (QWidget* item : items) listColumn_->addWidget(item);
  // The stretch takes the spare height when the list is taller than its items, which keeps them
  // packed at the top.
  listColumn_->addStretch(1);
  list_->setWidget(content);
  wrapMouseDragScroll(list_);
  column->addWidget(list_, 1);
  // Gives the form a parent and a place before any height is known; the first tall enough resize
  // moves it up.
  arrange(false);
}

// Adding the form to one column takes it out of the other, as Qt moves a widget that already sits
// in a layout.
void PickerSheetBody::arrange(bool formFixed) {
  formFixed_ = formFixed;
  if (formFixed) {
    top_->addWidget(form_);
  } else {
    listColumn_->insertWidget(0, form_);
  }
  top_->parentWidget()->setVisible(formFixed);
}

void PickerSheetBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The height is the body's own, not the sheet's: 340 keeps the form in the list, 341 fixes it.
  const bool fixed = event->size().height() > kFixedFormAbove;
  if (fixed != formFixed_) arrange(fixed);
}

DisabledDimmer::DisabledDimmer(bool disabled, QWidget* form, std::vector<QWidget*> items, QWidget* parent)
    : QWidget(parent), disabled_(disabled) {
  setObjectName("disabledDimmer");
  auto* column = bareColumn(this);
  body_ = new PickerSheetBody(form, std::move(items), this);
  column->addWidget(body_);
  if (!disabled) return;
  // Input is held back rather than the widgets disabled, so that they keep
  // their own colours under the dimming.
  body_->installEventFilter(this);
  // The search is recursive but runs once, so a widget added to the body later gets no filter.
  for (QWidget* part : body_->findChildren<QWidget*>()) {
    part->installEventFilter(this);
    part->setFocusPolicy(Qt::NoFocus);
  }
  auto* dim = new QGraphicsOpacityEffect(body_);
  dim->setOpacity(kDisabledOpacity);
  body_->setGraphicsEffect(dim);
}

bool DisabledDimmer::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the event before the watched widget sees it.
  if (isUserInputEvent(event->type()) || event->type() == QEvent::ContextMenu) return true;
  return QWidget::eventFilter(watched, event);
}

SheetTitleBar* buildPickerSheetHeader(std::function<void()> onClose, QWidget* parent) {
  const orvane::l10n::cards::Messages messages(*appLocalizationsOf(parent));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  QFont title = theme.font();
  title.setPixelSize(static_cast<int>(kHeaderTitleSize));
  title.setWeight(QFont::Bold);
  auto* header = new SheetTitleBar(qStr(messages.textFocalLength()), std::move(onClose), QMargins(0, 0, 0, 0),
                                   TextStyle{title, theme.colors().text}, parent);
  header->setObjectName("pickerSheetHeader");
  header->closeButton()->setToolTip(qStr(messages.actionClose()));
  return header;
}

// The body gets what the other parts leave. In a 400 px frame with a 40 px header it has 400 - 40
// - 12 = 348 and the form is fixed; a 20 px note takes 28 more, and at 320 the form scrolls.
PickerSheetFrame::PickerSheetFrame(QWidget* header, QWidget* note, DisabledDimmer* body, QWidget* parent)
    : QWidget(parent) {
  setObjectName("pickerSheetFrame");
  auto* column = bareColumn(this);
  column->addWidget(header);
  if (note != nullptr) {
    column->addSpacing(kNoteGap);
    column->addWidget(note);
  }
  column->addSpacing(kBodyGap);
  column->addWidget(body, 1);
}

}  // namespace orvane::common::widgets
