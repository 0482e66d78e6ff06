/*
 * Searches for cameras, lists the ones not yet saved and hands one choice back to the caller.
 * showCameraFinderSheet wraps a CameraFinderSheet in a holder and awaits the modal sheet; the
 * first show event starts runSearch, whose reports pass through withoutSavedCameras into state_,
 * and rebuild() then copies state_ into the list and buttons. A tap on a found camera and a
 * checked address both end in chosen_, which stores the camera and closes the sheet. The
 * coroutines can outlive the widget, so they hold a share of shown_ and must read it after an
 * await before they touch a member.
 */
#include "camera/remote/ui/camera_finder_sheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "camera/connections/saved_camera_store.h"
#include "camera/remote/connection_guide_opener.h"
#include "camera/remote/ui/found_camera_list.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/ble/ble_backend.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A button whose one-line label is cut with an ellipsis when the button is too narrow for it.
class ElidingButton : public QPushButton {
 public:
  // The base class is initialised before full_, so it has taken its copy of the text by the time
  // the string is moved from.
  ElidingButton(QString text, QWidget* parent) : QPushButton(text, parent), full_(std::move(text)) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    // Room for the icon, its gap and the side padding.
    const int room = width() - iconSize().width() - 8 - 24;
    // Cuts from full_ and not from the current text, so a button that grows again gets its lost
    // letters back. At 150 px with an 18 px icon the label has 150 - 18 - 8 - 24 = 100 px; below
    // 50 px the room would turn negative, hence the clamp to 0.
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(room, 0)));
  }

 private:
  QString full_;
};

// Makes one of the two bottom buttons, either filled with the accent or outlined. The enabled and
// disabled looks are both put into the style sheet here, so rebuild() needs no more than
// setEnabled().
QPushButton* finderButton(const char* name, const char* icon, const QString& text, bool filled,
                          const platform::ui::ThemeColors& colors, QWidget* parent) {
  auto* button = new ElidingButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedHeight(44);
  button->setIconSize(QSize(18, 18));
  // Ignored takes the label's length out of the width, so the row's equal stretch gives both
  // buttons the same share. With a width that followed the label, cutting the text on a resize
  // would itself ask for another size.
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  const QColor ink = filled ? colors.accentInk : colors.accent;
  QIcon glyph = platform::ui::materialQIcon(icon, ink, 18);
  // Gives the disabled state its own pixmap in the same dim colour as the disabled label; without
  // one Qt derives a greyed icon from the normal one.
  glyph.addPixmap(platform::ui::materialIconPixmap(icon, colors.dimText, 18), QIcon::Disabled);
  button->setIcon(glyph);
  const QString enabled =
      filled
          ? QStringLiteral("background:%1;color:%2;border:none;").arg(colors.accent.name(QColor::HexArgb), ink.name())
          : QStringLiteral("background:transparent;color:%1;border:1px solid %2;")
                .arg(ink.name(), colors.border.name(QColor::HexArgb));
  button->setStyleSheet(QStringLiteral("QPushButton{%1border-radius:14px;padding:0 12px;}"
                                       "QPushButton:disabled{background:%2;color:%3;border:none;}")
                            .arg(enabled, colors.off.name(QColor::HexArgb), colors.dimText.name(QColor::HexArgb)));
  return button;
}

// Takes the function by value: the parameter lives in the coroutine frame, while the sheet it was
// copied from is being destroyed as this runs.
QCoro::Task<> stopBluetoothScan(std::function<QCoro::Task<>()> stop) {
  // The scan ends on its own soon after; a refusal to stop it early changes nothing.
  try {
    co_await stop();
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu[find]: stop scan failed: ") + error.what());
  }
}

}  // namespace

// Turns each found camera into the saved form and keeps it when no saved entry matches. Found A,
// B, C with B saved gives A, C. An empty saved list keeps them all, and duplicates inside `found`
// are not merged.
std::vector<DiscoveredCamera> withoutSavedCameras(const std::vector<DiscoveredCamera>& found,
                                                  const std::vector<SavedCamera>& saved) {
  std::vector<DiscoveredCamera> kept;
  for (const DiscoveredCamera& camera : found) {
    const SavedCamera asSaved = savedCameraFromDiscovered(camera);
    if (std::none_of(saved.begin(), saved.end(),
                     [&](const SavedCamera& entry) { return isSameSavedCamera(entry, asSaved); })) {
      kept.push_back(camera);
    }
  }
  return kept;
}

// Builds the widgets and fills in a missing openGuide, so the list's callback can call it
// unchecked. chosen_ is called without a check too, so the caller has to pass a real function.
CameraFinderSheet::CameraFinderSheet(CameraFinderServices services, std::function<void(const DiscoveredCamera&)> chosen,
                                     QWidget* parent)
    : QWidget(parent), services_(std::move(services)), chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("cameraFinderSheet"));
  // Read once, here: the parent must already provide the messages when the sheet is constructed,
  // and the labels are not refreshed later.
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  if (!services_.openGuide) {
    services_.openGuide = [](const QWidget* context, const DiscoveredCamera& camera) {
      openConnectionGuide(context, camera.brand, camera.link, camera.name);
    };
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 24);
  column->setSpacing(0);
  auto* title = new QLabel(qs(texts.ridizuAddCamera()), this);
  title->setObjectName(QStringLiteral("cameraFinderTitle"));
  title->setFont(theme.font(1.15, 700));
  column->addWidget(title);
  column->addSpacing(8);
  auto* hint = new QLabel(qs(texts.ridizuSearchHint()), this);
  hint->setObjectName(QStringLiteral("cameraFinderHint"));
  hint->setWordWrap(true);
  hint->setFont(theme.font(0.9));
  hint->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
  column->addWidget(hint);
  column->addSpacing(16);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  list_ =
      new FoundCameraList({.choose = [this](const DiscoveredCamera& camera) { chosen_(camera); },
                           .openGuide = [this](const DiscoveredCamera& camera) { services_.openGuide(this, camera); }},
                          scroll);
  list_->setAutoFillBackground(false);
  scroll->setWidget(list_);
  // The stretch gives the list the height that is left over, so the title and the buttons stay in
  // place while the list scrolls.
  column->addWidget(scroll, 1);
  column->addSpacing(12);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  addByAddress_ = finderButton("cameraFinderAddByIp", "link", qs(texts.ridizuManualIpAdd()), false, colors, this);
  QObject::connect(addByAddress_, &QPushButton::clicked, this, [this] { platform::runDetached(runAddByAddress()); });
  buttons->addWidget(addByAddress_, 1);
  search_ = finderButton("cameraFinderSearch", "refresh", qs(texts.ridizuSearchAgain()), true, colors, this);
  QObject::connect(search_, &QPushButton::clicked, this, [this] { search(); });
  buttons->addWidget(search_, 1);
  column->addLayout(buttons);
  // Has to come last, since it writes to list_, addByAddress_ and search_, which hold no valid
  // pointer until the lines above have set them.
  rebuild();
}

// Lowers the flag first, so a search or address form that resumes later leaves the dead sheet
// alone; the flag itself lives on in their shared pointers. The stop runs detached because a
// destructor cannot await, and it is sent even when the search has already ended.
CameraFinderSheet::~CameraFinderSheet() {
  *shown_ = false;
  platform::runDetached(
      stopBluetoothScan(services_.stopScan ? services_.stopScan : [] { return platform::bleBackend().stopScan(); }));
}

void CameraFinderSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A sheet that is hidden and shown again gets another show event; started_ keeps that from
  // starting a second automatic search.
  if (started_) return;
  started_ = true;
  search();
}

void CameraFinderSheet::search() {
  if (state_.searching) return;
  platform::runDetached(runSearch());
}

// Runs one search from start to end: clears the list, shows partial results through `apply`, then
// stores the final result. `searching` is set before the first await, so a second call to search()
// in the meantime returns at once.
QCoro::Task<> CameraFinderSheet::runSearch() {
  state_.searching = true;
  state_.found.clear();
  rebuild();
  const std::shared_ptr<bool> shown = shown_;
  // Each report replaces the shown list instead of adding to it. The lambda owns its copy of
  // `shown` and reads it before any member, as a sweep may report after the sheet is gone.
  auto apply = [this, shown](const std::vector<DiscoveredCamera>& cameras) {
    if (!*shown) return;
    state_.found = withoutSavedCameras(cameras, savedCameras().value());
    rebuild();
  };
  // Called before the platform check is awaited, so the sweeps do not have to wait for its answer.
  QCoro::Task<std::vector<DiscoveredCamera>> searching = searchAllLinks(apply, services_.sweeps);
  bool supported = true;
  if (services_.platformSupported) {
    try {
      supported = co_await services_.platformSupported();
    } catch (const std::exception& error) {
      platform::logLine(std::string("ridizu[find]: platform check failed: ") + error.what());
    }
  }
  // The sheet may have gone during either await, so from here to the check of *shown the code uses
  // locals alone.
  std::vector<DiscoveredCamera> cameras;
  try {
    cameras = co_await std::move(searching);
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu[find]: search failed: ") + error.what());
  }
  if (!*shown) co_return;
  // The saved cameras are read again here, so one that was saved while the search ran drops out of
  // the final list.
  state_.found = withoutSavedCameras(cameras, savedCameras().value());
  state_.searching = false;
  state_.platformSupported = supported;
  rebuild();
}

// Repeats the conditions under which rebuild() disables the button, so a call from elsewhere
// cannot open the form during a search or without a form.
QCoro::Task<> CameraFinderSheet::runAddByAddress() {
  if (state_.searching || !services_.addByAddress) co_return;
  QGuiApplication::inputMethod()->hide();
  const std::shared_ptr<bool> shown = shown_;
  const std::optional<DiscoveredCamera> camera = co_await services_.addByAddress(this);
  // Tests *shown first, since chosen_ is a member of a sheet that may have closed behind the form.
  // Nothing is touched after the call, which may close the sheet.
  if (*shown && camera) chosen_(*camera);
}

// Copies state_ into the widgets. Nothing watches state_, so code that changes it must call this
// afterwards.
void CameraFinderSheet::rebuild() {
  list_->setContent(
      {.searching = state_.searching, .cameras = state_.found, .platformSupported = state_.platformSupported});
  addByAddress_->setEnabled(!state_.searching && services_.addByAddress != nullptr);
  search_->setEnabled(!state_.searching);
}

// The choice travels through `picked`, shared by this coroutine, the builder and the sheet's
// callback. Dismissing the sheet never writes to it, so the result is then empty.
QCoro::Task<std::optional<DiscoveredCamera>> showCameraFinderSheet(const QWidget* context,
                                                                   CameraFinderServices services) {
  const QPointer<const QWidget> from(context);
  auto picked = std::make_shared<std::optional<DiscoveredCamera>>();
  auto build = [from, picked, services = std::move(services)]() -> QWidget* {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("cameraFinderHolder"));
    // Built before it joins the window: it reads the texts of the view it opened from.
    if (const common::LocalizationScope* scope = common::LocalizationScope::nearest(from)) {
      common::LocalizationScope::provide(holder, scope->cards(), scope->viviz());
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback needs the sheet's pointer but must exist before the sheet does, so it captures
    // this slot, which is filled right after construction. The QPointer turns null when the sheet
    // is deleted.
    auto self = std::make_shared<QPointer<CameraFinderSheet>>();
    // The chosen camera closes the sheet at once.
    auto* sheet = new CameraFinderSheet(
        services,
        [self, picked](const DiscoveredCamera& camera) {
          // The first choice wins: a second tap while the sheet is closing, or a late result from
          // the address form, neither replaces it nor closes another sheet.
          if (!*self || picked->has_value()) return;
          *picked = camera;
          common::closeSheetOrPop(*self, true);
        },
        holder);
    *self = sheet;
    layout->addWidget(sheet);
    return holder;
  };
  co_await common::showAppModalSheet(std::move(build), context,
                                     {.showDragHandle = true,
                                      .background = platform::ui::Theme::of(context).colors().background,
                                      .scrollControlled = true});
  co_return std::as_const(*picked);
}

}  // namespace orvane::camera
