/*
 * Shows the tabbed popup for editing a marker override and keeps its widgets in step with a shared
 * MarkerOverrideSheetState. Widget signals call setters or start flows on the state; the state's
 * change listener runs refresh(), which builds a new body when the tab differs and otherwise
 * writes the state's values into the existing widgets. In the other direction the state reaches
 * the view through a presenter of guarded callbacks. openMarkerOverrideSheet() gathers the
 * published marker and the stored override, creates state and sheet, and waits for the popup's
 * result.
 */
#include "map/selection/ui/override/marker_override_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/markers/online_marker_details.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "map/selection/ui/override/correction_attachments.h"
#include "map/selection/ui/override/correction_image_picker.h"
#include "map/selection/ui/override/override_dialogs.h"
#include "common/widgets/controls/animated_height_box.h"
#include "map/selection/ui/override/override_value_row.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/offline_markers/marker_override_table.h"
#include "user_data/server_markers/server_marker.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// Limits handed to the picker. A 6000 x 4000 photo exceeds the first and is scaled down and
// re-encoded at the second; a 4000 x 3000 photo already fits, so the quality plays no part.
constexpr int kPickMaxDimension = 4800;
constexpr int kPickQuality = 85;

QString text(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}

QString q(const std::string& value) { return QString::fromStdString(value); }

QPushButton* outlinedButton(QWidget* parent, const char* name, const QString& label, const char* icon) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  const auto& colors = Theme::of(parent).colors();
  button->setIcon(platform::ui::materialQIcon(icon, colors.text, 18));
  button->setStyleSheet(QString("QPushButton { border: 1px solid %1; border-radius: 10px; padding: 8px 12px; }")
                            .arg(colors.border.name()));
  return button;
}

QPushButton* filledButton(QWidget* parent, const char* name, const QString& label, const char* icon) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  const auto& colors = Theme::of(parent).colors();
  button->setIcon(platform::ui::materialQIcon(icon, colors.accentInk, 18));
  // The disabled rule is needed because the plain rule matches a disabled button too and would
  // leave it looking ready to press.
  button->setStyleSheet(QString("QPushButton { background: %1; color: %2; border-radius: 10px; padding: 8px 12px; }"
                                "QPushButton:disabled { background: %3; color: %4; }")
                            .arg(colors.accent.name(), colors.accentInk.name(), colors.off.name(),
                                 colors.dimText.name()));
  return button;
}

QString trimmed2(double value) { return q(formatTrimmed2(value)); }
QString trimmed6(double value) { return q(formatTrimmed6(value)); }

// A short distance: kilometres from 1000 m, else metres (or feet) with one
// decimal, "0 m" under 0.05.
std::string shortDistanceText(double metres) {
  // The switch to kilometres looks at the metres, before any conversion: 1500 m is passed on as
  // 1.5, while 999 m is still shown in metres or feet.
  if (metres >= 1000) return common::formatDistanceKm(metres / 1000);
  const bool feet = common::usesImperialUnits();
  const double shown = feet ? metres * kOverrideFeetPerMetre : metres;
  const std::string unit = feet ? " ft" : " m";
  // The threshold is applied to the converted number, so with imperial units it means 0.05 ft. A
  // metric 0.04 gives "0 m" where the format below would print "0.0 m"; 0.06 goes on and prints
  // "0.1 m".
  if (shown < 0.05) return "0" + unit;
  return QString::number(shown, 'f', 1).toStdString() + unit;
}

// The row value of a length field: the typed number in the display unit, else 1.
double lengthRowValue(const std::string& fieldText) { return parseFieldNumber(fieldText).value_or(1); }

}  // namespace

MarkerOverrideSheet::MarkerOverrideSheet(std::shared_ptr<MarkerOverrideSheetState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName("markerOverrideSheet");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 12);
  column->setSpacing(0);
  // The bar starts without chips; refresh() supplies them and replaces the whole set each time.
  tabBar_ = new SheetActionBar({}, std::nullopt, this);
  tabBar_->setObjectName("overrideTabBar");
  column->addWidget(tabBar_);
  column->addSpacing(14);
  bodyBox_ = new common::AnimatedHeightBox(this);
  column->addWidget(bodyBox_);
  column->addSpacing(10);
  auto* actions = new QHBoxLayout();
  actions->setSpacing(8);
  // Decided once, when the sheet is built. Without a meaningful override at opening there is no
  // Clear button and clear_ stays null for the sheet's whole life, which refresh() has to check.
  if (state_->openedWithMeaningfulOverride()) {
    clear_ = outlinedButton(this, "clearOverride", text(this, "action_clear"), "restart_alt");
    // The click handler does not wait for the flow. What the flow needs from the view later, such
    // as closing it or asking a question, goes through the presenter.
    connect(clear_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->clear()); });
    actions->addWidget(clear_, 1);
  }
  save_ = filledButton(this, "saveOverride", text(this, "hmsel_save_override"), "save");
  connect(save_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->save()); });
  actions->addWidget(save_, 1);
  column->addLayout(actions);
  // This comes last because refresh() writes to the tab bar, the body box and the buttons made
  // above. The explicit refresh() builds the first body: shownTab_ is still empty and so differs
  // from whatever tab the state has.
  state_->setPresenter(presenter());
  listener_ = state_->changes().addListener([this] { refresh(); });
  refresh();
}

// The state is shared and can outlive the sheet. Replacing the presenter also drops the callbacks
// made by presenter(); in the new one only isShown is set and the other members keep their
// defaults.
MarkerOverrideSheet::~MarkerOverrideSheet() {
  // A flow still running after the sheet went finds it not shown.
  state_->setPresenter(MarkerOverrideSheetPresenter{.isShown = [] { return false; }});
}

// Each callback holds a QPointer instead of a bare this, because a flow can call it after a wait
// during which the sheet was deleted. The pointer is then null: close and showSnack do nothing,
// the two questions answer false, and showInfo finishes without a dialog.
MarkerOverrideSheetPresenter MarkerOverrideSheet::presenter() {
  QPointer<MarkerOverrideSheet> self(this);
  MarkerOverrideSheetPresenter presenter;
  presenter.isShown = [self] { return !self.isNull(); };
  presenter.close = [self](bool result) {
    if (self) common::closeSheetOrPop(self, result);
  };
  presenter.showSnack = [self](std::string key, common::MessageArguments arguments) {
    if (self) common::showSnackMessage(self, text(self, key, arguments));
  };
  presenter.confirmFarOverride = [self](double metres) -> QCoro::Task<bool> {
    // The callback is a plain function returning a task, not a coroutine, since the captures of a
    // coroutine lambda live in the closure and not in its frame. The inner lambda is a coroutine
    // but captures nothing, so it may be a temporary; it only yields the answer no.
    if (!self) return []() -> QCoro::Task<bool> { co_return false; }();
    return confirmFarOverride(self, metres);
  };
  presenter.showInfo = [self](std::string titleKey, std::string bodyKey,
                              common::MessageArguments arguments) -> QCoro::Task<> {
    if (!self) return []() -> QCoro::Task<> { co_return; }();
    // The dialog takes the body before the title, the reverse of this callback's parameters.
    return showOverrideInfoDialog(self, text(self, bodyKey, arguments), text(self, titleKey));
  };
  presenter.confirmOpenAttachedPlan = [self](std::string fileName) -> QCoro::Task<bool> {
    if (!self) return []() -> QCoro::Task<bool> { co_return false; }();
    return confirmOpenAttachedPlan(self, q(fileName));
  };
  return presenter;
}

void MarkerOverrideSheet::refresh() {
  const MarkerOverrideSheetState& s = *state_;
  const bool busy = s.busy();
  // Describes one chip. The filled icon says that the tab holds a change or an attachment, the
  // highlight that it is the open tab; the two are independent, so a closed tab can still show
  // that it was edited.
  const auto tab = [&](MarkerOverrideTab member, const char* labelKey, const char* filled, const char* outlined,
                       bool marked) {
    SheetAction action;
    action.id = markerOverrideTabId(member);
    action.icon = marked ? filled : outlined;
    action.label = text(this, labelKey);
    action.highlighted = s.tab() == member;
    // The open tab gets no tap handler, and while the state is busy no chip does, so a tap cannot
    // swap the body during that time.
    if (!busy && s.tab() != member) action.onTap = [this, member] { state_->selectTab(member); };
    return action;
  };
  std::vector<SheetAction> tabs;
  // Here the marked icon is the crossed-out eye: the chip is labelled as visible, but it is marked
  // when the model is hidden.
  tabs.push_back(tab(MarkerOverrideTab::hide, "hmsel_tab_visible", "visibility_off", "visibility_outlined",
                     s.fields().hidden));
  tabs.push_back(
      tab(MarkerOverrideTab::position, "text_position", "place", "place_outlined", s.positionTabChanged()));
  tabs.push_back(
      tab(MarkerOverrideTab::elevation, "text_elevation", "terrain", "terrain_outlined", s.elevationTabChanged()));
  tabs.push_back(tab(MarkerOverrideTab::submit, "text_submit", "cloud_upload", "cloud_upload_outlined",
                     !s.fields().photoNames.empty() || s.planAttachment().has_value()));
  tabBar_->setActions(std::move(tabs), std::nullopt);

  // The body is replaced only when the tab differs. A change on the same tab, possibly caused by
  // the user typing, must keep the widgets, or the field would lose its focus and cursor.
  if (shownTab_ != s.tab()) {
    rebuildBody();
  } else {
    syncBody();
  }
  // Null when the sheet opened without a meaningful override.
  if (clear_ != nullptr) clear_->setEnabled(!busy);
  // Saving needs both an idle state and something to save, so a sheet opened and left untouched
  // keeps this button disabled if the state reports no changes.
  save_->setEnabled(!busy && s.overrideHasChanges());
  save_->setIcon(platform::ui::materialQIcon(busy ? "hourglass_top" : "save", Theme::of(this).colors().accentInk, 18));
}

void MarkerOverrideSheet::rebuildBody() {
  // Recorded before the body is built, so that a refresh arriving during the build would take the
  // sync path instead of starting a second build.
  shownTab_ = state_->tab();
  switch (state_->tab()) {
    case MarkerOverrideTab::hide: body_ = hideTabBody(); break;
    case MarkerOverrideTab::position: body_ = positionTabBody(); break;
    case MarkerOverrideTab::elevation: body_ = elevationTabBody(); break;
    case MarkerOverrideTab::submit: body_ = submitTabBody(); break;
  }
  body_->setObjectName(markerOverrideTabId(state_->tab()));
  bodyBox_->setContent(body_);
  // The builders leave most values, icons and enabled states unset; this call fills them in, so a
  // builder need not repeat that logic.
  syncBody();
}

QWidget* MarkerOverrideSheet::hideTabBody() {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* check = new QCheckBox(text(this, "hmsel_hide_model_in_vr"), body);
  check->setObjectName("hideModel");
  connect(check, &QCheckBox::toggled, this, [this](bool on) { state_->setHidden(on); });
  // The member is a plain QWidget pointer, so syncBody() has to cast it back to a check box.
  hiddenRow_ = check;
  column->addWidget(check);
  column->addWidget(makeOverrideNote(text(this, "hmsel_hide_vr_note"), Qt::AlignLeft, body));
  return body;
}

// Each row gets its label, unit, lower and upper bound, formatter, change callback and reset
// callback, in that order. The values themselves come from syncBody(), which tests only latitude_
// before using every view of this tab, so all of them must be set here.
QWidget* MarkerOverrideSheet::positionTabBody() {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Read once per build and used for both size rows; the latitude and longitude rows carry no
  // unit.
  const QString unit = q(lengthUnitSuffix(state_->imperial()));
  auto* coordinates = new QHBoxLayout();
  coordinates->setSpacing(8);
  latitude_ = new OverrideValueRow(
      "override_latitude",
      {text(this, "text_latitude"), QString(), -90, 90, trimmed6, [this](double v) { state_->setLatitude(v); },
       [this] { state_->resetLatitude(); }},
      body);
  longitude_ = new OverrideValueRow(
      "override_longitude",
      {text(this, "text_longitude"), QString(), -180, 180, trimmed6, [this](double v) { state_->setLongitude(v); },
       [this] { state_->resetLongitude(); }},
      body);
  coordinates->addWidget(latitude_, 1);
  coordinates->addWidget(longitude_, 1);
  column->addLayout(coordinates);

  auto* size = new QHBoxLayout();
  size->setSpacing(4);
  // The bounds are numbers in the display unit and are not converted: 0.01 to 1,000,000 means
  // metres or feet depending on the suffix. The same holds for the height.
  width_ = new OverrideValueRow("override_width",
                                {text(this, "text_width"), unit, 0.01, 1'000'000, trimmed2,
                                 [this](double v) { state_->setLength(OverrideLengthField::width, v); },
                                 [this] { state_->resetLength(OverrideLengthField::width); }},
                                body);
  height_ = new OverrideValueRow("override_height",
                                 {text(this, "text_height"), unit, 0.01, 1'000'000, trimmed2,
                                  [this](double v) { state_->setLength(OverrideLengthField::height, v); },
                                  [this] { state_->resetLength(OverrideLengthField::height); }},
                                 body);
  linkToggle_ = new QPushButton(body);
  linkToggle_->setObjectName("override_dimensions_link");
  linkToggle_->setFlat(true);
  // The button keeps no state of its own. Whether the sizes are linked lives in the state, and
  // syncBody() derives icon, text and tooltip from it.
  connect(linkToggle_, &QPushButton::clicked, this, [this] { state_->toggleDimensionsLinked(); });
  size->addWidget(width_, 1);
  size->addWidget(linkToggle_);
  size->addWidget(height_, 1);
  column->addLayout(size);

  rotation_ = new OverrideValueRow(
      "override_rotation",
      {text(this, "hmsel_rotation"), QStringLiteral("°"), 0, 360, trimmed2,
       [this](double v) { state_->setRotation(v); }, [this] { state_->resetRotation(); }},
      body);
  column->addWidget(rotation_);
  column->addSpacing(6);
  // Starts empty and is filled by syncBody() when the state can give a distance from the published
  // position.
  distanceNote_ = makeOverrideNote(QString(), Qt::AlignHCenter, body);
  distanceNote_->setObjectName("publishedDistanceNote");
  column->addWidget(distanceNote_);
  return body;
}

QWidget* MarkerOverrideSheet::elevationTabBody() {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* modes = new QHBoxLayout();
  modes->setSpacing(0);
  groundMode_ = new QPushButton(text(this, "me_base_mode_ground"), body);
  groundMode_->setObjectName("baseModeGround");
  seaMode_ = new QPushButton(text(this, "me_base_mode_sea"), body);
  seaMode_->setObjectName("baseModeSea");
  for (QPushButton* mode : {groundMode_.data(), seaMode_.data()}) {
    // The two buttons are not in an exclusive group. syncBody() sets both from the one
    // fromSeaLevel flag, so after a sync exactly one of them is checked.
    mode->setCheckable(true);
    modes->addWidget(mode, 1);
  }
  connect(groundMode_, &QPushButton::clicked, this, [this] { state_->setFromSeaLevel(false); });
  connect(seaMode_, &QPushButton::clicked, this, [this] { state_->setFromSeaLevel(true); });
  column->addLayout(modes);
  column->addSpacing(12);

  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  elevationLabel_ = new QLabel(body);
  elevationLabel_->setObjectName("elevationLabel");
  elevationLabel_->setFont(Theme::of(this).font(0.85));
  row->addWidget(elevationLabel_);
  elevationField_ = new QLineEdit(body);
  elevationField_->setObjectName("elevationField");
  // Typed numbers only: a sign, digits and one decimal point.
  elevationField_->setValidator(new QRegularExpressionValidator(QRegularExpression("[-0-9.]*"), elevationField_));
  elevationField_->setText(q(state_->fields().elevation));
  // textEdited reports only edits by the user, not setText(), so text written back from the state
  // does not return to it as a new edit.
  connect(elevationField_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { state_->setElevationText(typed.toStdString()); });
  row->addWidget(elevationField_, 1);
  auto* unit = new QLabel(q(lengthUnitSuffix(state_->imperial())), body);
  unit->setFont(Theme::of(this).font(0.85));
  row->addWidget(unit);
  row->addWidget(makeOverrideResetButton(body, [this] {
    // syncBody() leaves a focused field alone, so the refresh alone might not show the reset
    // value. It is therefore written here whatever has the focus.
    state_->resetElevation();
    if (elevationField_) elevationField_->setText(q(state_->fields().elevation));
  }));
  column->addLayout(row);
  return body;
}

QWidget* MarkerOverrideSheet::submitTabBody() {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(makeOverrideNote(text(this, "hmsel_submit_intro"), Qt::AlignLeft, body));
  column->addSpacing(12);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  attachPhoto_ = outlinedButton(body, "attachPhoto", text(this, "hmsel_attach_photo"), "add_photo_alternate_outlined");
  // Made without a label because the text depends on whether a plan is attached; syncBody() sets
  // it.
  attachPlan_ = outlinedButton(body, "attachPlan", QString(), "note_outlined");
  connect(attachPhoto_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->attachPhotos()); });
  connect(attachPlan_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->attachPlan()); });
  buttons->addWidget(attachPhoto_, 1);
  buttons->addWidget(attachPlan_, 1);
  column->addLayout(buttons);

  attachmentsHolder_ = new QWidget(body);
  auto* holder = new QVBoxLayout(attachmentsHolder_);
  holder->setContentsMargins(0, 10, 0, 0);
  column->addWidget(attachmentsHolder_);
  // Forgets what an earlier body showed. attachments_ may still point into that body, and with the
  // same photos and plan rebuildAttachments() would return early and leave the new holder empty.
  // The earlier widget is a child of the old holder and is deleted along with it.
  shownPhotos_.clear();
  shownPlan_.reset();
  attachments_ = nullptr;
  rebuildAttachments();
  column->addSpacing(12);

  notesField_ = new QPlainTextEdit(body);
  notesField_->setObjectName("correctionNotesField");
  notesField_->setPlaceholderText(text(this, "hmsel_notes_hint"));
  notesField_->setToolTip(text(this, "me_card_notes"));
  // Sizes the field for four to six lines plus 12 pixels: with a line spacing of 20 it is between
  // 92 and 132 pixels high.
  const int line = notesField_->fontMetrics().lineSpacing();
  notesField_->setMinimumHeight(line * 4 + 12);
  notesField_->setMaximumHeight(line * 6 + 12);
  // Filled before the signal is connected, because textChanged is emitted for setPlainText() too
  // and would send the notes straight back to the state. syncBody() does not touch this field, so
  // notes changed elsewhere appear only when the body is built again.
  notesField_->setPlainText(q(state_->notes()));
  connect(notesField_, &QPlainTextEdit::textChanged, this, [this] {
    if (notesField_) state_->setNotes(notesField_->toPlainText().toStdString());
  });
  auto* notesLabel = new QLabel(text(this, "me_card_notes"), body);
  notesLabel->setFont(Theme::of(this).font(0.85));
  column->addWidget(notesLabel);
  column->addWidget(notesField_);

  // Text and visibility follow the missing requirement and are set in syncBody().
  requirementNote_ = makeOverrideNote(QString(), Qt::AlignLeft, body);
  requirementNote_->setObjectName("requirementNote");
  requirementNote_->setContentsMargins(0, 8, 0, 0);
  column->addWidget(requirementNote_);
  column->addSpacing(12);
  submit_ = filledButton(body, "submitCorrection", text(this, "hmsel_submit_correction"), "cloud_upload");
  connect(submit_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->submit()); });
  column->addWidget(submit_);
  return body;
}

// Brings the attachment widgets in line with the state, replacing them as a whole instead of
// patching single thumbs. It runs while the submit tab is built and on each sync of that tab.
void MarkerOverrideSheet::rebuildAttachments() {
  if (!attachmentsHolder_) return;
  const std::vector<std::string>& photos = state_->fields().photoNames;
  const std::optional<std::string> plan =
      state_->planAttachment() ? std::optional(state_->planAttachment()->fileName) : std::nullopt;
  // Most of what triggers a sync leaves the attachments alone, and keeping the widget spares the
  // thumbs from loading their images again. With nothing attached attachments_ is null, so the
  // code goes on, hides the holder and returns below.
  if (attachments_ && photos == shownPhotos_ && plan == shownPlan_) return;
  shownPhotos_ = photos;
  shownPlan_ = plan;
  // Deletion has to wait for the event loop. Tapping a remove badge calls removePhoto or
  // removePlan, the state changes, and the resulting refresh can arrive here while the tapped
  // widget's mouse handler is still on the stack.
  if (attachments_) attachments_->deleteLater();
  attachments_ = nullptr;
  // Hiding the holder also removes its top margin of 10 from the layout when nothing is attached.
  attachmentsHolder_->setVisible(!photos.empty() || plan);
  if (photos.empty() && !plan) return;
  CorrectionAttachments::Actions actions;
  actions.removePhoto = [this](const std::string& name) { state_->removeCorrectionPhoto(name); };
  actions.openPlan = [this] { platform::runDetached(state_->openAttachedPlan()); };
  actions.removePlan = [this] { state_->removePlanAttachment(); };
  // A missing plan is passed as an empty file name.
  attachments_ = new CorrectionAttachments(photos, plan ? q(*plan) : QString(), std::move(actions), attachmentsHolder_);
  attachmentsHolder_->layout()->addWidget(attachments_);
}

// Writes the state into whatever body views exist. Each block is guarded by one QPointer of its
// tab: a builder sets all pointers of a tab together, and they turn null when that body is
// deleted. A new view therefore belongs in the block of its own tab.
void MarkerOverrideSheet::syncBody() {
  const MarkerOverrideSheetState& s = *state_;
  const MarkerOverrideFields& fields = s.fields();
  const bool enabled = !s.busy();
  const auto& published = s.publishedValues();
  if (auto* check = qobject_cast<QCheckBox*>(hiddenRow_.data())) {
    // setChecked() emits toggled when the value changes, which would call setHidden() from inside
    // a refresh. The blocker silences the box until the end of this scope.
    const QSignalBlocker quiet(check);
    check->setChecked(fields.hidden);
  }
  if (latitude_) {
    // The typed text wins; if it does not parse, the published coordinate is shown, and 0 when
    // there is none. An empty latitude with 48.5 published shows 48.5, though the state's field
    // stays empty.
    latitude_->setValue(parseFieldNumber(fields.latitude).value_or(published.latitude.value_or(0)));
    longitude_->setValue(parseFieldNumber(fields.longitude).value_or(published.longitude.value_or(0)));
    width_->setValue(lengthRowValue(fields.width));
    height_->setValue(lengthRowValue(fields.height));
    rotation_->setValue(s.currentRotation());
    // An empty length field shows empty, not the row's stand-in of 1.
    if (fields.width.empty() && !width_->field()->hasFocus()) width_->field()->clear();
    // The focus check keeps a refresh from clearing a field the user is working in.
    if (fields.height.empty() && !height_->field()->hasFocus()) height_->field()->clear();
    for (OverrideValueRow* row : {latitude_.data(), longitude_.data(), width_.data(), height_.data(), rotation_.data()})
      row->setEnabledRow(enabled);
    const bool linked = s.dimensionsLinked();
    linkToggle_->setIcon(platform::ui::materialQIcon(linked ? "link" : "link_off", Theme::of(this).colors().text, 18));
    linkToggle_->setToolTip(text(this, linked ? "me_link_linked" : "me_link_unlinked"));
    linkToggle_->setText(text(this, linked ? "me_link_linked" : "me_link_unlinked"));
    // No distance gives an empty note, which also removes a text left from an earlier position.
    const std::optional<double> distance = s.distanceFromPublished();
    distanceNote_->setText(distance ? text(this, "hmsel_from_published",
                                           {{"distance", shortDistanceText(*distance)}})
                                    : QString());
  }
  if (elevationField_) {
    groundMode_->setChecked(!fields.fromSeaLevel);
    seaMode_->setChecked(fields.fromSeaLevel);
    elevationLabel_->setText(text(this, fields.fromSeaLevel ? "text_elevation" : "me_base_mode_ground"));
    // Text is not replaced while the user is in the field. The comparison avoids a needless
    // setText(), which would move the cursor to the end and drop the undo history.
    if (!elevationField_->hasFocus() && elevationField_->text().toStdString() != fields.elevation)
      elevationField_->setText(q(fields.elevation));
  }
  if (submit_) {
    rebuildAttachments();
    // The attach buttons are each held back only by their own flow and not by the general busy
    // flag, so a plan can be attached while photos are being picked.
    attachPhoto_->setEnabled(!s.pickingPhotos());
    attachPhoto_->setIcon(platform::ui::materialQIcon(s.pickingPhotos() ? "hourglass_top" : "add_photo_alternate",
                                                      Theme::of(this).colors().text, 18));
    const bool hasPlan = s.planAttachment().has_value();
    attachPlan_->setText(text(this, hasPlan ? "feedback_plan_attached" : "feedback_attach_plan"));
    // The hourglass takes precedence over the check mark, while the colour depends only on an
    // attached plan: attaching again over an existing plan shows an hourglass in the accent
    // colour.
    attachPlan_->setIcon(platform::ui::materialQIcon(
        s.attachingPlan() ? "hourglass_top" : (hasPlan ? "check_circle" : "note_outlined"),
        hasPlan ? Theme::of(this).colors().accent : Theme::of(this).colors().text, 18));
    attachPlan_->setEnabled(!s.attachingPlan());
    // As long as something is missing, the note names it and submitting stays disabled. With
    // nothing missing the button still waits until the state is no longer busy.
    const std::optional<SubmitRequirement> missing = s.missingSubmitRequirement();
    requirementNote_->setVisible(missing.has_value());
    requirementNote_->setText(missing ? text(this, submitRequirementKey(*missing)) : QString());
    submit_->setEnabled(enabled && !missing);
  }
}

QCoro::Task<bool> openMarkerOverrideSheet(const QWidget* context, std::string markerId,
                                          std::function<void(std::optional<user_data::MarkerOverride>)>
                                              onOverrideChanged) {
  // The context can be destroyed during the fetch below, and the QPointer notices that. The cast
  // is needed because the anchor later becomes the sheet's parent, which must not be const.
  QPointer<QWidget> anchor(const_cast<QWidget*>(context));
  std::optional<common::OnlineMarker> published;
  // An empty id skips both the fetch and the lookup of a stored override. A fetch that yields
  // nothing is no obstacle either: published stays empty and the sheet opens all the same.
  if (!markerId.empty()) {
    auto fetching = common::fetchOnlineMarkerCached(markerId);
    if (auto details = co_await std::move(fetching)) published = details->marker;
  }
  // From here on only the anchor may be used, since context would dangle if the widget went away
  // during the wait.
  if (!anchor) co_return false;
  user_data::readMarkerOverrides();
  MarkerOverrideSheetState::Inputs inputs;
  inputs.markerId = markerId;
  inputs.published = std::move(published);
  inputs.savedOverride = markerId.empty() ? std::nullopt : user_data::markerOverrideOf(markerId);
  inputs.onOverrideChanged = std::move(onOverrideChanged);
  inputs.imperial = common::usesImperialUnits();
  MarkerOverrideServices services = defaultMarkerOverrideServices();
  // Replaces the default image service so that the picker opens over this anchor with the limits
  // above. The picker is looked up at each call, so one set in the meantime is used.
  services.pickImages = [anchor](int limit) -> QCoro::Task<std::vector<PickedImage>> {
    return correctionImagePicker().pickImages(anchor, limit, kPickMaxDimension, kPickQuality);
  };
  // This coroutine keeps its own reference until it ends, so the state stays alive while the popup
  // is awaited even if the sheet is deleted first.
  auto state = MarkerOverrideSheetState::create(std::move(inputs), std::move(services));
  // Made under the anchor so that it finds its messages; the popup takes it over.
  auto* sheet = new MarkerOverrideSheet(state, anchor);
  auto showing = common::showOverlaySheet(anchor, sheet);
  const nlohmann::json result = co_await std::move(showing);
  // Only a boolean true counts. The type is tested first because get<bool>() throws on null, which
  // a popup closed without a result may give.
  co_return result.is_boolean() && result.get<bool>();
}

}  // namespace orvane::map
