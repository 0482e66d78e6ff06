/*
 * Builds the widgets that edit the exposure limits and hold them against the attached camera. The
 * shared exposure settings are the one meeting point: a pick in the card goes to a setter, the
 * settings' listeners then push the stored values back into the rows, and the warnings run their
 * check again. The header and the warnings also listen to the active camera driver and build
 * themselves anew when it changes. The panel only stacks these parts and passes nothing between
 * them.
 */
#include "planning/photo_calculators/camera/ui/exposure_limits_panel.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <vector>

#include "camera/connections/active_camera_driver.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/timelapse/timelapse_card_texts.h"
#include "planning/photo_calculators/camera/camera_limits_reading.h"
#include "planning/photo_calculators/camera/capture_settings_texts.h"
#include "planning/photo_calculators/camera/core/camera_reach.h"
#include "planning/photo_calculators/camera/core/ramping_priority.h"
#include "planning/photo_calculators/camera/ui/value_dropdown_row.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The localizations are looked up at each call, so text made in a later rebuild uses those in
// force at that time. Constructors pass their parent, later methods the widget itself.
l10n::cards::Messages cardTexts(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

// The attached driver when its camera is connected.
std::shared_ptr<camera::CameraDriver> connectedDriver() {
  // The shared pointer is held by value, so the driver stays alive while a caller works with it
  // even if the active one is replaced. No driver and a driver that is not connected both come
  // back as null, which leaves callers a single test.
  std::shared_ptr<camera::CameraDriver> driver = camera::activeCameraDriverValue().value();
  return driver && driver->connected() ? driver : nullptr;
}

// Copies a ladder into a vector, the form the row builders in the card take. It works for a
// container type that has value_type, begin and end, and keeps the order of the steps.
template <typename Ladder>
auto ladderValues(const Ladder& ladder) {
  return std::vector<typename Ladder::value_type>(ladder.begin(), ladder.end());
}

// The ranges the camera has reported; none for a camera whose exposure the app does not set.
camera::CameraExposureRanges learntRanges(const camera::CameraDriver& driver) {
  const camera::CameraExposureControl* exposure = driver.exposureControl();
  // Default-constructed ranges stand for nothing learnt, so callers can hand the result on without
  // a test for null.
  return exposure ? exposure->exposureRanges() : camera::CameraExposureRanges{};
}

}  // namespace

SectionLabel::SectionLabel(const std::string& text, QWidget* parent) : QLabel(qs(text), parent) {
  setObjectName(QStringLiteral("sectionLabel"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  setFont(theme.font(0.85, 700));
  setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().accent.name()));
}

// The button's own text stays empty: two child labels draw the face, which allows a right-aligned
// order with an arrow in another colour. The menu set on the button opens on a press.
RampingPriorityRow::RampingPriorityRow(int current, std::function<void(int)> onChanged, QWidget* parent)
    : QPushButton(parent), current_(current), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("rampingPriorityRow"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFont(theme.font(1.0, 600));
  // Qt's own menu indicator is hidden because the arrow label below takes its place; otherwise two
  // arrows would show.
  setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                               "QPushButton::menu-indicator { image: none; width: 0; }"));
  setMinimumHeight(36);
  // The face: the order, right-aligned, then the drop-down arrow in the dim colour.
  faceLabel_ = new QLabel(this);
  faceLabel_->setObjectName(QStringLiteral("rampingFace"));
  faceLabel_->setFont(theme.font(1.0, 600));
  faceLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  faceLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().accent.name()));
  // Mouse events pass through the label to the button, so pressing the text opens the menu as
  // well.
  faceLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // With its width hint ignored, the label takes what the layout leaves it instead of asking for
  // the full length of its text. A long order therefore cannot squeeze the arrow.
  faceLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* arrow = new QLabel(this);
  arrow->setObjectName(QStringLiteral("rampingArrow"));
  arrow->setPixmap(platform::ui::materialIconPixmap("arrow_drop_down", theme.colors().dimText, 22, devicePixelRatioF()));
  arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(faceLabel_, 1);
  layout->addWidget(arrow);
  setToolTip(qs(cardTexts(parent).camsetRamping()));
  // The menu and the face label must both exist before setCurrent runs, because it fills the one
  // and writes to the other.
  setMenu(new QMenu(this));
  setCurrent(current);
}

// Shows a value without calling onChanged_, so a refresh from the settings does not write back to
// them. Only a pick in the menu reports a change.
void RampingPriorityRow::setCurrent(int current) {
  current_ = current;
  face_ = qs(rampingPriorityLabel(cardTexts(this), current));
  showFace();
  fillMenu();
}

void RampingPriorityRow::showFace() {
  // One line: shortened with an ellipsis when the row is too narrow.
  faceLabel_->setText(faceLabel_->fontMetrics().elidedText(face_, Qt::ElideRight, std::max(0, width() - 34)));
}

void RampingPriorityRow::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  // The text is cut afresh from face_, which keeps the whole order, so widening the row brings
  // back what was shortened.
  showFace();
}

void RampingPriorityRow::fillMenu() {
  QMenu* list = menu();
  list->clear();
  const l10n::cards::Messages texts = cardTexts(this);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  for (int index = 0; index < kRampingPriorityCount; ++index) {
    QAction* action = list->addAction(qs(rampingPriorityLabel(texts, index)));
    action->setData(index);
    // Only the current entry is made checkable, so the accent colour of the checked style rule
    // falls on it alone.
    if (index == current_) {
      action->setCheckable(true);
      action->setChecked(true);
      action->setFont(theme.font(1.0, 600));
    }
    // The index is captured by value, since the loop variable moves on. The handler only reports
    // the pick; the face and the check mark move once setCurrent is called with the new value.
    connect(action, &QAction::triggered, this, [this, index] { onChanged_(index); });
  }
  list->setStyleSheet(QStringLiteral("QMenu { background: %1; color: %2; }"
                                     "QMenu::item { min-height: 48px; padding: 0 16px; }"
                                     "QMenu::item:checked { color: %3; }")
                          .arg(theme.colors().surface.name(), theme.colors().text.name(),
                               theme.colors().accent.name()));
}

ExposureRampHeader::ExposureRampHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("exposureRampHeader"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const l10n::cards::Messages texts = cardTexts(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(qs(texts.camsetExposureTitle()), this);
  title->setObjectName(QStringLiteral("exposureRampTitle"));
  title->setFont(theme.font(0.85, 700));
  title->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  row->addWidget(title, 1);
  driverListener_ = camera::activeCameraDriverValue().addListener([this] { rebuild(); });
  // The listener serves later changes of the driver; this call builds the button for the state at
  // construction.
  rebuild();
}

void ExposureRampHeader::rebuild() {
  // Deleting a null pointer does nothing, which covers the first run. The pointer is cleared at
  // once because the return below may leave the header without a button, and the next rebuild
  // would otherwise delete the old one twice.
  delete readButton_;
  readButton_ = nullptr;
  const std::shared_ptr<camera::CameraDriver> driver = connectedDriver();
  if (!driver) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  readButton_ = new QToolButton(this);
  readButton_->setObjectName(QStringLiteral("readFromCameraButton"));
  readButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  readButton_->setIcon(platform::ui::materialQIcon("refresh", theme.colors().accent, 18));
  readButton_->setText(qs(cardTexts(this).camsetPullFromCamera()));
  readButton_->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }").arg(theme.colors().accent.name()));
  // The handler holds the driver weakly, so the button does not keep a detached driver alive. A
  // press after the driver has gone does nothing.
  std::weak_ptr<camera::CameraDriver> weak = driver;
  connect(readButton_, &QToolButton::clicked, this, [this, weak] {
    const std::shared_ptr<camera::CameraDriver> pressed = weak.lock();
    if (!pressed) return;
    // The ranges are fetched at the press and not when the button is built, so whatever the driver
    // has learnt in between counts.
    const int count = readLimitsFromCamera(learntRanges(*pressed));
    // The read is finished by now; a header that is no longer visible only skips the message.
    if (!isVisible()) return;
    const l10n::cards::Messages texts = cardTexts(this);
    common::showSnackMessage(this, qs(count > 0 ? texts.camsetPullDone(count) : texts.camsetPullUnchanged()));
  });
  // The cast holds because the constructor installs a QHBoxLayout. The title has the stretch,
  // which puts the button at the right end.
  static_cast<QHBoxLayout*>(layout())->addWidget(readButton_);
  readButton_->show();
}

ExposureLimitsCard::ExposureLimitsCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("exposureLimitsCard"));
  // A plain QWidget subclass does not paint a style sheet background without this attribute, so
  // the fill and the border below depend on it.
  setAttribute(Qt::WA_StyledBackground);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  // The rule is bound to the object name; without that selector the border and fill would also
  // apply to the rows and labels inside the card.
  setStyleSheet(QStringLiteral("#exposureLimitsCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                    .arg(theme.colors().surface.name(), theme.colors().border.name()));
  const l10n::cards::Messages texts = cardTexts(parent);
  common::ExposureSettings& s = common::exposureSettings();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(6);

  const std::function<std::string(const double&)> shutterText = [](const double& t) {
    return common::formatExposureTime(t);
  };
  const std::function<std::string(const double&)> apertureText = [](const double& n) { return formatFNumberLabel(n); };
  const std::function<std::string(const std::int64_t&)> isoText = [](const std::int64_t& iso) {
    return std::to_string(iso);
  };
  const auto shutters = ladderValues(common::kShutterSpeedLadder);
  const auto apertures = ladderValues(common::kFNumberLadder);
  const auto isos = ladderValues(common::kStandardIsoLadder);
  // Makes one row, appends it to the column and returns it, so the order of the calls below is the
  // order on screen. The setter is a plain function pointer captured by value, which lets the
  // row's handler outlive this constructor's locals.
  auto doubleRow = [&](const std::string& label, const std::vector<double>& values, double current,
                       const std::function<std::string(const double&)>& text, void (*setter)(double)) {
    auto* row = new ValueDropdownRow<double>(label, values, current, text, [setter](const double& v) { setter(v); }, this);
    column->addWidget(row);
    return row;
  };
  // The same for ISO values, which are 64-bit integers and share one ladder and one text form.
  auto isoRow = [&](const std::string& label, std::int64_t current, void (*setter)(std::int64_t)) {
    auto* row = new ValueDropdownRow<std::int64_t>(label, isos, current, isoText,
                                                   [setter](const std::int64_t& v) { setter(v); }, this);
    column->addWidget(row);
    return row;
  };
  column->addWidget(new SectionLabel(texts.textShutter(), this));
  longest_ = doubleRow(texts.camsetLongest(), shutters, s.longestShutter.value(), shutterText, common::setLongestShutter);
  shortest_ =
      doubleRow(texts.camsetShortest(), shutters, s.shortestShutter.value(), shutterText, common::setShortestShutter);
  column->addWidget(new SectionLabel(texts.textAperture(), this));
  aperture_ = doubleRow(texts.camsetPreferred(), apertures, s.aperture.value(), apertureText,
                        common::setExposureApertureSnapped);
  widest_ = doubleRow(texts.camsetWidest(), apertures, s.widestAperture.value(), apertureText, common::setWidestAperture);
  narrowest_ = doubleRow(texts.camsetNarrowest(), apertures, s.narrowestAperture.value(), apertureText,
                         common::setNarrowestAperture);
  column->addWidget(new SectionLabel(texts.textIso(), this));
  iso_ = isoRow(texts.camsetPreferred(), s.iso.value(), common::setIsoSetting);
  lowestIso_ = isoRow(texts.camsetIsoMin(), s.lowestIso.value(), common::setLowestIso);
  maxUsableIso_ = isoRow(texts.camsetIsoUsable(), s.maxUsableIso.value(), common::setMaxUsableIso);
  highestIso_ = isoRow(texts.camsetIsoMax(), s.highestIso.value(), common::setHighestIso);
  column->addWidget(new SectionLabel(texts.camsetRamping(), this));
  ramping_ = new RampingPriorityRow(s.rampingPriority.value(), [](int index) { common::setRampingPriority(index); }, this);
  column->addWidget(ramping_);

  // Listening starts after the rows exist, since refresh dereferences all ten row pointers. Each
  // setting shown in the card is in the list, so a change made elsewhere reaches the rows too. The
  // element type is spelled out because the settings hold different value types and share only the
  // listenable base.
  for (platform::Listenable* value :
       std::initializer_list<platform::Listenable*>{&s.aperture, &s.widestAperture, &s.narrowestAperture, &s.iso,
                                                    &s.lowestIso, &s.maxUsableIso, &s.highestIso, &s.longestShutter,
                                                    &s.shortestShutter, &s.rampingPriority}) {
    listeners_.push_back(value->addListener([this] { refresh(); }));
  }
}

// Pushes all ten values whichever one changed. If a setter stores something other than the picked
// step, the row shows what was stored.
void ExposureLimitsCard::refresh() {
  const common::ExposureSettings& s = common::exposureSettings();
  longest_->setCurrent(s.longestShutter.value());
  shortest_->setCurrent(s.shortestShutter.value());
  aperture_->setCurrent(s.aperture.value());
  widest_->setCurrent(s.widestAperture.value());
  narrowest_->setCurrent(s.narrowestAperture.value());
  iso_->setCurrent(s.iso.value());
  lowestIso_->setCurrent(s.lowestIso.value());
  maxUsableIso_->setCurrent(s.maxUsableIso.value());
  highestIso_->setCurrent(s.highestIso.value());
  ramping_->setCurrent(s.rampingPriority.value());
}

CameraReachWarnings::CameraReachWarnings(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("cameraReachWarnings"));
  lines_ = new QVBoxLayout(this);
  lines_->setContentsMargins(4, 6, 4, 0);
  lines_->setSpacing(4);
  driverListener_ = camera::activeCameraDriverValue().addListener([this] { rebuild(); });
  rebuild();
}

void CameraReachWarnings::rebuild() {
  // Taking an item from the layout hands it to the caller, and deleting the item does not delete
  // its widget, so both are deleted here.
  while (QLayoutItem* item = lines_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  limitListeners_.clear();
  const std::shared_ptr<camera::CameraDriver> driver = connectedDriver();
  if (!driver) {
    setVisible(false);
    return;
  }
  common::ExposureSettings& s = common::exposureSettings();
  // These listeners are added only past the test above, so none are added without a connected
  // camera. The highest usable ISO and the ramping priority are not in the list: changing one of
  // them alone does not run the check again.
  for (platform::Listenable* value :
       std::initializer_list<platform::Listenable*>{&s.highestIso, &s.lowestIso, &s.narrowestAperture,
                                                    &s.widestAperture, &s.longestShutter, &s.shortestShutter,
                                                    &s.aperture, &s.iso}) {
    limitListeners_.push_back(value->addListener([this] { rebuild(); }));
  }
  const std::vector<ShootLimitIssue> issues = checkCameraReach(learntRanges(*driver), currentShootLimits());
  // Hiding the whole widget, and not just leaving it without lines, also removes its margins and
  // the column spacing around it from the panel.
  setVisible(!issues.empty());
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const l10n::cards::Messages texts = cardTexts(this);
  for (const ShootLimitIssue& issue : issues) {
    auto* line = new QLabel(qs(shootLimitIssueText(texts, issue)), this);
    line->setObjectName(issue.kind == ShootLimitKind::outOfReach ? QStringLiteral("reachOutOfReach")
                                                                 : QStringLiteral("reachRoomToSpare"));
    line->setWordWrap(true);
    line->setFont(theme.font(0.85));
    // Every kind other than outOfReach is styled as room to spare, so a new kind would be dimmed
    // unless it is handled here and in the name above.
    const QColor color = issue.kind == ShootLimitKind::outOfReach ? theme.colors().statusBad : theme.colors().dimText;
    line->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    lines_->addWidget(line);
    line->show();
  }
}

ExposureLimitsPanel::ExposureLimitsPanel(bool showHeader, bool showWarnings, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("exposureLimitsPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // With its flag off, a part is not created at all, so it adds no listener to the driver either.
  if (showHeader) column->addWidget(new ExposureRampHeader(this));
  column->addWidget(new ExposureLimitsCard(this));
  if (showWarnings) column->addWidget(new CameraReachWarnings(this));
  // The stretch takes up spare height, which keeps the parts together at the top of a tall panel.
  column->addStretch(1);
}

}  // namespace orvane::planning
