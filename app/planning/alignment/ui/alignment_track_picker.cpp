#include "planning/alignment/ui/alignment_track_picker.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "planning/alignment/ui/picker_list.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_index.h"

namespace orvane::planning {
namespace {

QString kindIcon(user_data::TrackKind kind) {
  switch (kind) {
    case user_data::TrackKind::flight: return QStringLiteral("flight");
    case user_data::TrackKind::rocket: return QStringLiteral("rocket_launch");
    case user_data::TrackKind::trail: return QStringLiteral("route");
  }
  return QStringLiteral("flight");
}

}  // namespace

std::vector<user_data::Track> alignmentTrackChoices(const std::vector<user_data::Track>& tracks) {
  std::vector<user_data::Track> choices;
  for (const user_data::Track& track : tracks) {
    if (track.kind != user_data::TrackKind::trail) choices.push_back(track);
  }
  return choices;
}

AlignmentTrackPicker::AlignmentTrackPicker(const QWidget* messagesFrom, std::optional<std::string> currentId,
                                           QWidget* parent)
    : QWidget(parent), messagesFrom_(messagesFrom), currentId_(std::move(currentId)) {
  setObjectName(QStringLiteral("alignmentTrackPicker"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 20, 8, 12);
  column->setSpacing(8);
  auto* title = new QLabel(common::viewMessage(messagesFrom_, "align_choose_track"), this);
  title->setFont(theme.font(1.2, 600));
  title->setContentsMargins(16, 0, 16, 0);
  title->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().text.name(QColor::HexArgb)));
  column->addWidget(title);
  list_ = addPickerList(this, column);
  QWidget* host = list_->parentWidget();

  user_data::TrackIndex& index = user_data::trackIndex();
  if (index.loaded()) {
    showTracks();
    return;
  }
  auto* loading = new QLabel(QStringLiteral("…"), host);
  loading->setAlignment(Qt::AlignCenter);
  loading->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
  list_->addWidget(loading);
  note_ = loading;
  platform::runDetached([](QPointer<AlignmentTrackPicker> picker) -> QCoro::Task<> {
    try {
      QCoro::Task<> loadingTracks = user_data::trackIndex().load();
      co_await loadingTracks;
    } catch (const std::exception& error) {
      platform::logLine(std::string("[align] the tracks could not be read: ") + error.what());
    }
    if (picker) picker->showTracks();
  }(QPointer(this)));
}

QString AlignmentTrackPicker::noteText() const {
  const auto* label = qobject_cast<const QLabel*>(note_);
  return label != nullptr ? label->text() : QString();
}

void AlignmentTrackPicker::showTracks() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  note_ = nullptr;
  rows_.clear();
  QWidget* host = list_->parentWidget();
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const std::vector<user_data::Track> choices = alignmentTrackChoices(user_data::trackIndex().tracks());
  if (choices.empty()) {
    auto* none = new QLabel(common::viewMessage(messagesFrom_, "align_track_none"), host);
    none->setWordWrap(true);
    none->setAlignment(Qt::AlignCenter);
    none->setContentsMargins(24, 24, 24, 24);
    none->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
    list_->addWidget(none);
    list_->addStretch(1);
    note_ = none;
    return;
  }
  for (const user_data::Track& track : choices) {
    const bool usable = !user_data::trackLacksTimePlacement(track);
    const bool selected = currentId_ && *currentId_ == track.id;
    AlignmentPickRow::Content content;
    content.icon = kindIcon(track.kind);
    content.iconColour = usable ? colors.accent : colors.dimText;
    content.title = QString::fromStdString(track.title);
    if (!usable) content.titleColour = colors.dimText;
    content.subtitle = usable ? QString::fromStdString(track.subtitle.value_or(""))
                              : common::viewMessage(messagesFrom_, "align_track_needs_time");
    if (selected) {
      content.trailing = [accent = colors.accent](QPainter& painter, const QRectF& box) {
        platform::ui::paintMaterialIcon(painter, QRectF(box.right() - 20, box.center().y() - 10, 20, 20), "check",
                                        accent, 20);
        return 20.0;
      };
    }
    auto* row = new AlignmentPickRow(std::move(content), host);
    row->setEnabled(usable);
    if (!usable) row->setCursor(Qt::ArrowCursor);
    connect(row, &QAbstractButton::clicked, this, [this, id = track.id] {
      platform::ui::Route* route = platform::ui::Route::of(this);
      if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, id);
    });
    list_->addWidget(row);
    rows_.push_back(row);
  }
  list_->addStretch(1);
}

QCoro::Task<std::optional<user_data::Track>> chooseAlignmentTrack(const QWidget* context,
                                                                  std::optional<std::string> currentId) {
  const QPointer<const QWidget> view(context);
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  const int height = context != nullptr ? static_cast<int>(context->window()->height() * 0.6) : 0;
  options.minHeight = height;
  options.maxHeight = height;
  common::SheetBuilder builder = [context, currentId] { return new AlignmentTrackPicker(context, currentId); };
  QCoro::Task<nlohmann::json> showing = common::showAppModalSheet(std::move(builder), context, std::move(options));
  const nlohmann::json answer = co_await showing;
  if (view == nullptr || !answer.is_string()) co_return std::nullopt;
  co_return user_data::trackIndex().findTrack(answer.get<std::string>());
}

}  // namespace orvane::planning
