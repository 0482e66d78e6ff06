#include "common/widgets/lists/run_with_bulk_progress.h"

#include <chrono>
#include <exception>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "common/widgets/lists/bulk_progress_dialog.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::common::inline widgets {
namespace {

// Long enough to see the run complete before its sheet goes.
constexpr std::chrono::milliseconds kFullSheetPause{120};
// The longest a run holds the loop before it lets frames and input through.
constexpr std::chrono::milliseconds kRunSlice{15};

// When the run's current slice of the loop began.
using SliceStart = std::shared_ptr<std::chrono::steady_clock::time_point>;

// Lets the loop run when the run has held it for longer than one slice. The
// slice is held by value: a report that is not awaited may outlive the run.
QCoro::Task<> yieldIfDue(SliceStart sliceStart) {
  if (std::chrono::steady_clock::now() - *sliceStart <= kRunSlice) co_return;
  co_await platform::delay(std::chrono::milliseconds(0));
  *sliceStart = std::chrono::steady_clock::now();
}

void closeProgressSheet(const QPointer<QWidget>& sheet) {
  if (!sheet) return;  // already gone with its navigator
  platform::ui::Route* route = platform::ui::Route::of(sheet);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route);
}

}  // namespace

QCoro::Task<> runWithBulkProgress(const QWidget* context, QString itemLabel, int itemCount, ProgressTask task,
                                  BulkProgressViewBuilder view) {
  auto sliceStart = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
  if (itemCount < kBulkProgressMinItems) {
    co_await task([sliceStart](int, int) { return yieldIfDue(sliceStart); });
    co_return;
  }
  auto state = std::make_shared<BulkProgressState>(BulkProgressValue{0, itemCount});
  auto sheet = std::make_shared<QPointer<QWidget>>();
  QCoro::Task<nlohmann::json> shown = showAdaptiveSheet(
      context,
      [itemLabel, state, sheet, view = std::move(view)] {
        QWidget* built = view ? view(state) : new BulkProgressDialog(itemLabel, state);
        *sheet = built;
        return built;
      },
      true, std::nullopt, false);
  ProgressReport report = [state, sliceStart](int done, int total) {
    state->setValue({done, total});
    return yieldIfDue(sliceStart);
  };
  std::exception_ptr failure;
  try {
    co_await task(report);
    state->setValue({itemCount, itemCount});
    co_await platform::delay(kFullSheetPause);
  } catch (...) {
    failure = std::current_exception();
  }
  closeProgressSheet(*sheet);
  co_await std::move(shown);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace orvane::common::widgets
