#include "common/widgets/settings/settings_page.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_override_store.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline widgets {
namespace {

// The scrolling column: on a wide page its sides grow so that the sections
// keep a readable width, centred.
class SettingsColumn : public QWidget {
 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int side = std::max(SettingsPage::kPadSide, (width() - SettingsPage::kMaxColumnWidth) / 2 + SettingsPage::kPadSide);
    if (layout() != nullptr && layout()->contentsMargins().left() != side) {
      layout()->setContentsMargins(side, SettingsPage::kPadTop, side, SettingsPage::kPadBottom);
    }
  }
};

}  // namespace

SettingsPage::SettingsPage(std::initializer_list<platform::Listenable*> sources, QWidget* parent)
    : QWidget(parent),
      sourcesListener_(platform::listenToAll(sources, [this] { scheduleRebuild(); })),
      languageListener_(platform::listenToAll(
          {&chosenLocaleNotifier(), &common::MessageOverrideStore::instance().revision()},
          [this] { scheduleRebuild(); })) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void SettingsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!built_) rebuild();
}

void SettingsPage::scheduleRebuild() {
  if (!built_ || rebuildPending_) return;
  rebuildPending_ = true;
  // The root provides the messages of a new language from its own listener;
  // the page reads them once every listener has run.
  platform::scheduleMicrotask([self = QPointer<SettingsPage>(this)] {
    if (self != nullptr && self->rebuildPending_) self->rebuild();
  });
}

void SettingsPage::rebuildNow() {
  if (rebuildPending_) rebuild();
}

void SettingsPage::rebuild() {
  rebuildPending_ = false;
  built_ = true;
  // A page that cannot be built is a fault of the program; it reaches the
  // uncaught-error handler and the page keeps what it showed.
  platform::invokeReportingErrors([this] { buildPage(); });
}

void SettingsPage::buildPage() {
  const QString title = pageTitle();
  const int scrolled = scroll_ != nullptr ? scroll_->verticalScrollBar()->value() : 0;
  auto* column = new SettingsColumn;
  column->setObjectName(QStringLiteral("settingsColumn"));
  auto* sections = new QVBoxLayout(column);
  sections->setContentsMargins(kPadSide, kPadTop, kPadSide, kPadBottom);
  sections->setSpacing(0);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("settingsScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  common::useThinScrollBars(scroll);
  // Owned here until it is complete; parented first, so that its sections
  // find the messages above the page.
  std::unique_ptr<common::ToolPageScaffold> scaffold(
      new common::ToolPageScaffold({.title = title, .body = scroll}, this));
  scaffold->hide();
  scroll->setWidget(column);
  column->setAutoFillBackground(false);
  buildSections(column);
  sections->addStretch(1);

  delete scaffold_;
  scaffold_ = scaffold.release();
  scroll_ = scroll;
  column_ = column;
  layout()->addWidget(scaffold_);
  scaffold_->show();
  // The column's height is known once the new views are laid out.
  QTimer::singleShot(0, scroll, [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
}

}  // namespace orvane::common::widgets
