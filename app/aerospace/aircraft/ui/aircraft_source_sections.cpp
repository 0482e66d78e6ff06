/*
 * Builds the widgets of the aircraft source page that handle scanning and the user's own sources.
 * Each section or card takes a params struct of values and callbacks and lays itself out once in
 * its constructor, so a changed selection, check state or source list needs new widgets made from
 * new params. The stop button is the exception: the scan section listens for live data changes and
 * refreshes that button in place. The sources section looks up the catalogue entry and check
 * result of each source it shows, then gives the card callbacks bound to that source.
 */
#include "aerospace/aircraft/ui/aircraft_source_sections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "aerospace/aircraft/ui/aircraft_source_texts.h"
#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/icon_pill_button.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using enum AirplaneUserSourceType;

// The theme is read from the same widget that becomes the label's parent, so the parent must
// already exist when a label is made.
QLabel* textLabel(const QString& text, double scale, int weight, const QColor& colour, QWidget* parent) {
  return common::wrappedLabel(text, platform::ui::Theme::of(parent).font(scale, weight), colour, parent);
}

// A section's title and its explanation.
void addSectionHeader(QVBoxLayout* column, QWidget* parent, const char* titleKey, const char* bodyKey) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* title = textLabel(common::viewMessage(parent, titleKey), 1.05, 700, colors.text, parent);
  title->setObjectName(QStringLiteral("sectionTitle"));
  column->addWidget(title);
  column->addWidget(textLabel(common::viewMessage(parent, bodyKey), 0.85, 400, colors.dimText, parent));
}

// An empty action is handed on unchanged, which leaves the button with nothing to run. The new
// button belongs to the given parent.
common::IconPillButton* pill(const char* objectName, std::string icon, const QString& label,
                             std::function<void()> action, QWidget* parent) {
  auto* button = new common::IconPillButton({.icon = std::move(icon), .label = label, .action = std::move(action)},
                                            parent);
  button->setObjectName(QString::fromLatin1(objectName));
  return button;
}

// Slow and challenge share the caution colour, while blocked, failed and invalid share the bad
// one. Unknown leaves the switch and gets the dim text colour. The result is the hex name without
// alpha, ready for a style attribute in rich text.
QString statusMarkColourName(SourceStatus status, const platform::ui::ThemeColors& colors) {
  switch (status) {
    case SourceStatus::working: return colors.statusGood.name();
    case SourceStatus::slow:
    case SourceStatus::challenge: return colors.statusCaution.name();
    case SourceStatus::blocked:
    case SourceStatus::failed:
    case SourceStatus::invalid: return colors.statusBad.name();
    case SourceStatus::unknown: break;
  }
  return colors.dimText.name();
}

}  // namespace

// The params are moved into the member first, so the body must read params_ and not the emptied
// argument.
AircraftSourceScanSection::AircraftSourceScanSection(AircraftSourceScanSectionParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("aircraftSourceScanSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  addSectionHeader(column, this, "airplane_source_scan_section", "airplane_source_scan_body");
  column->addSpacing(12);
  auto* buttons = new QWidget(this);
  auto* wrap = new common::WrapLayout(buttons, 10, 10);
  // Read once for icon, label and action together. While a scan runs the button shows the
  // hourglass and gets an empty action, so it cannot start a second scan.
  const bool scanning = params_.scanning;
  wrap->addWidget(pill("scanSources", scanning ? "hourglass_top" : "radar",
                       common::viewMessage(this, scanning ? "airplane_source_scanning" : "airplane_source_scan_button"),
                       scanning ? std::function<void()>() : params_.onScan, buttons));
  // Made without an action and kept in a member, because refreshStopButton gives and takes the
  // action as live data starts and stops.
  stop_ = new common::IconPillButton({.icon = "power_settings_new",
                                      .label = common::viewMessage(this, "airplane_source_stop_live_data"),
                                      .colour = platform::ui::Theme::of(this).colors().statusBad,
                                      .filled = true},
                                     buttons);
  stop_->setObjectName(QStringLiteral("stopLiveData"));
  wrap->addWidget(stop_);
  column->addWidget(buttons);
  // Needs stop_ to exist already. It sets the first state here, so the button does not have to
  // wait for a change to be reported.
  refreshStopButton();
  // The pointers are used without a null test, so each watched object must exist. The listeners
  // capture this section, which is why their handles have to be kept and released with it.
  std::vector<platform::ListenerHandle> handles;
  for (platform::Listenable* watched : params_.liveDataWatched) {
    handles.push_back(watched->addListener([this] { refreshStopButton(); }));
  }
  // Folds the handles into one whose callback clears the whole list. The shared_ptr lets the
  // closure be copied without copying the handles themselves.
  liveDataListener_ = platform::ListenerHandle([handles = std::make_shared<std::vector<platform::ListenerHandle>>(
                                                    std::move(handles))] { handles->clear(); });
}

// Asks for the current state again instead of relying on which watched object changed. A missing
// liveDataActive callback counts as not running, and the button then has no action.
void AircraftSourceScanSection::refreshStopButton() {
  const bool active = params_.liveDataActive && params_.liveDataActive();
  stop_->setAction(active ? params_.onStopLiveData : std::function<void()>());
}

UserAircraftSourceRow::UserAircraftSourceRow(UserAircraftSourceRowParams params, QWidget* parent)
    : QFrame(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("userSourceRow_") + QString::fromStdString(params_.source.id));
  setCursor(Qt::PointingHandCursor);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The object name in the selector limits the border to this card. Its labels are QFrames as
  // well, and a plain QFrame rule would draw a border around each of them. The selected state
  // shows as the accent border colour. The multi-argument arg fills the places in one pass, so a
  // percent sign in the source id is not taken for a place marker.
  setStyleSheet(QStringLiteral("UserAircraftSourceRow, QFrame#%1{background:%2;border:1px solid %3;border-radius:14px;}")
                    .arg(objectName(), colors.surface.name(QColor::HexArgb),
                         (params_.selected ? colors.accent : colors.border).name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(0);

  // The name, with the status marks at the trailing side.
  auto* top = new QHBoxLayout();
  auto* name = textLabel(QString::fromStdString(params_.source.name), 1.15, 600, colors.text, this);
  name->setObjectName(QStringLiteral("userSourceName"));
  // Limits the name to about two lines plus two pixels: a line spacing of 20 gives a maximum
  // height of 42.
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
  top->addWidget(name, 1);
  auto* marks = new QLabel(this);
  marks->setObjectName(QStringLiteral("userSourceMarks"));
  marks->setMinimumWidth(110);
  marks->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // A source without a check result is treated as unknown, so it gets that label and the dim
  // colour.
  const SourceStatus status = params_.health ? params_.health->status : SourceStatus::unknown;
  // The label goes into rich text and is escaped, so that a character such as < in a translation
  // is not read as a tag.
  QString markText = QStringLiteral("<span style='color:%1'>%2</span>")
                         .arg(statusMarkColourName(status, colors), sourceStatusLabel(this, status).toHtmlEscaped());
  // The mark for a running check goes in front of the last known status, which stays visible until
  // a new result arrives.
  if (params_.checking) markText = QStringLiteral("… ") + markText;
  if (params_.selected) {
    markText += QStringLiteral(" <span style='color:%1;font-family:\"Material Icons\"'>%2</span>")
                    .arg(colors.accent.name(), platform::ui::materialIcon("check_circle"));
  }
  marks->setText(markText);
  // These dynamic properties give the two states in a form that can be read without taking the
  // rich text apart.
  marks->setProperty("selectedMark", params_.selected);
  marks->setProperty("checkingMark", params_.checking);
  top->addWidget(marks, 0, Qt::AlignTop);
  column->addLayout(top);

  column->addSpacing(2);
  auto* type = textLabel(userSourceTypeLabel(this, params_.source.type), 0.85, 400, colors.dimText, this);
  type->setObjectName(QStringLiteral("userSourceType"));
  column->addWidget(type);
  column->addSpacing(2);

  QLabel* detail = nullptr;
  // Each case sets detail, which is used after the switch without a null test, so a new source
  // type needs its own case here.
  switch (params_.source.type) {
    case usbRtlSdr:
      detail = textLabel(common::viewMessage(this, "airplane_user_source_usb_rtl_sdr_body"), 0.85, 400, colors.dimText,
                         this);
      break;
    case catalog:
      // A catalogue source whose entry is gone keeps its card and shows a notice in the bad status
      // colour, so the user can still delete it.
      detail = params_.catalogueEntry
                   ? textLabel(QString::fromStdString(catalogueEntryDescriptionInAppLanguage(this, *params_.catalogueEntry)),
                               0.85, 400, colors.dimText, this)
                   : textLabel(common::viewMessage(this, "airplane_catalog_unavailable"), 0.85, 400, colors.statusBad,
                               this);
      break;
    case custom:
    case receiver:
    case tcpSbs:
      detail = textLabel(QString::fromStdString(params_.source.url), 0.85, 400, colors.dimText, this);
      detail->setMaximumHeight(detail->fontMetrics().lineSpacing() * 2 + 2);
      break;
  }
  detail->setObjectName(QStringLiteral("userSourceDetail"));
  column->addWidget(detail);
  // The position is shown when both coordinates are present. The test asks whether a value is set,
  // so a latitude of 0 is shown like any other number.
  const bool located = params_.source.type == receiver || params_.source.type == usbRtlSdr;
  if (located && params_.source.latitude && params_.source.longitude) {
    auto* position = textLabel(QString::fromStdString(base::fixedTextTiesAway(*params_.source.latitude, 5) + ", " +
                                                      base::fixedTextTiesAway(*params_.source.longitude, 5)),
                               0.85, 400, colors.dimText, this);
    position->setObjectName(QStringLiteral("userSourcePosition"));
    column->addWidget(position);
  }

  column->addSpacing(10);
  auto* buttons = new QWidget(this);
  auto* wrap = new common::WrapLayout(buttons, 8, 8);
  // A challenge or blocked status changes the wording of the button; the action stays onCheck in
  // both cases.
  const bool openCheck = status == SourceStatus::challenge || status == SourceStatus::blocked;
  wrap->addWidget(pill("checkSource", "radar",
                       common::viewMessage(this, openCheck ? "airplane_source_open_check" : "airplane_source_check"),
                       params_.onCheck, buttons));
  wrap->addWidget(pill("editSource", "edit", common::viewMessage(this, "action_edit"), params_.onEdit, buttons));
  wrap->addWidget(pill("deleteSource", "delete", common::viewMessage(this, "action_delete"), params_.onDelete, buttons));
  column->addWidget(buttons);
  if (params_.health) {
    column->addSpacing(6);
    auto* summary = textLabel(aircraftSourceHealthSummary(this, *params_.health), 0.75, 400, colors.dimText, this);
    summary->setObjectName(QStringLiteral("userSourceHealth"));
    column->addWidget(summary);
  }
}

// A click counts when the left button is released inside the card, so a press dragged off the card
// selects nothing. The base handler runs first because the row may no longer exist once the
// selection callback returns.
void UserAircraftSourceRow::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && params_.onSelect) {
    // Selecting rebuilds the page, and this row with it: run a copy.
    const std::function<void()> select = params_.onSelect;
    select();
  }
}

// The params are not kept after construction, so whatever a button or card needs later is copied
// into it here.
UserAircraftSourcesSection::UserAircraftSourcesSection(UserAircraftSourcesSectionParams params, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("userAircraftSourcesSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  addSectionHeader(column, this, "airplane_user_sources_section", "airplane_user_sources_body");
  column->addSpacing(12);

  // The add buttons sit in one row that scrolls sideways when the page is narrower than the row.
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroller->setWidgetResizable(true);
  auto* addRow = new QWidget(scroller);
  auto* adds = new QHBoxLayout(addRow);
  adds->setContentsMargins(0, 0, 0, 0);
  adds->setSpacing(8);
  adds->addWidget(pill("addReceiver", "settings_input_antenna",
                       common::viewMessage(this, "airplane_user_source_add_receiver"), params.onAddReceiver, addRow));
  adds->addWidget(pill("addCatalogSource", "cloud_download",
                       common::viewMessage(this, "airplane_user_source_add_catalog"), params.onAddCatalogSource, addRow));
  adds->addWidget(pill("addAggregate", "hub", common::viewMessage(this, "airplane_user_source_add_aggregate"),
                       params.onAddAggregate, addRow));
  adds->addWidget(pill("addTcpSbs", "settings_ethernet", common::viewMessage(this, "airplane_user_source_add_tcp_sbs"),
                       params.onAddTcpSbs, addRow));
  adds->addStretch(1);
  scroller->setWidget(addRow);
  // The height follows the row's size hint plus 14 pixels, so a hint of 40 gives 54. A horizontal
  // scroll bar takes its space out of this height, and the extra pixels give it room.
  scroller->setFixedHeight(addRow->sizeHint().height() + 14);
  column->addWidget(scroller);

  // Pointers into params.sources, valid because that list does not change during the constructor.
  // USB sources are left out, so a list holding nothing else shows the empty text.
  std::vector<const AircraftSourceConfig*> shown;
  for (const AircraftSourceConfig& source : params.sources) {
    if (source.type != usbRtlSdr) shown.push_back(&source);
  }
  if (shown.empty()) {
    column->addSpacing(12);
    auto* empty = textLabel(common::viewMessage(this, "airplane_user_sources_empty"), 0.9, 400,
                            platform::ui::Theme::of(this).colors().dimText, this);
    empty->setObjectName(QStringLiteral("userSourcesEmpty"));
    column->addWidget(empty);
    return;
  }
  for (const AircraftSourceConfig* source : shown) {
    column->addSpacing(8);
    std::optional<user_data::AircraftSourceCatalogEntry> entry;
    if (source->type == catalog) {
      // The loop runs to the end, so with two entries of the same id the later one is taken. A
      // source without a catalogue id matches none and its card gets no entry.
      for (const auto& candidate : params.catalogue) {
        if (candidate.sourceId == source->catalogId) entry = candidate;
      }
    }
    const auto health = params.health.find(source->id);
    const AircraftSourceConfig copy = *source;
    // Turns an action on a source into one without arguments. The returned function holds its own
    // copies of the action and the source, so it stays valid after this loop step and after params
    // is gone. An empty action stays empty, which lets the card test for it.
    const auto bind = [&copy](const std::function<void(const AircraftSourceConfig&)>& action) {
      return action ? std::function<void()>([action, copy] { action(copy); }) : std::function<void()>();
    };
    column->addWidget(new UserAircraftSourceRow(
        {.source = copy,
         .selected = params.selectedId == source->id,
         .checking = params.checkingId == source->id,
         .health = health != params.health.end() ? std::optional<AircraftSourceHealth>(health->second) : std::nullopt,
         .catalogueEntry = entry,
         .onSelect = bind(params.onToggleSelection),
         .onCheck = bind(params.onCheck),
         .onEdit = bind(params.onEdit),
         .onDelete = bind(params.onDelete)},
        this));
  }
}

// Qt lists children in the order they were created, which is the display order as long as no child
// is raised or lowered. The row class has no Q_OBJECT macro, which qobject_cast would need, hence
// dynamic_cast.
std::vector<UserAircraftSourceRow*> UserAircraftSourcesSection::rows() const {
  std::vector<UserAircraftSourceRow*> found;
  for (QObject* child : children()) {
    if (auto* row = dynamic_cast<UserAircraftSourceRow*>(child)) found.push_back(row);
  }
  return found;
}

}  // namespace orvane::aerospace
