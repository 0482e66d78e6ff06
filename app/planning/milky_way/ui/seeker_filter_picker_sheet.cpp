#include "planning/milky_way/ui/seeker_filter_picker_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// One checkable member: its label and a check box; a tap toggles it.
class MemberLine : public QWidget {
 public:
  MemberLine(const QString& label, bool checked, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName("seekerFilterMember");
    setProperty("checked", checked);
    setCursor(Qt::PointingHandCursor);
    const auto& theme = platform::ui::Theme::of(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(12);
    auto* text = new QLabel(label, this);
    text->setFont(theme.font(1.1, 500));
    row->addWidget(text, 1);
    auto* box = new QLabel(platform::ui::materialIcon(checked ? "check_box" : "check_box_outline_blank"), this);
    box->setFont(platform::ui::materialIconFont(24));
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, checked ? theme.colors().accent : theme.colors().dimText);
    box->setPalette(palette);
    row->addWidget(box);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (rect().contains(event->position().toPoint())) platform::scheduleMicrotask(onTap_);
  }

 private:
  std::function<void()> onTap_;
};

QPushButton* textButton(const std::string& text, const char* name, QWidget* parent, std::function<void()> onClick) {
  auto* button = new QPushButton(QString::fromStdString(text), parent);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(platform::ui::Theme::of(parent).font(1.0, 600));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, platform::ui::Theme::of(parent).colors().accent);
  button->setPalette(palette);
  QObject::connect(button, &QPushButton::clicked, parent, [onClick = std::move(onClick)] { onClick(); });
  return button;
}

}  // namespace

SeekerFilterPickerSheet::SeekerFilterPickerSheet(SeekerFilterDimension dimension,
                                                 std::shared_ptr<std::set<int>> working, QWidget* parent)
    : QWidget(parent), dimension_(dimension), working_(std::move(working)) {
  setObjectName("seekerFilterPickerSheet");
  if (parent) build();
}

void SeekerFilterPickerSheet::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

void SeekerFilterPickerSheet::build() {
  if (rows_) return;
  const auto cards = common::appLocalizationsOf(this);
  const auto viviz = common::appMessagesOf(this);
  members_ = seekerFilterMembers(*cards, *viviz, common::formatContextOf(this), dimension_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 16);
  column->setSpacing(4);
  column->addWidget(new common::SheetTitleBar(QString::fromStdString(seekerFilterTitle(*cards, *viviz, dimension_)),
                                              [this] {
                                                if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
                                              }));
  const l10n::cards::Messages m(*cards);
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(20, 0, 20, 0);
  buttons->addWidget(textButton(m.mwSeekerSelectAll(), "seekerFilterSelectAll", this, [this] { selectAll(); }));
  buttons->addWidget(textButton(m.mwSeekerSelectNone(), "seekerFilterSelectNone", this, [this] { selectNone(); }));
  buttons->addStretch(1);
  column->addLayout(buttons);
  rows_ = new QVBoxLayout();
  rows_->setSpacing(0);
  column->addLayout(rows_);
  column->addStretch(1);
  rebuild();
}

void SeekerFilterPickerSheet::selectAll() {
  for (const SeekerFilterMember& member : members_) working_->insert(member.value);
  rebuild();
}

void SeekerFilterPickerSheet::selectNone() {
  working_->clear();
  rebuild();
}

void SeekerFilterPickerSheet::toggle(int value) {
  if (!working_->erase(value)) working_->insert(value);
  rebuild();
}

void SeekerFilterPickerSheet::rebuild() {
  if (!rows_) return;
  common::clearLayout(rows_);
  for (const SeekerFilterMember& member : members_) {
    const int value = member.value;
    auto* line = new MemberLine(QString::fromStdString(member.label), working_->contains(value),
                                [this, value] { toggle(value); }, this);
    rows_->addWidget(line);
    line->show();  // at once, not after the layout's queued show

  }
}

void openFilterPicker(const QWidget* context, const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension,
                      std::function<void(MilkyWaySeekerFilter)> store) {
  auto working = std::make_shared<std::set<int>>(seekerFilterValues(filter, dimension));
  common::AppModalSheetOptions options{.routeName = "milky_way.seeker_filter",
                                       .shape = platform::ui::CornerRadii::top(20),
                                       .scrollControlled = true};
  platform::runDetached(
      [](QCoro::Task<nlohmann::json> shown, MilkyWaySeekerFilter filter, SeekerFilterDimension dimension,
         std::shared_ptr<std::set<int>> working, std::function<void(MilkyWaySeekerFilter)> store) -> QCoro::Task<> {
        co_await std::move(shown);
        if (store) store(withSeekerFilterValues(filter, dimension, *working));
      }(common::showAppModalSheet(
            [dimension, working]() -> QWidget* {
              return common::wrapMouseDragScroll(new SeekerFilterPickerSheet(dimension, working));
            },
            context, std::move(options)),
        filter, dimension, working, std::move(store)));
}

}  // namespace orvane::planning
