/*
 * Shows one checkbox with an explanation per exposure priority and hands the chosen set to a
 * callback when Done is pressed. The set chosen_ is the single record of the choice: it starts
 * from the caller's set, the checkboxes' toggle handlers edit it, and Done reads it. Done is
 * enabled only while the set is not empty. With the matching style flag, foreground detail and
 * silhouette cannot both be ticked by the user, as ticking one unticks the other.
 */
#include "planning/exposure/timelapse/ui/exposure_priorities_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::string priorityLabel(const l10n::cards::Messages& texts, TimelapseExposurePriority priority) {
  using P = TimelapseExposurePriority;
  // There is no default case, so compilers that check enum switches can warn when a new priority
  // lacks a label. A value outside the enum falls through to an empty string.
  switch (priority) {
    case P::skyAndClouds: return texts.adaptiveTlPrioritySkyClouds();
    case P::foregroundDetail: return texts.adaptiveTlPriorityForeground();
    case P::silhouette: return texts.adaptiveTlPrioritySilhouette();
    case P::cityLights: return texts.adaptiveTlPriorityCityLights();
    case P::sun: return texts.adaptiveTlPrioritySun();
    case P::moon: return texts.adaptiveTlPriorityMoon();
    case P::starsAndMilkyWay: return texts.adaptiveTlPriorityStars();
    case P::snowAndReflections: return texts.adaptiveTlPrioritySnow();
  }
  return {};
}

std::string priorityExplanation(const l10n::cards::Messages& texts, TimelapseExposurePriority priority) {
  using P = TimelapseExposurePriority;
  switch (priority) {
    case P::skyAndClouds: return texts.adaptiveTlPrioritySkyCloudsDesc();
    case P::foregroundDetail: return texts.adaptiveTlPriorityForegroundDesc();
    case P::silhouette: return texts.adaptiveTlPrioritySilhouetteDesc();
    case P::cityLights: return texts.adaptiveTlPriorityCityLightsDesc();
    case P::sun: return texts.adaptiveTlPrioritySunDesc();
    case P::moon: return texts.adaptiveTlPriorityMoonDesc();
    case P::starsAndMilkyWay: return texts.adaptiveTlPriorityStarsDesc();
    case P::snowAndReflections: return texts.adaptiveTlPrioritySnowDesc();
  }
  return {};
}

ExposurePrioritiesSheet::ExposurePrioritiesSheet(
    std::shared_ptr<const common::AppLocalizations> messages, std::set<TimelapseExposurePriority> chosen,
    std::function<void(const std::set<TimelapseExposurePriority>&)> onDone, QWidget* parent,
    ExposurePrioritiesSheetStyle style)
    : QWidget(parent), chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("exposurePrioritiesSheet"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // The messages pointer is dereferenced at once, so it must not be null.
  const l10n::cards::Messages texts(*messages);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  auto* title = new QLabel(qs(style.title.value_or(texts.adaptiveTlPriorities())), this);
  title->setFont(theme.font(1.15, 700));
  done_ = new QPushButton(qs(texts.actionDone()), this);
  done_->setObjectName(QStringLiteral("prioritiesDone"));
  done_->setFlat(true);
  header->addWidget(title, 1);
  header->addWidget(done_);
  column->addLayout(header);
  if (style.note) {
    auto* note = new QLabel(qs(*style.note), this);
    note->setObjectName(QStringLiteral("prioritiesNote"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
    column->addWidget(note);
  }
  for (TimelapseExposurePriority priority : kTimelapseExposurePriorities) {
    // "&" in a label is text, not a mnemonic.
    auto* box = new QCheckBox(qs(priorityLabel(texts, priority)).replace(QStringLiteral("&"), QStringLiteral("&&")), this);
    // The name ends in the enumerator's numeric value, so reordering the enum changes which box a
    // name finds.
    box->setObjectName(QStringLiteral("priority%1").arg(static_cast<int>(priority)));
    box->setFont(theme.font(1.0, 600));
    // The box is set before its handler is connected, so the starting state does not run the
    // handler; Done gets its first state after the loop.
    box->setChecked(chosen_.contains(priority));
    auto* explanation = new QLabel(qs(priorityExplanation(texts, priority)), this);
    explanation->setWordWrap(true);
    explanation->setContentsMargins(26, 0, 0, 4);
    explanation->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
    column->addWidget(box);
    column->addWidget(explanation);
    boxes_[priority] = box;
    // The style is captured by value because the handler runs long after the constructor's
    // parameters are gone.
    QObject::connect(box, &QCheckBox::toggled, this, [this, priority, style](bool on) {
      if (on) {
        chosen_.insert(priority);
        using P = TimelapseExposurePriority;
        if (style.foregroundExcludesSilhouette && (priority == P::foregroundDetail || priority == P::silhouette)) {
          const P other = priority == P::foregroundDetail ? P::silhouette : P::foregroundDetail;
          // setChecked emits toggled at once, so the other box's handler erases its priority
          // before this call returns. With {silhouette} chosen, ticking foreground detail gives
          // both for a moment, then {foreground detail}. The new priority was inserted first, so
          // the set is never empty in between, and the off branch touches no other box, so the
          // calls end there.
          if (boxes_.contains(other)) boxes_.at(other)->setChecked(false);
        }
      } else {
        chosen_.erase(priority);
      }
      done_->setEnabled(!chosen_.empty());
    });
  }
  column->addStretch(1);
  done_->setEnabled(!chosen_.empty());
  QObject::connect(done_, &QPushButton::clicked, this, [this, onDone = std::move(onDone)] {
    // The callback receives a reference to the sheet's own set, so it must copy what it needs
    // beyond the sheet's lifetime. Nothing here closes the sheet; that is left to the callback.
    if (!chosen_.empty() && onDone) onDone(chosen_);
  });
}

}  // namespace orvane::planning
