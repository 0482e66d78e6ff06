/*
 * Shows a published marker in a selection sheet and, on request, in a details popup.
 * PublicMarkerSheet creates a shared PublicMarkerSheetState for each selection and refreshes its
 * action bar and author line when that state reports a change; a pin change refreshes the bar
 * alone. Building waits for a parent, and start() must have the state and the bar ready before it
 * opens the state, because rebuild() uses both. The sheet's coroutines share ownership of the
 * state and watch the widget through a QPointer, so they can finish after the sheet is gone.
 * PublicMarkerDetails loads through a function it is given, then replaces its spinner with cards.
 */
#include "map/selection/ui/public_marker/public_marker_sheet.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

#include "base/text_trim.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/markers/marker_publish_error.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/public_marker/core/marker_category.h"
#include "map/selection/ui/override/marker_override_sheet.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QString text(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}

QString q(const std::string& value) { return QString::fromStdString(value); }

const char* categoryKey(MarkerCategory category) {
  switch (category) {
    case MarkerCategory::terrain: return "text_terrain";
    case MarkerCategory::camera: return "text_camera";
    case MarkerCategory::travel: return "udl_category_travel";
    case MarkerCategory::building: return "udl_category_building";
    case MarkerCategory::nature: return "udl_category_nature";
    case MarkerCategory::general: return "udl_category_general";
  }
  // Reached only by a value outside the enumerators, which falls back to the general category.
  return "udl_category_general";
}

// A stored length in thousandths of a metre as the popup shows it.
QString storedLength(const QWidget* view, std::int64_t millimetres) {
  // Zero stands for a length that was not given, so a real elevation of 0 also reads as not set.
  // Other values are divided into metres: 12340 becomes 12.34 before formatting.
  if (millimetres == 0) return text(view, "hmsel_not_set");
  return q(common::formatHeight(static_cast<double>(millimetres) / 1000.0, 1));
}

// Whether the pin is already within a metre of the point.
bool pinAt(HomeMapPinKind kind, const common::GeoPoint& point) {
  const auto& pin = pinLocationNotifier(kind).value();
  // Strictly less than one metre, and false for a pin that is not set, so in both remaining cases
  // the pin chip is offered.
  return pin && common::distanceBetween(*pin, point) < 1.0;
}

// A box in the surface colour with a border and corners of 12, padded 12 x 8.
QFrame* sheetCard(QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName("sheetCard");
  const auto& colors = Theme::of(parent).colors();
  // The selector names the object because QLabel is itself a QFrame: a rule for plain QFrame would
  // also draw the border and background around each label inside the card.
  card->setStyleSheet(QString("QFrame#sheetCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                          .arg(colors.surface.name(), colors.border.name()));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(0);
  return card;
}

QLabel* styledLabel(const QString& value, QWidget* parent, double points, int weight, const QColor& colour) {
  auto* label = new QLabel(value, parent);
  QFont font = Theme::of(parent).font(1.0, weight);
  // The theme supplies the family and weight; its size is replaced by the fixed point size.
  font.setPointSizeF(points);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// A label in a box 112 wide, then the value (an empty value reads "Not set").
void addLabelValueRow(QFrame* card, const QString& label, QString value, const char* name) {
  const auto& colors = Theme::of(card).colors();
  auto* row = new QWidget(card);
  row->setObjectName(name);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 4);
  auto* caption = styledLabel(label, row, 12, 400, colors.dimText);
  // A fixed caption width lines up the values of all rows in a card.
  caption->setFixedWidth(112);
  if (value.isEmpty()) value = text(card, "hmsel_not_set");
  auto* shown = styledLabel(value, row, 13, 600, colors.text);
  shown->setObjectName("value");
  line->addWidget(caption);
  line->addWidget(shown, 1);
  card->layout()->addWidget(row);
}

}  // namespace

// Services without a fetchMarker function are replaced as a whole by the default ones; services
// that have it are taken as they are, with nothing filled in.
PublicMarkerSheet::PublicMarkerSheet(const SelectionSheetContext& context, PublicMarkerServices services,
                                     QWidget* parent)
    : QWidget(parent), services_(services.fetchMarker ? std::move(services) : defaultPublicMarkerServices()) {
  setObjectName("publicMarkerSheet");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(6);
  for (HomeMapPinKind kind : {HomeMapPinKind::camera, HomeMapPinKind::scene}) {
    // The pin chips depend on how near each pin is to the marker, so a pin change renews the
    // actions. The null test covers the time before start(): sheetActions() reads state_, and
    // start() sets that before it makes the bar.
    contextListeners_.push_back(pinLocationNotifier(kind).addListener([this] {
      if (bar_ != nullptr) bar_->setActions(sheetActions(), std::string("publicMarker"));
    }));
  }
  // The host builds the sheet before it takes it in.
  if (parentWidget() != nullptr) {
    start(context.request);
  } else {
    pending_ = context.request;
  }
}

// Finishes the construction of a sheet made without a parent. Qt sends ParentChange after the new
// parent is set, so parentWidget() is already the new one here.
bool PublicMarkerSheet::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange && pending_ && parentWidget() != nullptr) {
    const SelectionSheetRequest request = std::move(*pending_);
    // Cleared before start(), so that the build happens once and later selections go straight to
    // start().
    pending_.reset();
    start(request);
  }
  return QWidget::event(event);
}

PublicMarkerSheet::~PublicMarkerSheet() {
  // Running coroutines and tap handlers may still share the state, so dropping this reference need
  // not destroy it; closing it here ends its use by the sheet. It is null when the sheet never got
  // a parent.
  if (state_) state_->close();
}

void PublicMarkerSheet::selectionChanged(const SelectionSheetRequest& request) {
  if (pending_) {
    // Nothing is built yet, so the newer request simply takes the place of the waiting one and the
    // older is never shown.
    pending_ = request;
    return;
  }
  start(request);
}

// Switches the sheet to another marker, and also does the first build. The old state is closed
// before it is replaced, since others may still hold it.
void PublicMarkerSheet::start(const SelectionSheetRequest& request) {
  if (state_) state_->close();
  state_ = PublicMarkerSheetState::create(request.itemId, request.title.value_or(text(this, "hmsel_marker").toStdString()),
                                          request.point, services_);
  stateListener_ = state_->changes().addListener([this] { rebuild(); });
  if (panel_ != nullptr) panel_->deleteLater();
  panel_ = nullptr;
  // A marker without a point has no panel, and sheetActions() then leaves out the pin chips too.
  if (state_->point()) {
    SelectionPanel::Content content;
    content.point = *state_->point();
    content.title = q(state_->title());
    content.copyName = q(state_->title());
    content.icon = "place_outlined";
    content.identifier = "home.selection.publicMarker";
    panel_ = new SelectionPanel(std::move(content), this);
    // Index 0 keeps the panel on top even when the bar and the author line are left from an
    // earlier selection.
    column_->insertWidget(0, panel_);
  }
  // Made once and reused for later selections; rebuild() brings their contents up to date.
  if (bar_ == nullptr) {
    bar_ = new SheetActionBar(sheetActions(), std::string("publicMarker"), this);
    column_->addWidget(bar_);
    authorNote_ = new QLabel(this);
    authorNote_->setObjectName("authorNote");
    authorNote_->setContentsMargins(12, 0, 12, 6);
    authorNote_->setFont(Theme::of(this).font(0.85));
    QPalette palette = authorNote_->palette();
    palette.setColor(QPalette::WindowText, Theme::of(this).colors().dimText);
    authorNote_->setPalette(palette);
    column_->addWidget(authorNote_);
  }
  // Opened only now because a change it reports runs rebuild(), which uses the bar and the author
  // line without a null test. The explicit rebuild() afterwards refreshes a reused bar even if
  // opening reports nothing.
  state_->open();
  rebuild();
}

std::vector<SheetAction> PublicMarkerSheet::sheetActions() {
  std::vector<SheetAction> list;
  const auto& point = state_->point();
  if (point) {
    // Without an icon code, or with one that has no pin role, this stays empty and equals neither
    // role, so no pin chip appears.
    const std::optional<MarkerPinRole> role =
        state_->onlineMarkerIconCode() ? markerPinKind(*state_->onlineMarkerIconCode()) : std::nullopt;
    if (role == MarkerPinRole::camera && !pinAt(HomeMapPinKind::camera, *point)) {
      SheetAction camera;
      camera.id = "pinCamera";
      camera.icon = "photo_camera_outlined";
      camera.label = text(this, "hmsel_pin_camera");
      // Copies the point, so the tap places the pin of the marker the chip was made for.
      camera.onTap = [target = *point] {
        PinPlacementOptions options;
        options.checkRooftop = true;
        placeHomeMapPin(HomeMapPinKind::camera, target, options);
      };
      list.push_back(std::move(camera));
    }
    if (role == MarkerPinRole::scene && !pinAt(HomeMapPinKind::scene, *point)) {
      SheetAction scene;
      scene.id = "pinScene";
      scene.icon = "landscape_outlined";
      scene.label = text(this, "hmsel_pin_scene");
      // Shares ownership of the state, so the tap acts on this marker's state even if the sheet
      // has moved on to another.
      scene.onTap = [state = state_] { state->pinSceneFromMarker(); };
      list.push_back(std::move(scene));
    }
  }
  if (state_->approvable()) {
    // Relies on approvable() being true only when there is a marker record to dereference.
    const bool hasModel = state_->markerRecord()->marker.model.has_value();
    SheetAction approve;
    approve.id = "approve";
    approve.icon = "verified";
    approve.label = text(this, hasModel ? "mreview_action" : "text_approve");
    // While an approval is running the chip stays in the bar without a tap handler.
    if (!state_->approving()) approve.onTap = [this] { platform::runDetached(approveSharedMarker()); };
    list.push_back(std::move(approve));
  }
  SheetAction info;
  info.id = "info";
  info.icon = "info_outlined";
  info.label = text(this, "text_info");
  info.onTap = [this] { openInfo(); };
  list.push_back(std::move(info));
  SheetAction override;
  override.id = "override";
  const bool on = state_->overrideHasEffect();
  override.icon = on ? "tune" : "tune_outlined";
  override.label = text(this, on ? "hmsel_override_on" : "hmsel_override");
  override.highlighted = on;
  override.onTap = [this] { openOverride(); };
  list.push_back(std::move(override));
  return list;
}

// Needs both the state and the bar. An author name of blanks alone counts as missing and hides the
// line.
void PublicMarkerSheet::rebuild() {
  bar_->setActions(sheetActions(), std::string("publicMarker"));
  const std::string author = state_->authorName() ? std::string(base::trimmedText(*state_->authorName())) : "";
  authorNote_->setVisible(!author.empty());
  authorNote_->setText(author.empty() ? QString() : text(this, "hmsel_marker_author_note", {{"name", author}}));
}

// Approves the marker and reports the outcome in a snack message. It tests approving() again
// because a tap may come from an action built before the approval began.
QCoro::Task<> PublicMarkerSheet::approveSharedMarker() {
  if (state_->approving() || !state_->markerRecord()) co_return;
  QPointer<PublicMarkerSheet> self(this);
  if (state_->markerRecord()->marker.model) {
    // A submitted model is approved through its review, which this build
    // does not have.
    common::showSnackMessage(this, text(this, "home_not_available"));
    co_return;
  }
  // Held locally because state_ may be replaced, or the sheet destroyed, while the approval is
  // awaited; after the await only `state` and a tested `self` are used.
  const std::shared_ptr<PublicMarkerSheetState> state = state_;
  try {
    co_await state->approve();
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    // Logged before the test of `self`, so a failure is recorded even when the sheet has closed in
    // the meantime.
    platform::logLine("[markers] approving " + state->objectId().value_or("") +
                      " failed: " + platform::describeError(error));
    if (!self) co_return;
    // A recognised publishing error has its own message; another one is shown in the general
    // failure text with its description.
    const std::optional<std::string> known = common::markerPublishErrorMessage(*common::appMessagesOf(self), error);
    common::showSnackMessage(self, known ? QString::fromStdString(*known)
                                         : text(self, "hmsel_action_failed",
                                                {{"error", platform::describeError(error)}}));
    co_return;
  }
  if (self) common::showSnackMessage(self, text(self, "hmsel_marker_approved"));
}

void PublicMarkerSheet::openInfo() {
  const std::shared_ptr<PublicMarkerSheetState> state = state_;
  // The loader owns a share of the state, so the popup keeps loading the marker it was opened for
  // after a change of selection.
  auto* details = new PublicMarkerDetails([state] { return state->fetchPublicMarker(); }, this);
  platform::runDetached(common::showOverlaySheet(this, details));
}

void PublicMarkerSheet::openOverride() {
  QPointer<PublicMarkerSheet> self(this);
  const std::shared_ptr<PublicMarkerSheetState> state = state_;
  // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
  // parameters in its own frame, while captures would vanish with this temporary lambda at the
  // first suspension.
  platform::runDetached([](QPointer<PublicMarkerSheet> sheet, std::shared_ptr<PublicMarkerSheetState> shown) -> QCoro::Task<> {
    auto opening = openMarkerOverrideSheet(sheet, shown->objectId().value_or(std::string()));
    co_await std::move(opening);
    // Once the override sheet is done, its result is read again, but only while the sheet exists
    // and this state is still the one shown.
    if (sheet && shown->shown()) shown->loadMarkerOverride();
  }(self, state));
}

PublicMarkerDetails::PublicMarkerDetails(Loader loader, QWidget* parent) : QWidget(parent) {
  setObjectName("publicMarkerDetails");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(24, 24, 24, 24);
  column_->addWidget(new common::LoadingSpinner(std::nullopt, 4, QColor(), this), 0, Qt::AlignCenter);
  QPointer<PublicMarkerDetails> self(this);
  // Parameters instead of captures keep the loader alive in the coroutine frame until the load
  // ends. An empty loader leaves `details` empty, which shows the unavailable card.
  platform::runDetached([](QPointer<PublicMarkerDetails> view, Loader load) -> QCoro::Task<> {
    std::optional<common::OnlineMarkerDetails> details;
    if (load) {
      auto loading = load();
      details = co_await std::move(loading);
    }
    if (view) view->showDetails(details);
  }(self, std::move(loader)));
}

void PublicMarkerDetails::showDetails(const std::optional<common::OnlineMarkerDetails>& details) {
  loading_ = false;
  // takeAt() hands over the layout item but not its widget, so both are disposed of here. The
  // widget is hidden first because deleteLater() leaves it in place until the event loop runs
  // again.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  column_->setContentsMargins(16, 12, 16, 16);
  column_->setSpacing(8);
  if (!details) {
    QFrame* card = sheetCard(this);
    addLabelValueRow(card, text(this, "text_status"), text(this, "hmsel_marker_details_unavailable"), "status");
    column_->addWidget(card);
    return;
  }
  const auto& colors = Theme::of(this).colors();
  QFrame* about = sheetCard(this);
  addLabelValueRow(about, text(this, "text_name"), q(details->marker.name), "name");
  addLabelValueRow(about, text(this, "hmsel_author"),
                   details->authorName && !details->authorName->empty() ? q(*details->authorName)
                                                                        : text(this, "hmsel_unknown"),
                   "author");
  addLabelValueRow(about, text(this, "text_category"),
                   text(this, categoryKey(markerCategoryOf(details->marker.iconId))), "category");
  // Without tags the row is left out, whereas a missing author gets a row reading unknown.
  if (!details->tags.empty()) {
    QStringList tags;
    for (const std::string& tag : details->tags) tags << q(tag);
    addLabelValueRow(about, text(this, "udl_tags"), tags.join(", "), "tags");
  }
  column_->addWidget(about);

  QFrame* size = sheetCard(this);
  auto* grid = new QWidget(size);
  auto* pairs = new QHBoxLayout(grid);
  pairs->setContentsMargins(0, 4, 0, 4);
  pairs->setSpacing(10);
  const std::pair<const char*, std::int64_t> lengths[] = {{"text_width", details->widthMillimetres},
                                                          {"text_height", details->heightMillimetres},
                                                          {"text_elevation", details->elevationMillimetres}};
  for (const auto& [key, millimetres] : lengths) {
    auto* pair = new QWidget(grid);
    // The message key doubles as the object name of the pair, which tells the three labels named
    // "value" apart.
    pair->setObjectName(key);
    auto* stacked = new QVBoxLayout(pair);
    stacked->setContentsMargins(0, 0, 0, 0);
    stacked->setSpacing(2);
    stacked->addWidget(styledLabel(text(this, key), pair, 11, 400, colors.dimText));
    auto* value = styledLabel(storedLength(this, millimetres), pair, 14, 700, colors.text);
    value->setObjectName("value");
    stacked->addWidget(value);
    // Equal stretch gives the three lengths the same share of the width.
    pairs->addWidget(pair, 1);
  }
  size->layout()->addWidget(grid);
  column_->addWidget(size);

  const std::string notes(base::trimmedText(details->notes));
  if (!notes.empty()) {
    QFrame* card = sheetCard(this);
    addLabelValueRow(card, text(this, "me_card_notes"), q(notes), "notes");
    column_->addWidget(card);
  }
  QFrame* rating = sheetCard(this);
  // No text means there are no ratings to show, and the row then reads not rated.
  const std::optional<std::string> ratings = positiveRatingsText(details->ratings);
  addLabelValueRow(rating, text(this, "udl_rating"), ratings ? q(*ratings) : text(this, "hmsel_not_rated"), "rating");
  column_->addWidget(rating);
}

void registerPublicMarkerSheets(SelectionSheetRegistry& registry) {
  // The sheet is made without a parent or services, so it uses the default services and holds its
  // request until the host gives it a parent.
  registry.add(SelectionSheetKind::publicMarker,
               [](const SelectionSheetContext& context) -> QWidget* { return new PublicMarkerSheet(context); });
}

}  // namespace orvane::map
