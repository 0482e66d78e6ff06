/*
 * Turns CSV text into a stored rocket track along three routes: text handed in whole, the
 * platform's file picker, and a paste sheet. The first has no launch yet, so it parses the text,
 * loads the launch list and lets the user pick. The other two start with a launch and meet in
 * finishRocketTrackImport. Sheets hand back the user's choice as the JSON value they are popped
 * with, and a value of another type than expected ends the flow. The flows are coroutines that
 * hold their view in a QPointer and test it after a wait, because the widget can be destroyed
 * meanwhile.
 */
#include "aerospace/rockets/ui/track_import_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "aerospace/rockets/core/launch_name_localisation.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/ui/launch_labels.h"
#include "aerospace/rockets/ui/launch_list_actions.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/result_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// QPushButton works out its size from its own text and icon, which stay empty here because the
// content sits in child labels. Both hints therefore come from the layout. They dereference it
// unchecked, so a layout must be installed before anything asks for a size; importEntry does this
// right after creating the button.
class EntryButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override { return layout()->sizeHint(); }
  QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

// One entry of the import sheet: icon, title and an optional subtitle; a tap
// closes the sheet with `choice`.
QPushButton* importEntry(QWidget* parent, const char* icon, const QString& title, const QString& subtitle,
                         const std::string& name, nlohmann::json choice) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(parent).colors();
  auto* button = new EntryButton(parent);
  button->setObjectName(QString::fromStdString("trackImport_" + name));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;padding:0;}"));
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(20, 12, 20, 12);
  row->setSpacing(14);
  row->addWidget(common::iconLabel(icon, 24, colours.accent, button), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(common::themedLabel(title, button, 1.0, 600));
  if (!subtitle.isEmpty()) texts->addWidget(common::themedLabel(subtitle, button, 0.85, 400, colours.dimText));
  row->addLayout(texts, 1);
  // The button is also the connection's context object, so the captured pointer is valid whenever
  // the handler runs. The navigator is looked up at the click and not here, since the sheet's
  // content has no parent yet while it is being built.
  QObject::connect(button, &QPushButton::clicked, button, [button, choice = std::move(choice)] {
    if (auto* navigator = platform::ui::Navigator::of(button)) navigator->pop(choice);
  });
  return button;
}

// The launch picker: one row per launch, in list order; closes with the
// launch's index, null when dismissed.
QWidget* buildLaunchPicker(QWidget* context, const std::vector<RocketLaunch>& launches) {
  auto* sheet = new QWidget;
  sheet->setObjectName("rocketLaunchPicker");
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 16, 0, 16);
  column->setSpacing(0);
  const std::string locale = launchLocaleOf(context);
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const RocketLaunch& launch = launches[i];
    const std::string location = launch.padLocationName.value_or("");
    const std::string title = localizeLaunchTitle(locale, launch.name, location);
    // Without a pad location the title is localised with an empty location and the vehicle name
    // takes the second line.
    const std::string subtitle = launch.padLocationName ? localizeLaunchCentre(locale, location) : launch.vehicleName;
    // The row's position is the result, so it has meaning only against the same vector in the same
    // order. All rows share the object name "trackImport_launch".
    column->addWidget(importEntry(sheet, "rocket_launch", QString::fromStdString(title),
                                  QString::fromStdString(subtitle), "launch", static_cast<int>(i)));
  }
  return sheet;
}

// The stage label of an imported role.
QString stageLabel(const QWidget* context, RocketCsvStage role) {
  // Every role other than booster gets the stage 2 label.
  return common::viewMessage(context, role == RocketCsvStage::booster ? "rocket_stage1_label" : "rocket_stage2_label");
}

}  // namespace

QCoro::Task<> importRocketTrajectoryFile(QWidget* context, std::string text) {
  QPointer<QWidget> view(context);
  // Parsing comes before the launch list is loaded, so unreadable text is reported without a fetch
  // and without asking for a launch.
  const std::optional<TrackRows> track = parseTrajectoryCsv(text);
  if (!track) {
    if (view) common::showSnackMessage(view, common::viewMessage(view, "efi_csv_invalid_flightclub"));
    co_return;
  }
  UpcomingLaunchList list;
  try {
    // Passing false accepts a cached list up to three hours old.
    list = co_await fetchUpcomingLaunches(false);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Rocket trajectory import: no launch list: ") + error.what());
    co_return;
  }
  if (!view || list.launches.empty()) co_return;
  common::AppModalSheetOptions options;
  options.routeName = "aerospace.rocket_launch_picker";
  options.scrollControlled = true;
  options.shape = platform::ui::CornerRadii::top(20);
  // The picker's rows and the lookup below both use this vector, so the index that comes back
  // names the row that was tapped.
  const std::vector<RocketLaunch> launches = list.launches;
  const nlohmann::json picked = co_await common::showAppModalSheet(
      [view, launches]() -> QWidget* { return buildLaunchPicker(view, launches); }, view, std::move(options));
  // Dismissing the picker gives null, which is not an integer and ends the import before anything
  // is stored.
  if (!view || !picked.is_number_integer()) co_return;
  const int index = picked.get<int>();
  // With 3 launches, 0 to 2 pass; tapping the second row gives 1.
  if (index < 0 || index >= static_cast<int>(launches.size())) co_return;
  const RocketLaunch launch = launches[static_cast<std::size_t>(index)];
  // The store returns the stage role it filed the track under, and the message below names it.
  // Saving comes before the next view check, so a view lost by then costs the message and the
  // visibility step but not the track.
  const RocketCsvStage role = RocketTrajectoryStore::instance().saveRocketTrack(launch.id, *track);
  if (!view) co_return;
  common::showSnackMessage(
      view, common::viewMessage(view, "efi_trajectory_points_imported",
                                {{"count", static_cast<std::int64_t>(track->size())},
                                 {"name", launch.name + " · " + stageLabel(view, role).toStdString()}}));
  co_await openLaunchVisibility(view, launch);
}

QCoro::Task<> showTrackImportSheet(QWidget* context, RocketLaunch launch) {
  QPointer<QWidget> view(context);
  if (!view) co_return;
  common::AppModalSheetOptions options;
  options.routeName = "aerospace.rocket_track_import_sheet";
  const nlohmann::json choice = co_await common::showAppModalSheet(
      [view]() -> QWidget* {
        auto* content = new QWidget;
        content->setObjectName("rocketTrackImportSheet");
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 28, 0, 16);
        column->setSpacing(0);
        column->addWidget(importEntry(content, "upload_file", common::viewMessage(view, "rocket_import_choose_file"), {},
                                      "file", "file"));
        column->addWidget(importEntry(content, "content_paste", common::viewMessage(view, "rocket_import_paste"),
                                      common::viewMessage(view, "rocket_import_paste_sub"), "paste", "paste"));
        return common::wrapWithCornerCloseButton(content);
      },
      context, std::move(options));
  // A dismissed sheet yields no string, so neither import starts.
  if (!view || !choice.is_string()) co_return;
  // These strings must match the choices given to the two entries above. A choice can equal only
  // one of them, so `launch` is moved from at most once.
  if (choice == "file") co_await pickRocketTrajectoryFile(view, std::move(launch));
  if (choice == "paste") co_await pasteRocketTrajectory(view, std::move(launch));
}

QWidget* buildTrajectoryPasteSheet(QWidget* context, QPlainTextEdit* field) {
  auto* sheet = new QWidget;
  sheet->setObjectName("rocketTrajectoryPasteSheet");
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(20, 20, 20, 16);
  column->setSpacing(12);
  column->addWidget(common::themedLabel(common::viewMessage(context, "rocket_import_paste"), sheet, 1.15, 700));
  // Reparenting gives the field to the sheet, which deletes it when it is itself deleted. A caller
  // that needs the text after closing must keep its own copy, as pasteRocketTrajectory does.
  field->setParent(sheet);
  field->setObjectName("rocketTrajectoryPasteField");
  field->setPlaceholderText(QStringLiteral("stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm,…"));
  // Between 4 and 8 lines of text.
  const int line = field->fontMetrics().lineSpacing();
  // With a line spacing of 16 pixels the height runs from 4 * 16 + 12 = 76 to 8 * 16 + 12 = 140.
  field->setMinimumHeight(4 * line + 12);
  field->setMaximumHeight(8 * line + 12);
  column->addWidget(field);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), sheet);
  cancel->setObjectName("rocketTrajectoryPasteCancel");
  cancel->setFlat(true);
  auto* import = common::accentButton(common::viewMessage(context, "text_import"), sheet);
  import->setObjectName("rocketTrajectoryPasteImport");
  actions->addWidget(cancel);
  actions->addWidget(import);
  column->addLayout(actions);
  QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] {
    if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop(false);
  });
  QObject::connect(import, &QPushButton::clicked, sheet, [sheet] {
    if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop(true);
  });
  return sheet;
}

QCoro::Task<> pasteRocketTrajectory(QWidget* context, RocketLaunch launch) {
  QPointer<QWidget> view(context);
  // An absent clipboard object gives an empty field instead of a null dereference.
  const QString clipboard = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
  // The field outlives the sheet's content until its text is read.
  QPointer<QPlainTextEdit> field = new QPlainTextEdit(clipboard);
  // Starts as the clipboard text because the connection below is made after the field was filled,
  // so that first text raises no signal here. Import without any edit thus still parses what was
  // pasted.
  auto text = std::make_shared<QString>(clipboard);
  // Copying the text at each change means the result can be read after the sheet has taken the
  // field down with it.
  QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, text] { *text = field->toPlainText(); });
  const nlohmann::json result =
      co_await common::showAdaptiveSheet(context, [view, field]() -> QWidget* { return buildTrajectoryPasteSheet(view, field); });
  // Only Import pops true; the false from Cancel and a null result both stop here.
  if (!view || result != true) co_return;
  // Text that does not parse goes on as an empty optional, so the failure message is given in one
  // place for both routes.
  co_await finishRocketTrackImport(view, std::move(launch), parseTrajectoryCsv(text->toStdString()));
}

QCoro::Task<> pickRocketTrajectoryFile(QWidget* context, RocketLaunch launch) {
  QPointer<QWidget> view(context);
  nlohmann::json picked;
  try {
    // The reply is taken as the CSV text itself, not as a path to it.
    picked = co_await platform::MethodChannel(kFileImportChannel).invokeMethod(kPickCsvMethod);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Rocket trajectory: the file picker failed: ") + error.what());
    if (view) common::showSnackMessage(view, common::viewMessage(view, "rocket_import_picker_failed"));
    co_return;
  }
  // A reply that is no string, such as null, ends the import without a message, unlike a thrown
  // error.
  if (!view || !picked.is_string()) co_return;
  co_await finishRocketTrackImport(view, std::move(launch), parseTrajectoryCsv(picked.get<std::string>()));
}

// The shared end of the paste and file routes. It stores the track even when the view is already
// gone, since the view is needed only for the messages.
QCoro::Task<> finishRocketTrackImport(QWidget* context, RocketLaunch launch, std::optional<TrackRows> track) {
  QPointer<QWidget> view(context);
  if (!track) {
    if (view) common::showSnackMessage(view, common::viewMessage(view, "rocket_import_failed"));
    co_return;
  }
  const RocketCsvStage role = RocketTrajectoryStore::instance().saveRocketTrack(launch.id, *track);
  if (!view) co_return;
  const common::MessageArguments count{{"n", std::to_string(track->size())}};
  // Both messages take the same `n`; a track of 250 rows passes "250", and the role only selects
  // the wording.
  common::showSnackMessage(
      view, common::viewMessage(view, role == RocketCsvStage::booster ? "rocket_import_ok_booster" : "rocket_import_ok", count));
}

}  // namespace orvane::aerospace
