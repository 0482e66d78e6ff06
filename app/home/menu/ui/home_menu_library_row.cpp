/*
 * Shows how many plans, markers and tracks the user has and keeps the numbers current. The
 * constructor first draws whatever the process-wide cache holds, then a single-shot timer leads to
 * load(), which reads the store in a coroutine and passes the result to the cache, to counts_ and
 * to the tiles. Changes of the three kinds restart that same timer, so a burst ends in one read.
 */
#include "home/menu/ui/home_menu_library_row.h"

#include <QFontMetricsF>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPointer>
#include <cmath>
#include <exception>

#include "common/l10n/view_message.h"
#include "home/menu/ui/home_menu_tiles.h"
#include "home/tour/feature_anchor.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using user_data::OrvaneUserDataKind;

// The height of a line of `text` at `size` x the body size and `weight`,
// wrapped to at most two lines in `width`.
int measureLineHeight(const QWidget* context, const QString& text, int weight, double size, int width) {
  const QFontMetricsF metrics(platform::ui::Theme::of(context).font(size, weight));
  const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(width, 1), 1000), Qt::TextWordWrap, text);
  // The cap is two lines: if a line is 15 high, text wrapping to three lines counts as 30.
  // Rounding up keeps a fractional height from clipping the text.
  return static_cast<int>(std::ceil(std::min(box.height(), 2 * metrics.height())));
}

}  // namespace

std::optional<LibraryCounts>& libraryCountsCache() {
  static std::optional<LibraryCounts> cache;
  return cache;
}

HomeMenuLibraryRow::HomeMenuLibraryRow(user_data::UserDataSyncService& sync, LibraryRowActions actions,
                                       QWidget* parent)
    : QWidget(parent), sync_(sync), counts_(libraryCountsCache()) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The order here fixes the indexes that showCounts() relies on: 0 plans, 1 markers, 2 tracks.
  const struct {
    const char* icon;
    const char* label;
    const char* anchor;
    std::function<void()> action;
  } tiles[] = {{"event_note_outlined", "user_data_plans_menu", "library.plans", std::move(actions.openPlans)},
               {"place_outlined", "text_markers", "library.markers", std::move(actions.openMarkers)},
               {"timeline_rounded", "user_data_tracks_menu", "library.tracks", std::move(actions.openTracks)}};
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i] = new HomeMenuStatTile(tiles[i].icon, std::nullopt, common::viewMessage(parent, tiles[i].label),
                                     tiles[i].action, this);
    new FeatureAnchor(tiles_[i]->tapArea(), tiles[i].anchor, tiles[i].action);
    row->addWidget(tiles_[i], 1);
  }
  // One height for the three: the fixed parts, the value line and the plans label.
  const int labelWidth = std::max(40, parent != nullptr ? parent->width() / 3 - 20 : 80);
  // The wrap width is estimated once: a parent 360 wide gives 360 / 3 - 20 = 100, one under 180
  // gives 40, and none gives 80. Sizes and weights repeat those of the labels in HomeMenuStatTile
  // and must change with them.
  setFixedHeight(HomeMenuStatTile::fixedHeight() + measureLineHeight(this, "0", 700, 1.35, labelWidth) +
                 measureLineHeight(this, common::viewMessage(parent, "user_data_plans_menu"), 400, 0.8, labelWidth));
  showCounts(counts_);

  timer_.setSingleShot(true);
  timer_.setInterval(kLoadDelay);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { load(); });
  timer_.start();
  // changeListener_ is declared last and so destroyed first, before the timer_ its callback uses.
  changeListener_ = sync_.changes().addListener([this] {
    const auto& changes = sync_.changes();
    if (changes.hasChangesOfKind(OrvaneUserDataKind::plan) || changes.hasChangesOfKind(OrvaneUserDataKind::marker) ||
        changes.hasChangesOfKind(OrvaneUserDataKind::track)) {
      timer_.start();  // restarts a pending load
    }
  });
}

void HomeMenuLibraryRow::showCounts(const std::optional<LibraryCounts>& counts) {
  tiles_[0]->setCount(counts ? std::optional(counts->plans) : std::nullopt);
  tiles_[1]->setCount(counts ? std::optional(counts->markers) : std::nullopt);
  tiles_[2]->setCount(counts ? std::optional(counts->tracks) : std::nullopt);
}

void HomeMenuLibraryRow::load() {
  // Counted at the start, so failed loads are included.
  ++loads_;
  // The lambda captures nothing, because captures would die with the temporary lambda while the
  // coroutine is suspended; parameters live in its frame.
  platform::runDetached([](QPointer<HomeMenuLibraryRow> row, user_data::UserDataSyncService& sync) -> QCoro::Task<> {
    try {
      user_data::UserDataStore* store = co_await sync.getUserDataStore();
      const user_data::UserDataCounts read = user_data::readUserDataCounts(*store);
      const LibraryCounts counts{.plans = read.planChildCount, .markers = read.markerCount, .tracks = read.trackCount};
      // Stored before the null check, so a row deleted during the wait still leaves its counts for
      // the next one.
      libraryCountsCache() = counts;
      if (row == nullptr) co_return;
      row->counts_ = counts;
      row->showCounts(counts);
    } catch (const std::exception& error) {
      // The previous counts stay; the next change tries again.
      platform::logLine(std::string("[home menu] the library counts could not be read: ") + error.what());
    }
  }(this, sync_));
}

}  // namespace orvane::home
