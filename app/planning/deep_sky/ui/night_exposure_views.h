#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/night_recommended_window.h"
#include "planning/deep_sky/core/visibility_spans.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class NightExposureSettings;

// "Recommended Tonight" and, with a window, its start, end, duration,
// optionally its peak altitude, and what the choice is based on; the
// empty-window text without one.
class NightExposureRecommendation : public QWidget {
 public:
  NightExposureRecommendation(const common::AppLocalizations& messages,
                              const std::optional<NightRecommendedWindow>& recommendation, bool showPeakAltitude,
                              QWidget* parent = nullptr);
};

// A full-width rounded surface-alt card with a border, stacking its children
// from the start, each followed by 8 pixels.
class NightExposureCard : public QWidget {
 public:
  explicit NightExposureCard(const std::vector<QWidget*>& children, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One usable span: its start and end, its moonless or moonlit length, the
// frames it holds when given and, for a moonlit span, the Moon's
// illumination and its separation range from the target.
class NightWindowRow : public QWidget {
 public:
  NightWindowRow(const common::AppLocalizations& messages, const VisibilitySpan& span,
                 std::optional<std::int64_t> frames, QWidget* parent = nullptr);
};

// A target's exposure plan for one night: its recommended window, the kept
// windows (moonlit ones only when they count) with their total, the
// single exposure (pressing it calls `onEditExposure`) and each window with
// the frames it holds. Rebuilds when the settings notify.
class NightExposurePlanView : public QWidget {
 public:
  NightExposurePlanView(std::shared_ptr<const common::AppLocalizations> messages, std::vector<VisibilitySpan> windows, std::optional<NightRecommendedWindow> recommended,
               QWidget* extra, std::int64_t nightDateMs, NightExposureSettings& settings,
               std::function<void()> onEditExposure, QWidget* parent = nullptr);

 private:
  void rebuild();

  std::shared_ptr<const common::AppLocalizations> messages_;
  std::vector<VisibilitySpan> windows_;
  std::optional<NightRecommendedWindow> recommended_;
  QWidget* extra_;
  std::int64_t nightDateMs_;
  NightExposureSettings& settings_;
  std::function<void()> onEditExposure_;
  platform::ListenerHandle settingsListener_;
};

}  // namespace orvane::planning
