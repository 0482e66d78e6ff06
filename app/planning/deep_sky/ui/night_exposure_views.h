#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/exposure_window.h"
#include "planning/deep_sky/core/visibility_segments.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class NightExposureSettings;

// The recommended window in one line: its start and end, peak altitude and
// whether the Moon is down; the empty-window text without one.
class RecommendationLine : public common::ThemedText {
 public:
  RecommendationLine(const common::AppLocalizations& messages, const std::optional<RecommendedExposureWindow>& window,
                     QWidget* parent = nullptr);
};

// "Recommended Tonight": start, end, duration, optionally the peak altitude,
// and what the choice is based on; the empty-window text without one. On a
// surface-alt frame with a 1-unit border.
class RecommendedWindowCard : public QWidget {
 public:
  RecommendedWindowCard(const common::AppLocalizations& messages,
                        const std::optional<RecommendedExposureWindow>& window, bool showPeakAltitude,
                        QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One usable window: start and end, its moonless or moonlit length, the
// frames it holds when given and, for a moonlit window, the Moon's
// illumination and altitude range.
class ExposureWindowRow : public QWidget {
 public:
  ExposureWindowRow(const common::AppLocalizations& messages, const VisibilitySegment& window,
                    std::optional<std::int64_t> frames, QWidget* parent = nullptr);
};

// A target's exposure plan for one night: its recommended window, the kept
// windows (moonlit ones only when moon time counts) with their total, the
// single exposure (pressing it calls `onEditExposure`) and each window with
// the frames it holds. Rebuilds when the settings notify.
class ExposurePlan : public QWidget {
 public:
  ExposurePlan(std::shared_ptr<const common::AppLocalizations> messages, std::vector<VisibilitySegment> windows, std::optional<RecommendedExposureWindow> recommended,
               QWidget* extra, std::int64_t nightDateMs, NightExposureSettings& settings,
               std::function<void()> onEditExposure, QWidget* parent = nullptr);

 private:
  void rebuild();

  std::shared_ptr<const common::AppLocalizations> messages_;
  std::vector<VisibilitySegment> windows_;
  std::optional<RecommendedExposureWindow> recommended_;
  QWidget* extra_;
  std::int64_t nightDateMs_;
  NightExposureSettings& settings_;
  std::function<void()> onEditExposure_;
  platform::ListenerHandle settingsListener_;
};

}  // namespace orvane::planning
