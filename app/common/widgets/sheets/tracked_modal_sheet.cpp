#include "common/widgets/sheets/tracked_modal_sheet.h"

#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "common/settings/theme_state.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/route.h"

namespace orvane::common::inline widgets {
namespace {

// The sheet's side of the popup stack: the entry is removed once, by
// whichever of the dismiss callback and the sheet's end comes first.
struct TrackedSheet {
  bool closed = false;
  std::function<void()> unregister;
  QPointer<QWidget> host;  // null until the first build

  void markClosed() {
    if (closed) return;
    closed = true;
    if (unregister) unregister();
  }
};

// The sheet's own view: holds the caller's content and builds it again on
// every palette change.
class TrackedSheetHost : public QWidget {
 public:
  explicit TrackedSheetHost(TrackedSheetBuilder builder) : builder_(std::move(builder)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    build();
    paletteListener_ = paletteRevision().addListener([this] { build(); });
  }

 private:
  void build() {
    QWidget* content = builder_(this);
    if (content_ != nullptr) {
      layout()->removeWidget(content_);
      delete content_;
    }
    content_ = content;
    if (content_ != nullptr) layout()->addWidget(content_);
  }

  TrackedSheetBuilder builder_;
  QWidget* content_ = nullptr;
  platform::ListenerHandle paletteListener_;
};

}  // namespace

QCoro::Task<nlohmann::json> showTrackedModalSheet(TrackedSheetBuilder builder, const QWidget* context,
                                                  AppModalSheetOptions options) {
  auto tracked = std::make_shared<TrackedSheet>();
  std::weak_ptr<TrackedSheet> weak = tracked;
  tracked->unregister = registerPopupDismisser([weak] {
    auto sheet = weak.lock();
    if (!sheet || sheet->closed) return;
    sheet->markClosed();
    // Before the first build there is no route to take out yet.
    if (sheet->host == nullptr) return;
    if (platform::ui::Route* route = platform::ui::Route::of(sheet->host); route != nullptr && route->isActive()) {
      route->close();
    }
  });
  SheetBuilder build = [tracked, builder = std::move(builder)]() -> QWidget* {
    auto* host = new TrackedSheetHost(builder);
    tracked->host = host;
    return host;
  };
  // The entry leaves the stack however the sheet ends, a failure included;
  // the failure itself goes on to the caller.
  try {
    nlohmann::json result = co_await showAppModalSheet(std::move(build), context, std::move(options));
    tracked->markClosed();
    co_return result;
  } catch (...) {
    tracked->markClosed();
    throw;
  }
}

}  // namespace orvane::common::widgets
