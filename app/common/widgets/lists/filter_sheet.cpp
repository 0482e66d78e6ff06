#include "common/widgets/lists/filter_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// The sheet's content; it rebuilds its chips on every revision.
class FilterSheetContent : public QWidget {
 public:
  FilterSheetContent(const QWidget* context, FilterChipBuilder chips, platform::Listenable& revision, QString title)
      : chips_(std::move(chips)) {
    setObjectName("filterSheet");
    const platform::ui::Theme& theme = platform::ui::Theme::of(context);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 20);
    column->setSpacing(12);
    auto* header = new QLabel(title, this);
    header->setObjectName("listSheetHeader");
    header->setFont(theme.font(1.3, 600));
    header->setWordWrap(true);
    column->addWidget(header);
    auto* host = new QWidget(this);
    wrap_ = new WrapLayout(host, 8, 8);
    column->addWidget(host);
    column->addStretch(1);
    rebuild();
    listener_ = revision.addListener([this] { rebuild(); });
  }

 private:
  void rebuild() {
    clearLayout(wrap_);
    for (QWidget* chip : chips_()) {
      chip->setParent(wrap_->parentWidget());
      wrap_->addWidget(chip);
      chip->show();
    }
  }

  FilterChipBuilder chips_;
  WrapLayout* wrap_ = nullptr;
  platform::ListenerHandle listener_;
};

}  // namespace

QCoro::Task<> openFilterSheet(const QWidget* context, FilterChipBuilder chips, platform::Listenable& revision,
                              QString title) {
  platform::Listenable* notifier = &revision;
  co_await showAppModalSheet(
      [context, chips = std::move(chips), notifier, title] {
        return new FilterSheetContent(context, chips, *notifier, title);
      },
      context,
      {.routeName = "listFilterSheet",
       .background = platform::ui::Theme::of(context).colors().surface,
       .scrollControlled = true});
}

}  // namespace orvane::common::widgets
