#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/painters/polar_clock_face_painter.h"
#include "planning/photo_calculators/polar/core/polar_quick_reference.h"
#include "platform/core/listenable.h"

class QVBoxLayout;

namespace orvane::planning {

class SingleStarAlignment;

// The reticle drawing: the polar-scope clock face with the guide star's dot,
// in a box 1.9 times wider than high.
class PolarClockView : public QWidget {
 public:
  PolarClockView(const PolarQuickReference& reference, bool mirror, int rotationDeg, QWidget* parent = nullptr);
  const PolarClockFacePainter& face() const { return face_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PolarClockFacePainter face_;
};

// The mirror switch of the reticle settings, in a rounded box that toggles on a tap anywhere.
class MirrorPreviewRow : public QWidget {
 public:
  MirrorPreviewRow(bool mirror, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
  bool mirror() const { return mirror_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool mirror_;
  std::function<void(bool)> onChanged_;
};

// The mirror row, then the reticle rotation as four segments (0°, 90°, 180°, 270°).
QWidget* buildReticleSettings(bool mirror, int rotationDeg, std::function<void(bool)> onMirrorChanged,
                              std::function<void(int)> onRotationChanged, QWidget* parent);

// The rotation as stored and shown: value mod 360 (floored), 0 unless 90, 180 or 270.
int normalizedReticleRotation(std::int64_t degrees);

// The quick reference for now at the observer's place, the reticle settings
// kept under "polar.", and the single-star alignment below. Refreshed at most
// once a minute by the second ticks, at once by a setting or a place change.
class PolarClockPage : public QWidget {
 public:
  // `now` gives the synced current time (common::syncedNow unless a test sets another).
  explicit PolarClockPage(std::function<base::DateTime()> now = {}, QWidget* parent = nullptr);
  ~PolarClockPage() override;

  bool mirror() const { return mirror_; }
  int rotationDeg() const { return rotationDeg_; }
  bool decimalClock() const { return decimalClock_; }
  const std::optional<base::DateTime>& lastTime() const { return lastTime_; }
  const PolarQuickReference& reference() const { return reference_; }
  // The clock text shown in the clock-position row.
  QString clockText() const;
  int rebuildCount() const { return rebuilds_; }
  SingleStarAlignment* singleStar() const { return singleStar_; }

  void setMirror(bool value);
  void setRotation(int value);
  void toggleDecimalClock();
  // One second tick: rebuilds when the minute of now changed.
  void tick();
  // Recomputes for now (a place change).
  void refreshForPlace();

 private:
  void loadPreferences();
  void rebuild();

  std::function<base::DateTime()> now_;
  common::PrefixedPrefs prefs_{"polar."};
  bool mirror_ = false;
  int rotationDeg_ = 180;
  bool decimalClock_ = true;
  std::optional<base::DateTime> lastTime_;
  PolarQuickReference reference_;
  QWidget* top_ = nullptr;
  QVBoxLayout* topColumn_ = nullptr;
  SingleStarAlignment* singleStar_ = nullptr;
  platform::ListenerHandle tickListener_;
  int rebuilds_ = 0;
};

// The polar alignment tool card: a section card whose content is the clock
// page, or the waiting text until start-up has made the app's location state.
class PolarAlignmentPage : public QWidget {
 public:
  // `locationStateReady` tells whether start-up has made the location state
  // (common::isHomeScreenStateCreated unless a test gives another).
  explicit PolarAlignmentPage(std::function<bool()> locationStateReady = {}, QWidget* parent = nullptr);
  PolarClockPage* clockPage() const { return clockPage_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  std::function<bool()> locationStateReady_;
  bool built_ = false;
  PolarClockPage* clockPage_ = nullptr;
  platform::ListenerHandle locationListener_;
};

}  // namespace orvane::planning
