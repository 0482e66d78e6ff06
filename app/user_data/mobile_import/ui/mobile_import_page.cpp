/*
 * Lets the user bring mobile data sets across as a small state machine: each action changes state_
 * and rebuild() draws the whole column anew from it. A run goes from folder to data set to scan to
 * import, and each step needs what the one before stored in state_. Actions are coroutines started
 * detached from button clicks, so after a wait they check a QPointer to the page before they touch
 * it. Failures meet in fail(), which puts the error into the introduction and returns to a stage
 * from which the user can go on.
 */
#include "user_data/mobile_import/ui/mobile_import_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/centred_scroll_column.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/dialogs/file_panels.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/mobile_import/core/mobile_data_format_error.h"

namespace orvane::user_data {

namespace {

constexpr int kMaxColumnWidth = 720;

QString message(const QWidget* view, const char* key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}

// Labels made here take no text selection or link clicks, which also suits those laid over a
// clickable row in addChooser().
QLabel* text(const QString& value, QWidget* parent, double size = 1.0, int weight = 400, QColor colour = {}) {
  auto* label = common::themedLabel(value, parent, size, weight, colour);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

QPushButton* iconButton(const QString& label, const char* icon, const char* name, QWidget* parent) {
  auto* button = common::accentButton(label, parent);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  button->setIcon(platform::ui::materialQIcon(icon, theme.colors().accentInk, 20));
  button->setObjectName(name);
  return button;
}

// A card: an optional leading icon, a bold title, a body text and content below.
QFrame* card(QWidget* parent, const char* icon, const QString& title, const QString& body, const char* name) {
  // The rule selects by object name, so the name set on the frame and the one in the style sheet
  // must agree. A plain "QFrame" rule would also reach the labels inside, as QLabel derives from
  // QFrame, and draw a border round each. HexArgb keeps the alpha of the theme colours.
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                           .arg(name, theme.colors().surface.name(QColor::HexArgb), theme.colors().border.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(12);
  if (icon != nullptr) row->addWidget(common::iconLabel(icon, 24, theme.colors().accent, frame), 0, Qt::AlignTop);
  auto* content = new QVBoxLayout;
  content->setSpacing(8);
  content->addWidget(text(title, frame, 1.0, 700));
  content->addWidget(text(body, frame, 0.95, 400, theme.colors().dimText));
  row->addLayout(content, 1);
  return frame;
}

// Finds the content layout as the last item of the row, which holds with an icon (index 1 of 2)
// and without one (index 0 of 1). The casts are unchecked, so pass only frames made by card(), and
// let card() add nothing to the row after the content.
QVBoxLayout* cardContent(QFrame* frame) {
  return static_cast<QVBoxLayout*>(static_cast<QHBoxLayout*>(frame->layout())->itemAt(frame->layout()->count() - 1)->layout());
}

// Widens a count to the 64-bit integer in which the counts here go into message arguments.
std::int64_t count(int value) { return value; }

// The present note: nothing when nothing is present, else "n new · m already here".
QString presentNote(const QWidget* view, int present, int total) {
  // The message gets the new count as the difference: 5 present of 14 gives 9 new and 5 already
  // here. An empty result tells checkRow in addSummary() to add no note line.
  if (present == 0) return {};
  return message(view, "proimp_existing_note", {{"newCount", count(total - present)}, {"present", count(present)}});
}

// The error text of a failed step: a data-file message as it is, else the error's text.
std::string failureText(const std::exception_ptr& error) {
  // An exception_ptr can only be read by throwing it again, so the pointer must not be null; the
  // callers test it first.
  try {
    std::rethrow_exception(error);
  } catch (const MobileDataFormatError& failure) {
    return failure.what();
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

}  // namespace

// A cancelled picker and an empty path both give no folder, so chooseFolder() has one case to
// test. Errors of the picker pass through to the caller.
QCoro::Task<std::optional<MobileDataFolder>> pickMobileDataFolder(const QWidget* context) {
  const auto path = co_await common::filePanels().chooseFolder(context);
  if (!path || path->empty()) co_return std::nullopt;
  co_return MobileDataFolder{*path};
}

std::string mobileDataSizeText(std::uint64_t bytes) {
  // One megabyte is 1048576 bytes here. 524288 bytes gives "0.50", 1048576 gives "1", and 1048575,
  // still on the two-decimal side, rounds to "1.00". The largest 64-bit size has 14 digits in
  // megabytes, so the buffer holds every result.
  const double megabytes = static_cast<double>(bytes) / 1048576.0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, bytes > 1048575 ? "%.0f" : "%.2f", megabytes);
  return buffer;
}

MobileImportPage::MobileImportPage(MobileImportStore store, QWidget* parent)
    : QWidget(parent), store_(std::move(store)) {
  setObjectName(QStringLiteral("mobileImportPage"));
}

// Builds the widgets at the first show only; built_ keeps a later show, such as after the page was
// hidden, from adding a second layout. Until then column_ is null and rebuild() does nothing, so
// state changed earlier appears once the page is built.
void MobileImportPage::showEvent(QShowEvent* event) {
  if (!built_) {
    built_ = true;
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("mobileImportColumn"));
    column_->setMaximumWidth(kMaxColumnWidth);
    auto* columnLayout = new QVBoxLayout(column_);
    columnLayout->setContentsMargins(16, 16, 16, 24);
    columnLayout->setSpacing(14);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new common::ToolPageScaffold(
        {.title = message(this, "proimp_menu"), .body = common::buildCentredScrollColumn(column_)}, this));
    rebuild();
  }
  QWidget::showEvent(event);
}

// Redraws everything below the scaffold from state_ alone. Widgets are not kept between calls, so
// whatever must outlast a redraw, such as a ticked box, has to live in state_. Call it after each
// change of state_ that should be seen.
void MobileImportPage::rebuild() {
  if (column_ == nullptr) return;
  auto* column = static_cast<QVBoxLayout*>(column_->layout());
  common::clearLayout(column);
  const bool idle = state_.stage == MobileImportStage::idle;
  if (idle) {
    QFrame* samePhone = card(column_, nullptr, message(this, "proimp_same_phone_title"),
                             message(this, "proimp_same_phone_body"), "mobileImportSamePhoneCard");
    QVBoxLayout* content = cardContent(samePhone);
    // The introduction gets a layout of its own inside the card, so that its texts stand above the
    // button added after them.
    auto* intro = new QVBoxLayout;
    content->addLayout(intro);
    addIntroduction(intro, true);
    auto* choose = iconButton(message(this, "proimp_choose_folder"), "folder_open", "mobileImportChooseFolder", samePhone);
    connect(choose, &QPushButton::clicked, this, [this] { platform::runDetached(chooseFolder()); });
    content->addWidget(choose);
    column->addWidget(samePhone);
    column->addWidget(card(column_, "sync", message(this, "proimp_other_phone_title"), message(this, "proimp_other_phone_body"),
                           "mobileImportOtherPhoneCard"));
  } else {
    addIntroduction(column, false);
  }
  // The stage picks the one block under the introduction; idle has none, since its cards are
  // already in place. The summary and result blocks read an optional, hence the tests before them.
  switch (state_.stage) {
    case MobileImportStage::idle: break;
    case MobileImportStage::listing: addProgress(column, "proimp_listing", std::nullopt); break;
    case MobileImportStage::choosing: addChooser(column); break;
    case MobileImportStage::scanning: addProgress(column, "proimp_scanning", std::nullopt); break;
    case MobileImportStage::scanned:
      if (state_.summary) addSummary(column);
      break;
    case MobileImportStage::importing:
      // Before the first progress report the total is 0, which would divide by zero, so the bar
      // runs without a value until then. With 250 of 1000 records done the value is 0.25.
      addProgress(column, "proimp_importing",
                  state_.progressTotal < 1 ? std::nullopt
                                           : std::optional<double>(static_cast<double>(state_.progressDone) / state_.progressTotal));
      break;
    case MobileImportStage::done:
      if (state_.result) addResult(column);
      break;
  }
  // The stretch takes the spare height, so that short content stays at the top instead of
  // spreading out.
  column->addStretch(1);
}

// Used in every stage, in the idle card or straight in the column, so an error shows wherever
// fail() leaves the page. The labels are made as children of column_; Qt moves them to the card's
// frame when they join a layout inside it.
void MobileImportPage::addIntroduction(QVBoxLayout* column, bool withinCard) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const double size = withinCard ? 0.95 : 1.0;
  column->addWidget(text(message(this, "proimp_intro"), column_, size));
  column->addWidget(text(message(this, "proimp_where_desktop"), column_, size));
  column->addWidget(text(message(this, "proimp_note_ids"), column_, 0.85, 400, theme.colors().dimText));
  if (state_.error) {
    auto* error = text(message(this, "proimp_error", {{"error", *state_.error}}), column_, 1.0, 500, theme.colors().statusBad);
    error->setObjectName(QStringLiteral("mobileImportError"));
    column->addWidget(error);
  }
}

void MobileImportPage::addProgress(QVBoxLayout* column, const char* messageKey, std::optional<double> value) {
  auto* bar = new QProgressBar(column_);
  bar->setObjectName(QStringLiteral("mobileImportProgress"));
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  // The bar counts in thousandths, so a fraction of 0.25 becomes 250 of 1000.
  if (value) {
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(*value * 1000));
  } else {
    bar->setRange(0, 0);  // runs without a value
  }
  column->addWidget(bar);
  column->addWidget(text(message(this, messageKey), column_));
}

void MobileImportPage::addChooser(QVBoxLayout* column) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // A folder without data sets also arrives here, as the choosing stage with an empty list. It
  // offers the folder button again, because the idle card that held it is not drawn in this stage.
  if (state_.dataSets.empty()) {
    column->addWidget(text(message(this, "proimp_no_library"), column_));
    auto* choose = iconButton(message(this, "proimp_choose_folder"), "folder_open", "mobileImportChooseFolder", column_);
    connect(choose, &QPushButton::clicked, this, [this] { platform::runDetached(chooseFolder()); });
    column->addWidget(choose);
    return;
  }
  column->addWidget(text(message(this, "proimp_pick_database"), column_, 1.0, 700));
  const common::FormatContext format = common::viewFormatContext(this);
  for (const MobileBackupEntry& entry : state_.dataSets) {
    // The current set is named as such even if it has a date; a backup shows its date and time,
    // and one without a date falls back to its label.
    QString title;
    if (entry.current) {
      title = message(this, "proimp_live_database");
    } else if (entry.date) {
      title = QString::fromStdString(common::formatDisplayDate(format, *entry.date) + " " +
                                     common::formatClockTime(format, *entry.date));
    } else {
      title = QString::fromStdString(entry.label);
    }
    const std::string size = mobileDataSizeText(entry.size);
    // For sets that are not current, a label ending in a capital "A" selects the text for
    // automatic backups. The test for an empty label must come first, since back() on an empty
    // string is undefined.
    const char* subtitleKey = entry.current ? "proimp_live_size"
                              : (!entry.label.empty() && entry.label.back() == 'A') ? "proimp_backup_automatic"
                                                                                     : "proimp_backup_size";
    auto* row = new QPushButton(column_);
    row->setObjectName(QStringLiteral("mobileImportDataSetRow"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(8, 8, 8, 8);
    rowLayout->setSpacing(12);
    rowLayout->addWidget(common::iconLabel(entry.current ? "photo_library" : "folder", 24, theme.colors().accent, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = text(title, row, 1.0, 500);
    titleLabel->setObjectName(QStringLiteral("mobileImportDataSetTitle"));
    // The labels lie on top of the button, so they let mouse events through and a click on the
    // text still presses the row.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* subtitle = text(message(this, subtitleKey, {{"size", size}}), row, 0.85, 400, theme.colors().dimText);
    subtitle->setObjectName(QStringLiteral("mobileImportDataSetSubtitle"));
    subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitle);
    rowLayout->addLayout(texts, 1);
    // QPushButton takes its size hint from its own text and icon, not from a layout inside it.
    // This row has neither, so its height must be set or the two lines of text could be cut off.
    row->setMinimumHeight(56);
    // The entry is captured as a copy: the loop's reference is gone by the time of the click, and
    // state_.dataSets can be replaced.
    connect(row, &QPushButton::clicked, this, [this, entry] { platform::runDetached(pickDataSet(entry)); });
    column->addWidget(row);
  }
}

// Needs state_.summary, which rebuild() tests first. The boxes show the user's wishes from state_
// limited by what the scan found, so a box can stand unticked while its wish in state_ is still
// true.
void MobileImportPage::addSummary(QVBoxLayout* column) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const MobileImportSummary& summary = *state_.summary;
  if (summary.folders + summary.plans + summary.markers == 0) {
    auto* empty = text(message(this, "proimp_empty"), column_);
    empty->setObjectName(QStringLiteral("mobileImportEmpty"));
    column->addWidget(empty);
    return;
  }
  // Folders and plans are brought across by one choice, so their new items are added up: 4 folders
  // with 1 present and 10 plans with 4 present give 3 + 6 = 9.
  const int newPlans = summary.folders - summary.foldersPresent + summary.plans - summary.plansPresent;
  const int newMarkers = summary.markers - summary.markersPresent;
  // Compares each kind by itself; markers that are all present do not hide a plan that is still
  // new.
  const bool allPresent = summary.foldersPresent == summary.folders && summary.plansPresent == summary.plans &&
                          summary.markersPresent == summary.markers;
  column->addWidget(text(message(this, "proimp_found"), column_, 1.0, 700));
  const auto checkRow = [&](const char* name, const QString& title, bool checked, bool enabled, const QString& note,
                            void (MobileImportPage::*set)(bool)) {
    auto* box = new QCheckBox(title, column_);
    box->setObjectName(name);
    // The tick is set before toggled is connected. The other way round, drawing a ticked box would
    // call the setter, which rebuilds the page while it is being built.
    box->setChecked(checked);
    box->setEnabled(enabled);
    // The inner lambda copies the member pointer, because checkRow's parameters are gone when the
    // box is toggled later.
    connect(box, &QCheckBox::toggled, this, [this, set](bool value) { (this->*set)(value); });
    column->addWidget(box);
    if (!note.isEmpty()) column->addWidget(text(note, column_, 0.85, 400, theme.colors().dimText));
  };
  // With nothing new the row is unticked and disabled, and the note tells why.
  checkRow("mobileImportPlansRow",
           message(this, "proimp_plans_found", {{"folders", count(summary.folders)}, {"plans", count(summary.plans)}}),
           state_.importPlans && newPlans > 0, newPlans != 0,
           presentNote(this, summary.foldersPresent + summary.plansPresent, summary.folders + summary.plans),
           &MobileImportPage::setImportPlans);
  checkRow("mobileImportMarkersRow", message(this, "proimp_markers_found", {{"count", count(summary.markers)}}),
           state_.importMarkers && newMarkers > 0, summary.markers != summary.markersPresent,
           presentNote(this, summary.markersPresent, summary.markers), &MobileImportPage::setImportMarkers);
  if (summary.markersWithPictures > 0) {
    // When every marker is present, the pictures count as present too, so the note reads 0 new and
    // all of them here. Only otherwise is an unreachable pictures folder worth telling.
    QString note;
    if (summary.markersPresent == summary.markers) {
      note = presentNote(this, summary.markersWithPictures, summary.markersWithPictures);
    } else if (!state_.picturesReachable) {
      note = message(this, "proimp_photos_out_of_reach");
    }
    // Pictures come with their markers, so the box can be changed only while markers are chosen,
    // new ones exist and the pictures folder was found. Unticking markers greys the row but leaves
    // its tick, which is back in use when markers are ticked again.
    checkRow("mobileImportPicturesRow", message(this, "proimp_photos_found", {{"count", count(summary.markersWithPictures)}}),
             state_.importPictures && state_.picturesReachable && newMarkers > 0,
             state_.importMarkers && state_.picturesReachable && newMarkers > 0, note, &MobileImportPage::setImportPictures);
  }
  if (allPresent) {
    auto* nothing = text(message(this, "proimp_nothing_new"), column_);
    nothing->setObjectName(QStringLiteral("mobileImportNothingNew"));
    column->addWidget(nothing);
  }
  auto* import = iconButton(message(this, "text_import"), "download", "mobileImportButton", column_);
  import->setEnabled((state_.importPlans || state_.importMarkers) && !allPresent);
  connect(import, &QPushButton::clicked, this, [this] { platform::runDetached(startImport()); });
  column->addWidget(import);
}

void MobileImportPage::addResult(QVBoxLayout* column) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const MobileImportResult& result = *state_.result;
  auto* headline = text(message(this, "proimp_done", {{"folders", count(result.foldersImported)},
                                                      {"plans", count(result.plansImported)},
                                                      {"markers", count(result.markersImported)}}),
                        column_, 1.0, 700);
  headline->setObjectName(QStringLiteral("mobileImportDone"));
  column->addWidget(headline);
  // These lines appear only for counts above zero, in this order; the headline above shows its
  // three counts even when they are 0.
  const std::pair<const char*, int> lines[] = {{"proimp_already_here", result.recordsPresent},
                                               {"proimp_photos_done", result.picturesCopied},
                                               {"proimp_photos_missing", result.picturesUnresolved}};
  for (const auto& [key, value] : lines) {
    if (value > 0) column->addWidget(text(message(this, key, {{"count", count(value)}}), column_));
  }
  column->addWidget(text(message(this, "proimp_keep_pro"), column_, 0.85, 400, theme.colors().dimText));
  if (result.recordsSkipped > 0) {
    column->addWidget(text(message(this, "proimp_skipped", {{"count", count(result.recordsSkipped)}}), column_));
  }
  auto* finish = common::accentButton(message(this, "action_done"), column_);
  finish->setObjectName(QStringLiteral("mobileImportDoneButton"));
  connect(finish, &QPushButton::clicked, this, [this] { done(); });
  column->addWidget(finish);
}

QCoro::Task<> MobileImportPage::chooseFolder() {
  // The page can be closed while the picker is open. The QPointer then turns null, and each path
  // after the wait tests it before using a member.
  QPointer<MobileImportPage> self(this);
  std::optional<MobileDataFolder> picked;
  try {
    picked = co_await pickMobileDataFolder(this);
  } catch (const platform::PlatformError& error) {
    // An error without a message shows its code, so that the user never gets an empty error line.
    if (self) fail(error.message().empty() ? error.code() : error.message());
    co_return;
  } catch (const std::exception& error) {
    if (self) fail(error.what());
    co_return;
  }
  // Cancelling leaves state_ as it was, so the page keeps the stage and folder it had.
  if (!self || !picked) co_return;
  // Releasing the folder chosen before has no effect on this platform.
  state_.folder = *picked;
  // Summary, result and chosen set belong to the folder picked before; startImport() relies on
  // them, so they go before the new folder is listed.
  state_.stage = MobileImportStage::listing;
  state_.error.reset();
  state_.summary.reset();
  state_.result.reset();
  state_.chosen.reset();
  rebuild();
  std::vector<MobileBackupEntry> sets;
  try {
    // Runs without a suspension, so self needs no new test between here and the wait at the end.
    sets = findMobileDataSets(*state_.folder);
  } catch (const std::exception& error) {
    fail(error.what());
    co_return;
  }
  state_.dataSets = std::move(sets);
  state_.stage = MobileImportStage::choosing;
  rebuild();
  // A single data set leaves nothing to choose and is scanned at once. pickDataSet() takes its
  // entry by value, so the list may change while it runs, and nothing here touches the page after
  // that wait.
  if (state_.dataSets.size() == 1) co_await pickDataSet(state_.dataSets.front());
}

QCoro::Task<> MobileImportPage::pickDataSet(MobileBackupEntry entry) {
  if (!state_.folder) co_return;
  QPointer<MobileImportPage> self(this);
  // A copy, because the pictures check below runs after the wait, when the page and its state_ may
  // be gone.
  const MobileDataFolder folder = *state_.folder;
  state_.stage = MobileImportStage::scanning;
  state_.chosen = entry;
  state_.error.reset();
  rebuild();
  // The failure is kept instead of handled in the catch, so that one test of self covers success
  // and failure alike.
  std::exception_ptr failure;
  MobileImportSummary summary;
  bool reachable = false;
  try {
    summary = co_await analyseMobileDataSet(folder, entry, store_);
    // Asked only after a scan that worked; the answer decides whether addSummary() offers the
    // pictures.
    reachable = hasMobilePicturesFolder(folder);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    fail(failureText(failure));
    co_return;
  }
  // Results enter state_ together and before the stage changes, so rebuild() never draws the
  // scanned stage with the summary of another set.
  state_.summary = summary;
  state_.picturesReachable = reachable;
  state_.stage = MobileImportStage::scanned;
  rebuild();
}

QCoro::Task<> MobileImportPage::startImport() {
  // An import needs a folder, a set and its finished scan; without one of them the call does
  // nothing.
  if (!state_.folder || !state_.chosen || !state_.summary) co_return;
  QPointer<MobileImportPage> self(this);
  state_.stage = MobileImportStage::importing;
  // A total of 0 makes the bar run without a value until the first report, and clears the numbers
  // of an earlier import.
  state_.progressDone = 0;
  state_.progressTotal = 0;
  rebuild();
  // The choices are fixed here; later changes to state_ do not reach the running import.
  const MobileImportOptions options{state_.importPlans, state_.importMarkers, state_.importPictures};
  std::exception_ptr failure;
  MobileImportResult result;
  try {
    // The import takes its arguments by value, so it holds copies of the folder, set, summary and
    // store and does not read the page while it runs. Only the progress callback reaches back,
    // through self, and drops its report once the page is gone.
    result = co_await importMobileDataSet(
        *state_.folder, *state_.chosen, options,
        [self](int done, int total) {
          if (!self) return;
          self->state_.progressDone = done;
          self->state_.progressTotal = total;
          self->rebuild();
        },
        *state_.summary, store_);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    fail(failureText(failure));
    co_return;
  }
  state_.result = result;
  state_.stage = MobileImportStage::done;
  rebuild();
}

// The three setters rebuild because the choices affect more than their own box: the import button
// and the pictures row depend on them.
void MobileImportPage::setImportPlans(bool value) {
  state_.importPlans = value;
  rebuild();
}

void MobileImportPage::setImportMarkers(bool value) {
  state_.importMarkers = value;
  rebuild();
}

void MobileImportPage::setImportPictures(bool value) {
  state_.importPictures = value;
  rebuild();
}

// Ends a failed step; callers must know that the page still exists. The error stays in state_
// until a new folder or data set is picked.
void MobileImportPage::fail(const std::string& text) {
  platform::logLine("pro import failed: " + text);
  state_.error = text;
  // With data sets listed the user returns to the list and can try another one; with none, to the
  // idle cards with the folder button.
  state_.stage = state_.dataSets.empty() ? MobileImportStage::idle : MobileImportStage::choosing;
  rebuild();
}

void MobileImportPage::done() {
  // Without a navigator around the page there is nothing to pop and the click has no effect.
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
}

}  // namespace orvane::user_data
