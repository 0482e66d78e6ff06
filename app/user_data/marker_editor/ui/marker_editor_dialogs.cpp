/*
 * Describes the marker editor's dialogs as plain data and shows them. The build functions for the
 * single dialogs only fill in an EditorDialog; buildEditorDialogView() turns such a value into
 * widgets, and showEditorDialog() pushes these as a route and waits. A clicked button closes the
 * route with its action's JSON result, which travels back as the answer of the awaited call. What
 * an answer means is therefore settled by the action list of each dialog, and callers must compare
 * with those values.
 */
#include "user_data/marker_editor/ui/marker_editor_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/view_message.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

QString text(const QWidget* context, std::string_view key) { return common::viewMessage(context, key); }

// The colour goes in as #rrggbb, so an alpha value in it would be lost. Wrapping lets long
// translations grow downwards instead of widening the dialog.
QLabel* coloured(const QString& content, const QColor& colour, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(content, parent);
  label->setWordWrap(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
  return label;
}

}  // namespace

// The view is returned without a parent, so the caller has to take ownership; showEditorDialog()
// hands it to the route. The context serves only to look up the theme.
QWidget* buildEditorDialogView(const EditorDialog& dialog, const QWidget* context) {
  const Theme& theme = Theme::of(context);
  auto* view = new QWidget;
  view->setObjectName(QString::fromStdString(dialog.name));
  view->setMinimumWidth(340);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  // A plain title gets no style sheet and so keeps the default colour. Its font is then set
  // separately below, to the same size and weight as the coloured one.
  QLabel* title = dialog.plainTitle ? new QLabel(dialog.title, view)
                                    : coloured(dialog.title, theme.colors().text, theme.font(1.2, 700), view);
  title->setObjectName("dialogTitle");
  title->setWordWrap(true);
  if (dialog.plainTitle) title->setFont(theme.font(1.2, 700));
  column->addWidget(title);
  if (dialog.text) {
    QLabel* body = coloured(*dialog.text, theme.colors().dimText, theme.font(), view);
    body->setObjectName("dialogBody");
    column->addWidget(body);
  }
  if (!dialog.checklist.empty()) {
    auto* list = new QWidget(view);
    list->setObjectName("publishChecklist");
    // The limit makes long hints wrap instead of stretching the dialog.
    list->setMaximumWidth(420);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    for (const EditorChecklistItem& item : dialog.checklist) {
      auto* row = new QHBoxLayout();
      auto* icon = new QLabel(list);
      // The pixmap is asked for at the screen's pixel ratio to stay sharp on dense displays.
      icon->setPixmap(platform::ui::materialIconPixmap("cancel", theme.colors().statusBad, 20, view->devicePixelRatioF()));
      icon->setAlignment(Qt::AlignTop);
      row->addWidget(icon);
      row->addSpacing(10);
      auto* texts = new QVBoxLayout();
      texts->setSpacing(3);
      texts->addWidget(coloured(item.title, theme.colors().text, theme.font(1.0, 600), list));
      // Only the size is replaced; family and weight stay those of the theme.
      QFont hintFont = theme.font();
      hintFont.setPixelSize(13);
      texts->addWidget(coloured(item.hint, theme.colors().dimText, hintFont, list));
      row->addLayout(texts, 1);
      rows->addLayout(row);
    }
    column->addWidget(list);
  }
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  for (std::size_t index = 0; index < dialog.actions.size(); ++index) {
    const EditorDialogAction& action = dialog.actions[index];
    auto* button = new QPushButton(action.label, view);
    // Buttons are named by their place in the list: in the save dialog action_0 is Cancel,
    // action_1 Discard and action_2 Save. Reordering the actions changes these names.
    button->setObjectName(QStringLiteral("action_%1").arg(index));
    button->setFlat(!action.filled);
    button->setDefault(action.filled);
    if (action.filled) {
      button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 8px; padding: 6px 14px; }")
                                .arg(theme.colors().accent.name(), theme.colors().accentInk.name()));
    }
    // Copied because the dialog is only borrowed for this call, while the click comes long after
    // it has returned.
    const nlohmann::json result = action.result;
    QObject::connect(button, &QPushButton::clicked, view, [view, result] {
      // The route is looked up at the click, since the view is not yet in one while it is being
      // built.
      if (platform::ui::Route* route = platform::ui::Route::of(view)) route->close(result);
    });
    actions->addWidget(button);
  }
  column->addLayout(actions);
  return view;
}

// The dialog is taken by value: a coroutine keeps its parameters across the wait, whereas a
// reference could outlive the caller's object.
QCoro::Task<nlohmann::json> showEditorDialog(QWidget* page, EditorDialog dialog, bool dismissible) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(page);
  // Without a navigator nothing is built or shown, and the answer is null, the same as a Cancel
  // that closes with null.
  if (navigator == nullptr) co_return nlohmann::json();
  platform::ui::Route* pageRoute = platform::ui::Route::of(page);
  QWidget* view = buildEditorDialogView(dialog, page);
  platform::ui::DialogRoute::Options options;
  options.dismissible = dismissible;
  auto route = std::make_unique<platform::ui::DialogRoute>(view, platform::ui::RouteSettings{.name = dialog.name},
                                                           options);
  // The observer may be called after the dialog's widget is gone; the guarded pointer is null
  // then.
  QPointer<QWidget> shown(view);
  // The dialog belongs to the page: when the page's route leaves, so does it.
  platform::ListenerHandle watch;
  if (pageRoute != nullptr) {
    watch = navigator->addObserver([pageRoute, shown](const platform::ui::NavigationEvent& event) {
      // The page's route is only compared by address here and never followed, so this holds even
      // while that route is being taken down.
      if (event.route != pageRoute || !shown) return;
      // A push of the page's route does not mean it leaves; the other kinds of event for it close
      // the dialog.
      if (event.kind == platform::ui::NavigationEvent::Kind::push) return;
      if (platform::ui::Route* dialogRoute = platform::ui::Route::of(shown)) dialogRoute->close(nullptr);
    });
  }
  // The observer's handle is a local of this coroutine, so it stays in place for the whole wait
  // and goes once the answer is there.
  const nlohmann::json answer = co_await navigator->push(std::move(route));
  co_return answer;
}

// Null and false mean different things here: null keeps the user in the editor, false discards. A
// caller testing only for "not true" would throw changes away on Cancel.
EditorDialog buildSaveChangesDialog(const QWidget* context) {
  return {.name = "MarkerSaveChangesDialog",
          .title = text(context, "hmsel_save_move_title"),
          .text = text(context, "hmsel_save_move_body"),
          .actions = {{text(context, "action_cancel"), nullptr, false},
                      {text(context, "action_discard"), false, false},
                      {text(context, "action_save"), true, true}}};
}

EditorDialog buildDeleteMarkerDialog(const QWidget* context, const MarkerRecord& record, bool canDeactivate) {
  EditorDialog dialog{.name = "MarkerDeleteDialog"};
  dialog.title = text(context, canDeactivate ? "hmsel_delete_or_deactivate_marker_q" : "hmsel_delete_marker_q");
  // Trimmed so that a title of spaces alone falls through to the text without a name, instead of
  // showing an empty one.
  const QString title = QString::fromStdString(record.title).trimmed();
  if (canDeactivate) {
    dialog.text = text(context, "hmsel_marker_delete_or_deactivate_info");
  } else if (!title.isEmpty()) {
    dialog.text = common::viewMessage(context, "hmsel_marker_named_will_delete", {{"title", title.toStdString()}});
  } else {
    dialog.text = text(context, "hmsel_marker_will_delete");
  }
  dialog.actions.push_back({text(context, "action_cancel"), nullptr, false});
  // Deactivate goes between Cancel and Delete, so Delete is action_2 with it and action_1 without
  // it.
  if (canDeactivate) dialog.actions.push_back({text(context, "action_deactivate"), "deactivate", false});
  dialog.actions.push_back({text(context, "action_delete"), "delete", true});
  return dialog;
}

// No body text is set, so the view goes straight from the title to the rows. The single action
// closes with null, which leaves nothing to decide on.
EditorDialog buildPublishChecklistDialog(const QWidget* context, std::vector<EditorChecklistItem> items) {
  return {.name = "MarkerPublishChecklistDialog",
          .title = text(context, "me_publish_check_title"),
          .checklist = std::move(items),
          .actions = {{text(context, "action_close"), nullptr, true}}};
}

// Cancel closes with false here, not with null as in the save dialog; only true means publish.
EditorDialog buildPublishConfirmationDialog(const QWidget* context, bool staffUser, bool hasFramings) {
  QString body = text(context, staffUser ? "me_publish_body_admin" : "me_publish_body_review");
  // The notice is added to the same text as a paragraph of its own, after a blank line.
  if (hasFramings) body += QStringLiteral("\n\n") + text(context, "pe_publish_private_data_notice");
  return {.name = "MarkerPublishDialog",
          .title = text(context, "me_publish_title"),
          .text = body,
          .actions = {{text(context, "action_cancel"), false, false}, {text(context, "me_action_publish"), true, true}}};
}

EditorDialog buildMarkerPublishResultDialog(const QWidget* context, bool published, bool offerNotifications) {
  // Title and text switch together: a pending result never reads "published".
  EditorDialog dialog{
      .name = "MarkerPublishResultDialog",
      .title = text(context, published ? "me_publish_success_title" : "me_publish_success_pending_title"),
      .text = text(context, published ? "me_snack_published" : "me_snack_publish_pending")};
  if (offerNotifications) {
    dialog.actions.push_back({text(context, "model_approval_enable_notifications"), "notify", false});
  }
  dialog.actions.push_back({text(context, "action_close"), nullptr, true});
  return dialog;
}

QCoro::Task<> showMarkerPublishResultDialog(QWidget* page, bool published,
                                            std::function<void()> onEnableNotifications) {
  // Decides both whether the button is offered and whether its answer is acted on, so an empty
  // function is never called.
  const bool offer = static_cast<bool>(onEnableNotifications);
  const nlohmann::json answer =
      co_await showEditorDialog(page, buildMarkerPublishResultDialog(page, published, offer), false);
  // Runs after the dialog has closed. Close answers null, which is simply unequal to the string.
  if (offer && answer == "notify") onEnableNotifications();
}

// As in the publish question, Cancel answers false and only true stands for removing.
EditorDialog buildRemovePhotoDialog(const QWidget* context) {
  return {.name = "MarkerRemovePhotoDialog",
          .title = text(context, "me_photo_remove_title"),
          .actions = {{text(context, "action_cancel"), false, false}, {text(context, "text_remove"), true, true}}};
}

}  // namespace orvane::user_data
