/*
 * Shows either a bare grab bar or a row with a back button, a middle part and a close button,
 * depending on whether a tools page is open. A change of the open page rebuilds the children from
 * scratch, while a change of the panel state only updates the bar's pressed look. The child
 * pointers are QPointers that turn null when their widget is deleted, and the rest of the code
 * reads them to tell which form is showing.
 */
#include "home/date_time/ui/panel_header.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/state/tools_page_open.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/grab_bar.h"
#include "home/date_time/ui/handle_gestures.h"
#include "home/date_time/ui/titled_tool_header.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kPlainBarWidth = 60;
constexpr double kPlainBarFade = 0.18;
constexpr double kToolsBarFade = 0.08;
constexpr int kIconSize = 21;

// One handler serves every header in the process; it is empty until setBackHandling is called.
std::function<bool()>& backHandling() {
  static std::function<bool()> handling;
  return handling;
}

QToolButton* iconButton(const char* icon, const QString& tooltip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFixedSize(34, 32);
  button->setIcon(QIcon(platform::ui::materialIconPixmap(icon, platform::ui::Theme::of(parent).colors().text, kIconSize,
                                                         parent->devicePixelRatioF())));
  button->setIconSize(QSize(kIconSize, kIconSize));
  button->setToolTip(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

PanelHeader::PanelHeader(DateTimePanelState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("dateTimePanelHeader"));
  pageListening_ = common::ToolsPageOpen::instance().addListener([this] { rebuild(); });
  stateListening_ = state_.updates.addListener([this] { followState(); });
  rebuild();
}

void PanelHeader::setBackHandling(std::function<bool()> handling) { backHandling() = std::move(handling); }

void PanelHeader::setFolded(bool folded) {
  folded_ = folded;
  if (bar_ != nullptr) bar_->setFolded(folded);
}

void PanelHeader::followState() {
  if (bar_ != nullptr) bar_->setPressed(state_.handlePressed);
}

void PanelHeader::back() {
  // A handler that answers true has used up the back, and the page stays as it is. The page is
  // looked up only after the handler has run.
  if (backHandling() && backHandling()()) return;
  const common::ToolsPageOpen::Page& page = common::ToolsPageOpen::instance().page();
  if (page.close) page.close();
}

void PanelHeader::rebuild() {
  // Deleting the row also deletes a bar inside it, which turns bar_ null and makes the second
  // delete do nothing. Without a row, the second delete removes the plain bar.
  delete toolsRow_;
  delete bar_;
  const common::ToolsPageOpen& tools = common::ToolsPageOpen::instance();
  const QColor border = platform::ui::Theme::of(this).colors().border;
  if (!tools.isOpen()) {
    bar_ = new GrabBar(border, kPlainBarWidth, kPlainBarFade, this);
  } else {
    auto* row = new QWidget(this);
    toolsRow_ = row;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* backButton = iconButton("arrow_back", QCoreApplication::translate("QShortcut", "Back"), row);
    backButton->setObjectName(QStringLiteral("toolsPageBack"));
    connect(backButton, &QToolButton::clicked, this, [this] { back(); });
    layout->addWidget(backButton);
    layout->addSpacing(8);
    const common::ToolsPageOpen::Page& page = tools.page();
    // Width 0 lets the bar fill the space it is given. It has no parent yet because the branches
    // below decide whether it is used.
    bar_ = new GrabBar(border, 0, kToolsBarFade);
    QWidget* middle = nullptr;
    // Moves the time slider to the first stop of its step profile, and leaves it alone when the
    // profile has no stops.
    const auto openAsFarAsAllowed = [this] {
      TimeSliderState& slider = state_.slider();
      const std::vector<double> stops = profileStops(slider.stepProfile());
      if (!stops.empty()) slider.setTimeScaleStep(stops.front());
    };
    if (page.header && page.headerIsStepping) {
      middle = page.header(row);
      // A stepping header takes the whole middle, so the bar is dropped. bar_ is then null while a
      // page shows, which is why its uses check for null.
      delete bar_;
    } else {
      // A page without its own header shows its title, or an empty text when it has none.
      QWidget* title = page.header ? page.header(nullptr)
                                   : new HeaderTitleText(QString::fromStdString(page.title.value_or("")));
      middle = new TitledToolHeader(title, bar_, openAsFarAsAllowed, row);
    }
    middle->setObjectName(QStringLiteral("toolsPageMiddle"));
    middle_ = middle;
    // Only the middle carries the handle gestures, so the buttons at either side keep their
    // clicks.
    attachHandleGestures(middle, state_);
    layout->addWidget(middle, 1);
    auto* closeButton =
        iconButton("close", QString::fromStdString(common::appLocalizationsOf(this)->message("action_close")), row);
    closeButton->setObjectName(QStringLiteral("toolsPageClose"));
    // Unlike the back button, this goes straight to the page's close without asking the back
    // handler.
    connect(closeButton, &QToolButton::clicked, this, [] {
      const common::ToolsPageOpen::Page& open = common::ToolsPageOpen::instance().page();
      if (open.close) open.close();
    });
    layout->addWidget(closeButton);
    // Children added to a parent that is already visible stay hidden until shown, and the same
    // holds for the plain bar below.
    row->show();
  }
  if (bar_ != nullptr) {
    bar_->setFolded(folded_);
    bar_->setPressed(state_.handlePressed);
    if (toolsRow_ == nullptr) bar_->show();
  }
  updateGeometry();
  // The new children need placing even when the header keeps its size and gets no resize event.
  // The null event tells resizeEvent to skip the base class.
  resizeEvent(nullptr);
}

QSize PanelHeader::sizeHint() const {
  // A middle part taller than the minimum raises the row: a hint of 40 gives 40, one of 30 gives
  // 36.
  if (toolsRow_ != nullptr) return {0, std::max(kToolsRowHeight, toolsRow_->sizeHint().height())};
  return {kPlainBarWidth, GrabBar::kHeight};
}

void PanelHeader::resizeEvent(QResizeEvent* event) {
  if (event != nullptr) QWidget::resizeEvent(event);
  if (toolsRow_ != nullptr) {
    toolsRow_->setGeometry(rect());
  } else if (bar_ != nullptr) {
    // Wider than the bar itself, so that its glow is not cut off.
    const int barWidth = kPlainBarWidth + 2 * GrabBar::kGlowMargin;
    bar_->setGeometry((width() - barWidth) / 2, 0, barWidth, height());
  }
}

}  // namespace orvane::home
