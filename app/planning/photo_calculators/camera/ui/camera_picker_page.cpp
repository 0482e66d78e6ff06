/*
 * Lets the user search and filter a list of cameras and hands the choice back through the
 * navigator as JSON. The constructor restores the remembered filters, takes the cameras the source
 * has at hand and starts a load; the widgets are built at the first show, so the rebuild methods
 * must cope with their absence. A filter change is written both to the page's filters and to the
 * process-wide memory before the rows and the chips it affects are rebuilt. A finished load
 * replaces the cameras and rebuilds from the same filters.
 */
#include "planning/photo_calculators/camera/ui/camera_picker_page.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/photo_calculators/camera/sensor_entries.h"
#include "planning/photo_calculators/camera/ui/camera_picker_list.h"
#include "planning/photo_calculators/camera/ui/maker_badge.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

// One chip of the size-class and maker rows: rounded, accent while selected,
// with the maker's badge in front when it stands for a maker.
class PickerChip : public QAbstractButton {
 public:
  PickerChip(QString text, std::optional<std::string> badgeMaker, bool selected, QWidget* parent)
      : QAbstractButton(parent), badgeMaker_(std::move(badgeMaker)) {
    setText(std::move(text));
    // A click toggles the checked state by itself; the rebuild that follows sets it from the
    // filters again.
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    platform::ui::Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(platform::ui::Theme::of(this).font(0.9, 600));
    // Must agree with paintEvent: the badge and its 6 px gap here, and below 24 px for the 12 px
    // margins on both sides.
    const int badge = badgeMaker_ ? MakerBadge::kSize + 6 : 0;
    return {metrics.horizontalAdvance(text()) + badge + 24, 32};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const platform::ui::ThemeColors& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The radius is half the chip's 32 px height, which makes the ends round; the half pixel keeps
    // the border inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(shape, isChecked() ? colors.accent : colors.surfaceAlt);
    painter.setPen(isChecked() ? colors.accentBorder : colors.border);
    painter.drawPath(shape);
    int left = 12;
    if (badgeMaker_) {
      paintMakerBadge(painter, QRectF(left, (height() - MakerBadge::kSize) / 2.0, MakerBadge::kSize, MakerBadge::kSize),
                      *badgeMaker_, colors.dimText);
      left += MakerBadge::kSize + 6;
    }
    painter.setFont(theme.font(0.9, 600));
    painter.setPen(isChecked() ? colors.accentInk : colors.text);
    painter.drawText(QRect(left, 0, width() - left - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  std::optional<std::string> badgeMaker_;
};

// A row of chips that scrolls sideways; returns the row's layout.
QHBoxLayout* chipRow(QVBoxLayout* column, const char* name, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QString::fromLatin1(name));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the strip's width follow its chips as they are added and removed.
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(40);
  scroll->viewport()->setAutoFillBackground(false);
  // Made without a parent, as setWidget below hands it to the scroll area.
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(16, 4, 16, 4);
  row->setSpacing(8);
  // Keeps the chips to the left. It must stay the row's last item, since clearChips leaves exactly
  // one item and chips are inserted before it.
  row->addStretch(1);
  scroll->setWidget(strip);
  column->addWidget(scroll);
  return row;
}

void clearChips(QHBoxLayout* row) {
  // Stops at the one item left, the stretch from chipRow.
  while (row->count() > 1) {
    QLayoutItem* item = row->takeAt(0);
    // takeAt gives up the layout item but not its widget, so the two are deleted separately.
    // deleteLater keeps the chip alive until control is back in the event loop.
    if (QWidget* chip = item->widget()) chip->deleteLater();
    delete item;
  }
}

// Process-wide: the filters outlive every page of the run.
RememberedCameraPickerFilters& memory() {
  static RememberedCameraPickerFilters remembered;
  return remembered;
}

}  // namespace

RememberedCameraPickerFilters& rememberedCameraPickerFilters() { return memory(); }

// A missing maker or megapixel count leaves its key out, which cameraFromPickerResult reads back
// as none.
nlohmann::json cameraPickerResult(const common::CameraSensor& camera) {
  nlohmann::json result{{"name", camera.name}, {"w", camera.widthMm}, {"h", camera.heightMm}};
  if (camera.maker) result["maker"] = *camera.maker;
  if (camera.megapixels) result["mp"] = *camera.megapixels;
  return result;
}

// The reverse of cameraPickerResult. Name, width and height are required, and without them there
// is no camera; a maker or megapixel value that is missing or of the wrong type is merely left
// empty.
std::optional<common::CameraSensor> cameraFromPickerResult(const nlohmann::json& result) {
  if (!result.is_object()) return std::nullopt;
  const auto name = result.find("name");
  const auto width = result.find("w");
  const auto height = result.find("h");
  // Each iterator is compared with end() before it is followed. is_number accepts integers too, so
  // a width written as 36 is read as 36.0.
  if (name == result.end() || !name->is_string() || width == result.end() || !width->is_number() ||
      height == result.end() || !height->is_number()) {
    return std::nullopt;
  }
  common::CameraSensor camera{.name = name->get<std::string>(),
                              .maker = std::nullopt,
                              .widthMm = width->get<double>(),
                              .heightMm = height->get<double>(),
                              .megapixels = std::nullopt};
  if (const auto maker = result.find("maker"); maker != result.end() && maker->is_string()) {
    camera.maker = maker->get<std::string>();
  }
  if (const auto mp = result.find("mp"); mp != result.end() && mp->is_number()) camera.megapixels = mp->get<double>();
  return camera;
}

CameraPickerPage::CameraPickerPage(CameraPickerSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
  setObjectName(QStringLiteral("cameraPickerPage"));
  const RememberedCameraPickerFilters& remembered = memory();
  // The memory holds the query as typed, for the search field; the filters hold its normalised
  // form, for matching.
  filters_ = {.query = normalisePickerQuery(remembered.query),
              .typeFilter = remembered.typeFilter,
              .remoteOnly = remembered.remoteOnly,
              .makerFilter = remembered.maker};
  // The list shows at once: the built-in bodies until a load has succeeded.
  specs_ = source_.currentSpecs();
  // The load may finish before the page is first shown. The null checks in the rebuild methods and
  // updateActions allow for that, and build then uses the loaded cameras.
  platform::runDetached(reloadCameraList(false));
}

CameraPickerPage::~CameraPickerPage() = default;

void CameraPickerPage::showEvent(QShowEvent* event) {
  // Built when first shown: the texts come from the messages above the page.
  if (!built_) build();
  QWidget::showEvent(event);
}

const std::vector<CameraPickerRow>& CameraPickerPage::rows() const {
  // Before the build there is no list to ask; the static vector gives the returned reference
  // something that outlives the call.
  static const std::vector<CameraPickerRow> none;
  return list_ ? list_->rows() : none;
}

void CameraPickerPage::build() {
  // Set first, so that another show event cannot start a second build.
  built_ = true;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  // The search field: the search icon in front, a clear button while there is text.
  auto* searchRow = new QWidget(body);
  auto* searchLayout = new QHBoxLayout(searchRow);
  searchLayout->setContentsMargins(16, 4, 16, 4);
  searchLayout->setSpacing(8);
  searchLayout->addWidget(common::iconLabel("search", 20, colors.dimText, searchRow));
  search_ = common::themedLineEdit(searchRow);
  search_->setObjectName(QStringLiteral("cameraPickerSearch"));
  search_->setPlaceholderText(viewMessage(this, "cam_pick_search"));
  // The text as typed, not the normalised query.
  search_->setText(QString::fromStdString(memory().query));
  search_->deselect();
  searchLayout->addWidget(search_, 1);
  auto* clear = new common::RoundIconButton(
      "close",
      [this] {
        // clear() does not send textEdited, which reports only the user's own edits, so the query
        // has to be reset separately.
        search_->clear();
        setQuery({});
      },
      {.tooltip = viewMessage(this, "action_clear"), .iconSize = 18}, searchRow);
  clear->setObjectName(QStringLiteral("cameraPickerClear"));
  clearButton_ = clear;
  searchLayout->addWidget(clear);
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { setQuery(text); });
  column->addWidget(searchRow);

  sizeChips_ = chipRow(column, "cameraPickerSizeClasses", body);
  makerChips_ = chipRow(column, "cameraPickerMakers", body);

  auto* divider = new QFrame(body);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name()));
  column->addWidget(divider);

  listStack_ = new QStackedWidget(body);
  auto* scroll = new QScrollArea(listStack_);
  scroll->setObjectName(QStringLiteral("cameraPickerScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* listHolder = new QWidget;
  auto* listColumn = new QVBoxLayout(listHolder);
  listColumn->setContentsMargins(0, 0, 0, 0);
  // The list asks for a label only when it paints a row, so thousands of cameras need no texts
  // made in advance.
  list_ = new CameraPickerList(
      [this](const common::CameraSensor& camera) {
        return QString::fromStdString(formatSensorLabel(*common::appLocalizationsOf(this), camera));
      },
      [this](const common::CameraSensor& camera) { choose(camera); }, listHolder);
  listColumn->addWidget(list_);
  // The list has a fixed height; the stretch takes up the rest, so a short list stays at the top.
  listColumn->addStretch(1);
  scroll->setWidget(listHolder);
  // Must be added before the empty text: rebuildRows returns to the scroll area by index 0.
  listStack_->addWidget(scroll);
  emptyText_ = common::themedLabel({}, listStack_, 1.0, 400, colors.dimText);
  emptyText_->setObjectName(QStringLiteral("cameraPickerEmpty"));
  emptyText_->setAlignment(Qt::AlignCenter);
  listStack_->addWidget(emptyText_);
  column->addWidget(common::wrapMouseDragScroll(listStack_), 1);

  remoteButton_ = new common::RoundIconButton(
      "usb", [this] { toggleRemoteOnly(); }, {.tooltip = viewMessage(this, "cam_pick_remote_supported")});
  remoteButton_->setObjectName(QStringLiteral("cameraPickerRemote"));
  // The refresh button and the spinner share one holder of fixed size and take turns in it, so the
  // title bar does not shift during a refresh.
  auto* refreshHolder = new QWidget;
  refreshHolder->setFixedSize(common::RoundIconButton::kSize, common::RoundIconButton::kSize);
  refreshButton_ = new common::RoundIconButton(
      "refresh", [this] { refresh(); }, {.tooltip = viewMessage(this, "action_refresh")}, refreshHolder);
  refreshButton_->setObjectName(QStringLiteral("cameraPickerRefresh"));
  refreshSpinner_ = new common::LoadingSpinner(18, 2, colors.accent, refreshHolder);
  refreshSpinner_->move((common::RoundIconButton::kSize - 18) / 2, (common::RoundIconButton::kSize - 18) / 2);

  auto* scaffold = new common::ToolPageScaffold({.title = viewMessage(this, "cam_pick_title"),
                                                 .body = body,
                                                 .actions = {remoteButton_, refreshHolder}},
                                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  // The filters and cameras are already in place, so these calls only bring the new widgets in
  // line with them.
  rebuildSizeChips();
  rebuildMakerChips();
  rebuildRows();
  updateActions();
}

void CameraPickerPage::setQuery(const QString& raw) {
  // Both forms are stored: the normalised one for matching, the raw one so that a later page can
  // show the text as it was typed.
  filters_.query = normalisePickerQuery(raw.toStdString());
  memory().query = raw.toStdString();
  rebuildRows();
}

void CameraPickerPage::setTypeFilter(std::optional<common::SensorType> type) {
  filters_.typeFilter = type;
  memory().typeFilter = type;
  rebuildSizeChips();
  // The offered makers are worked out from the filters, so a new size class can change them.
  rebuildMakerChips();
  rebuildRows();
}

void CameraPickerPage::setMakerFilter(std::optional<std::string> maker) {
  // Copied here and moved only in the next line; the other way round the filter would get a
  // moved-from value.
  filters_.makerFilter = maker;
  memory().maker = std::move(maker);
  rebuildMakerChips();
  rebuildRows();
}

void CameraPickerPage::toggleRemoteOnly() {
  filters_.remoteOnly = !filters_.remoteOnly;
  memory().remoteOnly = filters_.remoteOnly;
  // A maker outside the supported ones is dropped when the remote filter goes on, from the page
  // and the memory alike. Otherwise the two filters together would ask for remote bodies of a
  // maker that has none listed. Switching the filter off leaves the maker alone.
  if (filters_.remoteOnly && filters_.makerFilter) {
    const std::vector<std::string>& makers = source_.remoteSupportedMakers;
    if (std::find(makers.begin(), makers.end(), *filters_.makerFilter) == makers.end()) {
      filters_.makerFilter.reset();
      memory().maker.reset();
    }
  }
  rebuildMakerChips();
  rebuildRows();
  updateActions();
  common::showSnackMessage(
      this, viewMessage(this, filters_.remoteOnly ? "cam_pick_remote_supported_caption" : "cam_pick_showing_all"));
}

void CameraPickerPage::refresh() {
  // One refresh at a time; reloadCameraList sets the flag for a forced load and clears it once the
  // load is back.
  if (refreshing_) return;
  common::showSnackMessage(this, viewMessage(this, "cam_pick_refreshing"));
  platform::runDetached(reloadCameraList(true));
}

QCoro::Task<> CameraPickerPage::reloadCameraList(bool force) {
  // Only a forced load shows itself as running; the one from the constructor swaps the cameras
  // without a spinner or a message.
  if (force) {
    refreshing_ = true;
    loading_ = true;
    rebuildRows();
    updateActions();
  }
  // Turns null when the page is destroyed, which can happen while the coroutine is suspended and
  // would leave `this` dangling.
  QPointer<CameraPickerPage> self(this);
  // The load runs in this frame, not in the page's copy, which may go first.
  const auto load = source_.load;
  std::vector<common::SensorSpec> loaded = co_await load(force);
  // The page may have closed while the database loaded.
  if (!self) co_return;
  // Nothing below suspends again, so the one check above covers all further use of the page.
  specs_ = std::move(loaded);
  // Both flags are cleared before the rebuilds, as rebuildRows reads loading_ for the empty text
  // and updateActions reads refreshing_ for the spinner.
  loading_ = false;
  refreshing_ = false;
  rebuildMakerChips();
  rebuildRows();
  updateActions();
  if (force) {
    // Takes down the message on show, normally the one from the start of the refresh, before the
    // count appears.
    if (common::SnackBarMessenger* messenger = common::SnackBarMessenger::of(this)) messenger->hideCurrent();
    common::showSnackMessage(
        this, viewMessage(this, "cam_pick_refreshed", {{"count", static_cast<std::int64_t>(specs_.size())}}));
  }
}

void CameraPickerPage::rebuildSizeChips() {
  // Null until the page is built.
  if (!sizeChips_) return;
  clearChips(sizeChips_);
  int at = 0;
  for (const SizeClassFilter& filter : sizeClassFilters()) {
    auto* chip = new PickerChip(QString::fromStdString(sizeClassChipName(*common::appLocalizationsOf(this), filter.key)),
                                std::nullopt, filter.type == filters_.typeFilter, nullptr);
    chip->setObjectName(QStringLiteral("sizeClassChip_") + QString::fromLatin1(filter.key));
    // The type is copied into the lambda, since a click comes long after the loop variable is
    // gone.
    connect(chip, &QAbstractButton::clicked, this, [this, type = filter.type] {
      // Deferred: the chip goes with the rebuild its click starts.
      QMetaObject::invokeMethod(this, [this, type] { setTypeFilter(type); }, Qt::QueuedConnection);
    });
    // The rising index keeps the chips in filter order and ahead of the stretch. Inserting a chip
    // also gives it a parent, which it was made without.
    sizeChips_->insertWidget(at++, chip);
  }
}

void CameraPickerPage::rebuildMakerChips() {
  // Worked out before the null check, so the values are current even while the page has no
  // widgets.
  makerValues_ = makerChipValues(specs_, filters_, source_.isRemoteSupported);
  if (!makerChips_) return;
  clearChips(makerChips_);
  int at = 0;
  for (const std::optional<std::string>& maker : makerValues_) {
    // An empty maker stands for all makers. It equals an empty filter, so this chip is the
    // selected one while no maker is filtered.
    auto* chip = new PickerChip(maker ? QString::fromStdString(*maker) : viewMessage(this, "cam_pick_all_makers"), maker,
                                maker == filters_.makerFilter, nullptr);
    chip->setObjectName(QStringLiteral("makerChip"));
    chip->setProperty("maker", maker ? QString::fromStdString(*maker) : QString());
    connect(chip, &QAbstractButton::clicked, this, [this, maker] {
      // Queued for the same reason as with the size chips. With the page as context object, Qt
      // drops the call if the page is destroyed first.
      QMetaObject::invokeMethod(this, [this, maker] { setMakerFilter(maker); }, Qt::QueuedConnection);
    });
    makerChips_->insertWidget(at++, chip);
  }
}

void CameraPickerPage::rebuildRows() {
  if (!list_) return;
  // Held for the whole call, because the lambda below uses the messages by reference.
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
  list_->setRows(buildPickerRows(specs_, filters_, source_.isRemoteSupported, messages->message("cam_pick_common"),
                                 [&messages](const std::string& key) { return genericFormatName(*messages, key); }));
  clearButton_->setVisible(!filters_.query.empty());
  // No rows means either that a load is running or that nothing matches the filters; loading_
  // decides which text is shown.
  if (list_->rows().empty()) {
    emptyText_->setText(viewMessage(this, loading_ ? "cam_pick_loading" : "cam_pick_empty"));
    listStack_->setCurrentWidget(emptyText_);
  } else {
    listStack_->setCurrentIndex(0);
  }
}

void CameraPickerPage::updateActions() {
  // Stands for the refresh button and the spinner as well, since build makes all three before it
  // first calls this method.
  if (!remoteButton_) return;
  remoteButton_->setSelected(filters_.remoteOnly);
  remoteButton_->setColors(std::nullopt, filters_.remoteOnly ? std::optional<QColor>(platform::ui::Theme::of(this).colors().accent)
                                                             : std::nullopt);
  // Exactly one of the two is shown at a time.
  refreshButton_->setVisible(!refreshing_);
  refreshSpinner_->setVisible(refreshing_);
}

void CameraPickerPage::choose(const common::CameraSensor& camera) {
  // The result is built before pop runs, which matters because `camera` refers into the rows of
  // this page's list. Without a navigator above the page the choice has no effect.
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop(cameraPickerResult(camera));
}

}  // namespace orvane::planning
