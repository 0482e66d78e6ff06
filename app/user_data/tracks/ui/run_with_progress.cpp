/*
 * Runs a task and, for enough items, shows a sheet with its progress meanwhile. The task's reports
 * and the sheet's builder meet in one shared ShownProgress: a report stores its counts and updates
 * the line if there is one, and the builder starts the line from the stored counts, so reports
 * made before the sheet is built still show.
 */
#include "user_data/tracks/ui/run_with_progress.h"

#include <chrono>
#include <exception>
#include <memory>

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/lists/ui/progress_count_line.h"

namespace orvane::user_data {
namespace {

// Long enough to see the sheet full before it goes.
constexpr std::chrono::milliseconds kFullSheetPause{120};

// The sheet's line and the last progress reported; the line is null until
// the sheet is built and after it is gone.
struct ShownProgress {
  // Both pointers turn null when Qt destroys the widgets, so a report after the sheet was
  // dismissed only stores its numbers.
  QPointer<QWidget> sheet;
  QPointer<ProgressCountLine> line;
  int done = 0;
  int total = 0;
};

QWidget* buildProgressSheet(const QWidget* context, const QString& itemWord, int itemCount,
                            const std::shared_ptr<ShownProgress>& shown) {
  auto* sheet = new QWidget;
  sheet->setObjectName("progressSheet");
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(24, 22, 24, 22);
  column->setSpacing(14);
  auto* title = new QLabel(QString::number(itemCount) + " " + itemWord, sheet);
  title->setObjectName("progressSheetTitle");
  title->setFont(platform::ui::Theme::of(context).font(1.15, 600));
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  shown->line = new ProgressCountLine(shown->done, shown->total, sheet);
  column->addWidget(shown->line);
  shown->sheet = sheet;
  return sheet;
}

void closeProgressSheet(const ShownProgress& shown) {
  if (!shown.sheet) return;  // already dismissed
  platform::ui::Route* route = platform::ui::Route::of(shown.sheet);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route);
}

}  // namespace

QCoro::Task<> runWithProgress(const QWidget* context, QString itemWord, int itemCount, ProgressTask task) {
  // With the minimum at 10, a task of 9 items gets a report function that does nothing, and one of
  // 10 gets the sheet.
  if (itemCount < kProgressSheetMinItems) {
    co_await task([](int, int) {});
    co_return;
  }
  auto shown = std::make_shared<ShownProgress>();
  shown->total = itemCount;
  // Held rather than awaited here, so that the task can run while the sheet is up; it is awaited
  // after the close.
  QCoro::Task<nlohmann::json> sheet = common::showAdaptiveSheet(
      context, [context, itemWord, itemCount, shown] { return buildProgressSheet(context, itemWord, itemCount, shown); },
      false);
  ProgressReport report = [shown](int done, int total) {
    shown->done = done;
    shown->total = total;
    if (shown->line) shown->line->setProgress(done, total);
  };
  // C++ allows no co_await inside a catch handler, so the exception is kept and thrown again once
  // the sheet has finished.
  std::exception_ptr failure;
  try {
    co_await task(report);
    // Fills the line even when the task's last report fell short of the total.
    report(shown->total, shown->total);
    co_await platform::delay(kFullSheetPause);
  } catch (...) {
    failure = std::current_exception();
  }
  closeProgressSheet(*shown);
  co_await std::move(sheet);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace orvane::user_data
