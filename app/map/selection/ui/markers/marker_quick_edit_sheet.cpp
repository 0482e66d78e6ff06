/*
 * Edits a marker's title and three visibility flags directly in the shared record and saves them
 * without a save button. Typing restarts a delay timer, while Return, a switch or the More button
 * saves at once. These saves go through persistQuickEdit, which runs one at a time and goes round
 * again when another was asked for meanwhile. The destructor saves a still waiting rename on its
 * own path.
 */
#include "map/selection/ui/markers/marker_quick_edit_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/selection/ui/markers/marker_dialog_frame.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {

// A bordered, rounded box around rows.
class BorderedBox : public QWidget {
 public:
  explicit BorderedBox(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel is taken off the right and bottom to keep the border inside the widget.
    common::paintBorderedBox(painter, rect().adjusted(0, 0, -1, -1), Qt::transparent, colors.border, 12);
  }
};

QString trimmedName(const QLineEdit* field) { return field->text().trimmed(); }

}  // namespace

MarkerQuickEditSheet::MarkerQuickEditSheet(std::shared_ptr<user_data::MarkerRecord> record,
                                           std::function<void()> onClose, SaveAction onSave,
                                           std::function<QCoro::Task<>()> onMore, const QWidget* messagesFrom,
                                           QWidget* parent)
    : QWidget(parent),
      record_(std::move(record)),
      onClose_(std::move(onClose)),
      onSave_(std::move(onSave)),
      onMore_(std::move(onMore)) {
  setObjectName("home.selection.marker.quickEdit");
  const QWidget* texts = messagesFrom != nullptr ? messagesFrom : parent;
  const auto text = [texts](std::string_view key) { return common::viewMessage(texts, key); };
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);

  auto* nameBox = new BorderedBox(this);
  auto* nameLayout = new QHBoxLayout(nameBox);
  nameLayout->setContentsMargins(12, 6, 12, 6);
  name_ = new QLineEdit(QString::fromStdString(record_->title), nameBox);
  name_->setObjectName("marker_title_field");
  name_->setFrame(false);
  name_->setPlaceholderText(text("hmsel_marker"));
  name_->setFont(Theme::of(this).font(1.1, 600));
  nameLayout->addWidget(name_);
  column->addWidget(nameBox);
  saveDebounce_ = new QTimer(this);
  // Every edit starts the timer anew, so a run of quick keystrokes leads to one save after the
  // last of them.
  saveDebounce_->setSingleShot(true);
  saveDebounce_->setInterval(kNameSaveDelayMs);
  connect(saveDebounce_, &QTimer::timeout, this, [this] { saveNameNow(); });
  // textEdited reports only the user's typing; a text set by code does not schedule a save.
  connect(name_, &QLineEdit::textEdited, this, [this] { scheduleNameSave(); });
  connect(name_, &QLineEdit::returnPressed, this, [this] { saveNameNow(); });

  auto* visibility = new BorderedBox(this);
  visibility->setObjectName("home.selection.marker.visibility");
  auto* rows = new QVBoxLayout(visibility);
  rows->setContentsMargins(12, 4, 8, 4);
  rows->setSpacing(0);
  struct Row {
    const char* icon;
    const char* key;
    bool on;
  };
  // The order is fixed: a row's index selects its entry in switches_ and its case in setFlag, so a
  // new or moved row needs changes there and in the loop count.
  const Row rowSpecs[] = {
      {"label_outline", "hmsel_show_name_on_map", record_->showNameOnMap},
      {"crop_free", "hmsel_show_marker_in_vf", record_->showInViewfinder},
      {"text_fields", "hmsel_show_name_in_vf", record_->showNameInViewfinder},
  };
  for (int i = 0; i < 3; ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* icon = new QLabel(visibility);
    icon->setPixmap(platform::ui::materialIconPixmap(rowSpecs[i].icon, colors.dimText, 18, devicePixelRatioF()));
    row->addWidget(icon);
    auto* label = new QLabel(text(rowSpecs[i].key), visibility);
    row->addWidget(label, 1);
    switches_[i] = new common::CompactSwitch(rowSpecs[i].on, [this, i](bool on) { setFlag(i, on); }, visibility);
    row->addWidget(switches_[i]);
    rows->addLayout(row);
  }
  column->addWidget(visibility);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  close_ = makeMarkerDialogButton(this, text("action_close"), MarkerDialogAction::Look::text);
  close_->setParent(this);
  close_->setObjectName("quick_edit_close");
  // The added rule comes later in the style sheet and so overrides the "border:none" of the shared
  // button style.
  close_->setStyleSheet(close_->styleSheet() +
                        QStringLiteral("QPushButton{border:1px solid %1;}").arg(colors.accentBorder.name()));
  more_ = makeMarkerDialogButton(this, text("action_more"), MarkerDialogAction::Look::filled);
  more_->setParent(this);
  more_->setObjectName("quick_edit_more");
  more_->setIcon(platform::ui::materialQIcon("chevron_right", colors.accentInk, 18));
  // Puts the chevron after the label instead of before it.
  more_->setLayoutDirection(Qt::RightToLeft);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (onClose_) onClose_();
  });
  connect(more_, &QPushButton::clicked, this, [this] { platform::runDetached(quickEditMore()); });
  buttons->addWidget(close_, 1);
  buttons->addWidget(more_, 1);
  column->addLayout(buttons);
}

MarkerQuickEditSheet::~MarkerQuickEditSheet() {
  // A rename typed just before closing is never lost: it is saved now, on its own.
  if (saveDebounce_->isActive()) {
    // The name field is a child widget and still exists here, as children are deleted after this
    // body. The callback is called directly because persistQuickEdit relies on the sheet staying
    // alive to repeat a save.
    saveDebounce_->stop();
    record_->title = trimmedName(name_).toStdString();
    if (onSave_) platform::runDetached(onSave_(*record_));
  }
}

bool MarkerQuickEditSheet::nameSavePending() const { return saveDebounce_->isActive(); }

void MarkerQuickEditSheet::scheduleNameSave() { saveDebounce_->start(); }

void MarkerQuickEditSheet::saveNameNow() {
  // Stopping the timer keeps the same edit from being saved a second time. A field with only
  // blanks is stored as an empty title.
  saveDebounce_->stop();
  record_->title = trimmedName(name_).toStdString();
  platform::runDetached(persistQuickEdit());
}

void MarkerQuickEditSheet::setFlag(int index, bool on) {
  switches_[index]->setOn(on);
  switch (index) {
    case 0: record_->showNameOnMap = on; break;
    case 1:
      record_->showInViewfinder = on;
      // Records that the user chose this flag by hand; the other two flags have no such mark.
      record_->viewfinderVisibilityManuallySet = true;
      break;
    default: record_->showNameInViewfinder = on; break;
  }
  // Saves the flag together with the current name, so a rename still waiting for the timer goes
  // along.
  saveNameNow();
}

QCoro::Task<> MarkerQuickEditSheet::persistQuickEdit() {
  // A request during a running save only leaves a mark: three switches pressed meanwhile cause one
  // further save, which carries all three changes as they are already in the record.
  if (saving_) {
    saveAgain_ = true;
    co_return;
  }
  if (!onSave_) co_return;
  QPointer<MarkerQuickEditSheet> self(this);
  // The callback and record are held here: the sheet may go while a save runs.
  const SaveAction save = onSave_;
  const std::shared_ptr<user_data::MarkerRecord> record = record_;
  saving_ = true;
  do {
    // Cleared before the save and not after it, so that a change made while waiting sets it again
    // and is not lost.
    if (self) saveAgain_ = false;
    try {
      co_await save(*record);
    } catch (...) {
      // An error ends only this round: it is logged, shown if the sheet still exists, and the loop
      // goes on if another save was asked for.
      const std::string error = platform::describeError(std::current_exception());
      platform::logLine("[markers] saving the marker failed: " + error);
      if (self) {
        common::showSnackMessage(self, common::viewMessage(self, "hmsel_could_not_save_marker",
                                                           {{"error", error}}));
      }
    }
  } while (self && saveAgain_);
  // Members may be touched only while the sheet lives; the save itself used the local copies.
  if (self) saving_ = false;
}

QCoro::Task<> MarkerQuickEditSheet::quickEditMore() {
  QPointer<MarkerQuickEditSheet> self(this);
  // Starts the save without waiting for its end, so onMore may run while it is still going. The
  // sheet is checked afterwards because the save callback may already have closed it.
  saveNameNow();
  if (!self || !isVisible() || !onMore_) co_return;
  // Copied so that the callback stays alive if it closes the sheet that holds it.
  const auto more = onMore_;
  co_await more();
}

}  // namespace orvane::map
