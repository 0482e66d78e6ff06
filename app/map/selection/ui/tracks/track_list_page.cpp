/*
 * Shows the stored tracks as a scrolling column of rows under a title and an add button. The
 * constructor builds the frame; the first showEvent sets the title, subscribes to the track index
 * and loads it if needed. After that, index notifications, selection toggles and row refreshes
 * lead to rebuild, which throws the column's contents away and fills it again from the index and
 * the selected ids.
 */
#include "map/selection/ui/tracks/track_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/tracks/track_list_row.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/track_index.h"
#include "user_data/tracks/add_track_button.h"

namespace orvane::map {

TrackListPage::TrackListPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("trackListPage"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, theme.colors().background);
  setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(8);
  title_ = new QLabel(this);
  title_->setFont(theme.font(1.3, 600));
  title_->setContentsMargins(16, 0, 16, 0);
  title_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().text.name(QColor::HexArgb)));
  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 8, 0);
  header->addWidget(title_, 1);
  addButton_ = new user_data::AddTrackButton(this, this);
  header->addWidget(addButton_);
  column->addLayout(header);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* host = new QWidget(scroll);
  list_ = new QVBoxLayout(host);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  scroll->setWidget(host);
  column->addWidget(scroll, 1);
}

void TrackListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The texts come from the messages above the page, which it meets once placed.
  if (shown_) return;
  shown_ = true;
  title_->setText(selectionText(this, "user_data_tracks_menu"));
  user_data::TrackIndex& index = user_data::trackIndex();
  // Subscribed before the load starts, so a change announced while it runs is not missed.
  listener_ = index.addListener([this] { rebuild(); });
  if (index.loaded()) {
    rebuild();
    return;
  }
  // The page can be deleted during the load, so the coroutine holds a QPointer and no captured
  // this. After a failed read, which is logged, rebuild still runs and shows what the index holds,
  // if only the empty state.
  platform::runDetached([](QPointer<TrackListPage> page) -> QCoro::Task<> {
    try {
      auto loading = user_data::trackIndex().load();
      co_await std::move(loading);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[tracks] the tracks could not be read: ") + error.what());
    }
    if (page) page->rebuild();
  }(QPointer(this)));
}

void TrackListPage::toggleSelection(const std::string& id) {
  // erase returns the number of ids removed: 0 means the id was not selected, so it is added.
  if (!selected_.erase(id)) selected_.insert(id);
  rebuild();
}

void TrackListPage::rebuild() {
  // takeAt hands over the layout item, hence the delete; stretches and spacings have no widget.
  // Widgets go through deleteLater because rebuild can be running inside a signal or callback of
  // the very row it removes.
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // Cleared along with the widgets, or rows() and emptyTitle() would hand out pointers to deleted
  // ones.
  rows_.clear();
  emptyTitle_ = nullptr;
  QWidget* host = list_->parentWidget();
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const std::vector<user_data::Track>& tracks = user_data::trackIndex().tracks();
  // A selected track that is gone is no longer selected.
  std::erase_if(selected_, [&](const std::string& id) {
    return std::none_of(tracks.begin(), tracks.end(), [&](const user_data::Track& t) { return t.id == id; });
  });
  if (tracks.empty()) {
    list_->addStretch(1);
    auto* icon = new QLabel(host);
    icon->setPixmap(platform::ui::materialIconPixmap("timeline", theme.colors().dimText, 48, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    list_->addWidget(icon);
    list_->addSpacing(16);
    emptyTitle_ = new QLabel(selectionText(this, "trk_empty_title"), host);
    emptyTitle_->setFont(theme.font(1.15, 600));
    emptyTitle_->setAlignment(Qt::AlignCenter);
    emptyTitle_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().text.name(QColor::HexArgb)));
    list_->addWidget(emptyTitle_);
    list_->addSpacing(8);
    auto* body = new QLabel(selectionText(this, "trk_empty_body_import"), host);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    body->setContentsMargins(40, 0, 40, 0);
    body->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
    list_->addWidget(body);
    list_->addStretch(2);
    return;
  }
  // Read after the pruning above, so selection mode also ends when the last selected track is
  // gone.
  const bool selecting = !selected_.empty();
  for (const user_data::Track& track : tracks) {
    // The toggle callback holds its own copy of the id, since the index's tracks may change while
    // the row lives.
    const std::string id = track.id;
    TrackListRow::Inputs inputs{.track = track,
                                .compact = false,
                                .selectionMode = selecting,
                                .selected = selected_.contains(id),
                                .onToggleSelection = [this, id] { toggleSelection(id); },
                                .onRefresh = [this] { rebuild(); }};
    auto* row = new TrackListRow(std::move(inputs), host);
    list_->addWidget(row);
    rows_.push_back(row);
  }
  // Takes up the spare height, so a few rows stay at the top.
  list_->addStretch(1);
}

}  // namespace orvane::map
