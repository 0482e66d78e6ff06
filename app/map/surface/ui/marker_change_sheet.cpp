/*
 * Asks whether a dragged marker keeps its new place and carries out the answer. The sheet itself
 * just closes with true or false; confirmMarkerChange shows it, waits for that value and then runs
 * either the save path or the restore path with the functions handed over in MarkerChange. Both
 * paths close the callout and end by clearing the home selection. The work is a coroutine, so the
 * widget it was asked over may be destroyed between its steps.
 */
#include "map/surface/ui/marker_change_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/regions/ui/action_text_button.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/ports.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kPadding = 24;
constexpr int kWidth = 360;

void clearHomeSelection() {
  // A clear function installed in the port takes precedence; the plain map selection is cleared
  // just when none is set.
  if (const auto& clear = homeMapSurfacePort.get().clearHomeSelections) {
    clear();
  } else {
    clearMapSelection();
  }
}

// The callout is taken by reference, so it has to outlive the wait; confirmMarkerChange keeps it
// in its own coroutine frame and awaits the call. A callout without both functions, or one that is
// already closed, is left alone.
QCoro::Task<> closeCallout(const MarkerChangeCallout& callout) {
  if (callout.isOpen && callout.close && callout.isOpen()) co_await callout.close();
}

}  // namespace

MarkerChangeSheet::MarkerChangeSheet(QString title, QString text, QString discard, QString save, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("markerChangeSheet"));
  setFixedWidth(kWidth);
  const auto& theme = Theme::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, 16);
  layout->setSpacing(12);
  title_ = new QLabel(std::move(title));
  title_->setWordWrap(true);
  title_->setFont(theme.font(1.2, 600));
  layout->addWidget(title_);
  text_ = new QLabel(std::move(text));
  text_->setWordWrap(true);
  text_->setFont(theme.font(1.0));
  layout->addWidget(text_);
  layout->addSpacing(8);
  // The value passed here is the dialog's answer, which confirmMarkerChange reads as a boolean.
  discard_ = new ActionTextButton(std::move(discard), ActionTextButton::Kind::text,
                                  [this] { common::closeSheetOrPop(this, false); });
  save_ = new ActionTextButton(std::move(save), ActionTextButton::Kind::filled,
                               [this] { common::closeSheetOrPop(this, true); });
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  actions->addWidget(discard_);
  actions->addWidget(save_);
  layout->addLayout(actions);
  for (QLabel* label : {title_, text_}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme.colors().text);
    label->setPalette(palette);
  }
  Theme::repaintOnChange(this);
}

QString MarkerChangeSheet::title() const { return title_->text(); }
QString MarkerChangeSheet::text() const { return text_->text(); }

void MarkerChangeSheet::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  common::paintBorderedBox(painter, rect(), colors.surface, colors.border, 20);
}

QCoro::Task<> confirmMarkerChange(QPointer<const QWidget> context, MarkerChange change) {
  bool save = false;
  if (context) {
    // The texts are looked up while the context is known to exist and copied into the builder,
    // which therefore does not need the context when it runs.
    const QString title = common::viewMessage(context, "hmsel_save_move_title");
    const QString text = common::viewMessage(context, "hmsel_save_move_body");
    const QString discard = common::viewMessage(context, "action_discard");
    const QString saveLabel = common::viewMessage(context, "action_save");
    common::PageBuilder builder = [=] { return new MarkerChangeSheet(title, text, discard, saveLabel); };
    QCoro::Task<nlohmann::json> shown = common::showAdaptiveDialog(std::move(builder), context, true);
    const nlohmann::json answer = co_await std::move(shown);
    // An answer that is not a boolean, such as null from a sheet closed without a choice, counts
    // as a discard.
    save = answer.is_boolean() && answer.get<bool>();
  }
  if (save) {
    co_await closeCallout(change.callout);
    // The error text is carried out of the handler so that a failed save still reaches the
    // clearing of the selection at the end.
    std::string failure;
    try {
      if (change.save) co_await change.save();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (!failure.empty()) {
      platform::logLine("[home-map] marker move not saved: " + failure);
      // The context is tested again because it may have gone during the waits above; the failure
      // is then logged without a message on screen.
      if (context) {
        common::showSnackMessage(context, common::viewMessage(context, "hmsel_could_not_save_marker",
                                                              {{"error", failure}}));
      }
    }
  } else {
    // Each hook may be empty and is then skipped. The restoring steps run before the wait for the
    // callout, so they do not depend on how long closing takes.
    if (change.onDiscard) change.onDiscard();
    if (change.onRestore) change.onRestore(change.previous);
    if (change.restoreValue) change.restoreValue();
    co_await closeCallout(change.callout);
  }
  clearHomeSelection();
}

}  // namespace orvane::map
