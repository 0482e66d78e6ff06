/*
 * Lets the user pick a stored track in a modal sheet and hands the choice back by id. The
 * coroutine at the end opens the sheet with a picker widget in it, waits for the JSON answer and
 * looks the id up in the shared track index. The picker fills its list at once when that index is
 * loaded; otherwise it shows a spinner, starts the load and fills the list when the load ends.
 */
#include "planning/alignment/ui/alignment_track_picker.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/controls/loading_spinner.h"
#include "planning/alignment/ui/picker_list.h"
#include "planning/alignment/ui/track_picker_list.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/track_index.h"

namespace orvane::planning {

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
  column_ = addPickerList(this, column);

  // With a loaded index the rows exist before the constructor returns, so neither a spinner nor a
  // background load is needed.
  user_data::TrackIndex& index = user_data::trackIndex();
  if (index.loaded()) {
    showTracks();
    return;
  }
  progress_ = new common::LoadingSpinner(std::nullopt, 4, {}, column_->parentWidget());
  column_->addWidget(progress_, 0, Qt::AlignHCenter | Qt::AlignTop);
  // The picker is a parameter and not a capture: parameters are copied into the coroutine frame,
  // while the captures would die with this temporary lambda at the first suspension. The QPointer
  // turns null if the sheet is closed during the load.
  platform::runDetached([](QPointer<AlignmentTrackPicker> picker) -> QCoro::Task<> {
    try {
      QCoro::Task<> loadingTracks = user_data::trackIndex().load();
      co_await loadingTracks;
    } catch (const std::exception& error) {
      // A failed load is only logged; showTracks still runs, so the spinner goes away and the list
      // shows what the index holds.
      platform::logLine(std::string("[align] the tracks could not be read: ") + error.what());
    }
    if (picker) picker->showTracks();
  }(QPointer(this)));
}

QSize AlignmentTrackPicker::sizeHint() const {
  const QSize content = QWidget::sizeHint();
  return preferredHeight_ > 0 ? QSize(content.width(), preferredHeight_) : content;
}

const std::vector<TrackPickerRow*>& AlignmentTrackPicker::rows() const {
  // Static, so that the returned reference stays valid while there is no list.
  static const std::vector<TrackPickerRow*> none;
  return list_ != nullptr ? list_->rows() : none;
}

QString AlignmentTrackPicker::noteText() const { return list_ != nullptr ? list_->noteText() : QString(); }

void AlignmentTrackPicker::showTracks() {
  // There is no spinner to remove when the constructor came here directly with a loaded index.
  if (progress_ != nullptr) {
    column_->removeWidget(progress_);
    progress_->deleteLater();
    progress_ = nullptr;
  }
  list_ = new TrackPickerList(alignmentTrackChoices(user_data::trackIndex().tracks()), currentId_, messagesFrom_,
                              [this](const user_data::Track& track) {
                                platform::ui::Route* route = platform::ui::Route::of(this);
                                // The id goes out as the route's result, and chooseAlignmentTrack
                                // receives it as a JSON string.
                                if (route != nullptr && route->isActive()) {
                                  route->navigator()->removeRoute(*route, track.id);
                                }
                              },
                              column_->parentWidget());
  column_->addWidget(list_);
  column_->addStretch(1);
}

QCoro::Task<std::optional<user_data::Track>> chooseAlignmentTrack(const QWidget* context,
                                                                  std::optional<std::string> currentId) {
  // The calling view may be destroyed while the sheet is open; the guarded pointer lets the code
  // after the await notice that.
  const QPointer<const QWidget> view(context);
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  // A window 800 high gives 480. Without a context the height is 0, which makes sizeHint fall back
  // to the content's own size.
  const int height = context != nullptr ? static_cast<int>(context->window()->height() * 0.6) : 0;
  options.maxHeight = height;
  common::SheetBuilder builder = [context, currentId, height] {
    auto* picker = new AlignmentTrackPicker(context, currentId);
    picker->setPreferredHeight(height);
    return picker;
  };
  QCoro::Task<nlohmann::json> showing = common::showAppModalSheet(std::move(builder), context, std::move(options));
  const nlohmann::json answer = co_await showing;
  // An answer that is not a string means that no row was tapped.
  if (view == nullptr || !answer.is_string()) co_return std::nullopt;
  co_return user_data::trackIndex().findTrack(answer.get<std::string>());
}

}  // namespace orvane::planning
