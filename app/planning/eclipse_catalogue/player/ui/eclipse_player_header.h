#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"

class QLabel;

namespace orvane::planning {

// The label, " · ", the fraction clamped to 0..1 as a whole percentage and "%".
std::string phasePercentText(const std::string& label, double fraction);

// The phase at a position as the header names it ("Totality", "Partial phase
// · 42%", "below horizon", ...); empty without frames.
std::string eclipsePhaseText(const common::AppLocalizations& messages, const planning::EclipseEntry& entry,
                             const std::optional<std::vector<LunarEclipseFrame>>& lunarFrames,
                             const std::optional<std::vector<SolarEclipseFrame>>& solarFrames, double position);

// The player's title in bold at the base font size.
class EclipsePlayerTitle : public QWidget {
 public:
  explicit EclipsePlayerTitle(QString title, QWidget* parent = nullptr);
  QString text() const;

 private:
  QLabel* label_;
};

// A small tap target with the shown instant in the dimmed text colour.
class EclipsePlayerTimeChip : public QAbstractButton {
 public:
  EclipsePlayerTimeChip(std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont chipFont() const;
};

// The phase at the position (accent, bold) and, at the far end, the time chip
// with the position's instant in the selected time zone; tapping it moves the
// planning time there.
class EclipsePlayerHeader : public QWidget {
 public:
  EclipsePlayerHeader(std::function<void()> onTimeTap, QWidget* parent = nullptr);

  // Shows the phase and instant at a position.
  void show(const planning::EclipseEntry& entry, const base::DateTime& time,
            const std::optional<std::vector<LunarEclipseFrame>>& lunarFrames,
            const std::optional<std::vector<SolarEclipseFrame>>& solarFrames, double position);

  QString phaseText() const;
  QString timeText() const;
  EclipsePlayerTimeChip* timeChip() const { return chip_; }

 private:
  QLabel* phase_;
  EclipsePlayerTimeChip* chip_;
};

}  // namespace orvane::planning
