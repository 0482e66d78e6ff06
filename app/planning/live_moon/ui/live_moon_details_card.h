#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "common/l10n/app_localizations.h"
#include "planning/live_moon/core/live_moon_snapshot.h"
#include "planning/live_moon/core/lunar_landmark.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::planning {

// The texts of the details card for a snapshot, as shown.
struct LiveMoonDetailTexts {
  std::string phase;
  std::string illumination;  // "12.3%"
  std::string age;           // "message_days" with one decimal
  std::string apparentSize;  // arcminutes, "31.2′"
  std::string distance;
  std::string altitude;  // signed, "°"
  std::string azimuth;
  std::string constellation;
  std::string libration;  // "+1.2° · −3.4°"
};
LiveMoonDetailTexts liveMoonDetailTexts(const common::AppLocalizations& cards,
                                        const common::AppLocalizations& viviz, const LiveMoonSnapshot& snapshot,
                                        const LandmarkLocale& locale);

// The selected landmark's size line: "live_moon_crater_diameter" for a
// crater, else "live_moon_feature_extent", with the size in whole km.
std::string landmarkSizeText(const common::AppLocalizations& cards, const LunarLandmark& landmark);

// The selected landmark ("liveMoonCraterDetail"): its round thumbnail ringed
// in the kind colour (74 across from an available width of 310, else 64), the
// name, the position in the kind colour, the size and the description.
class LunarFeatureInfo : public QWidget {
 public:
  LunarFeatureInfo(const LunarLandmark& landmark, QWidget* parent);
  double thumbnailDiameter() const;
  // Fades in and grows to its height over 180 ms: how a newly chosen
  // landmark takes the place of the one before.
  void appear();
  bool appearing() const { return appear_.isAnimating(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* thumbnail_;
  platform::ui::Animation appear_;
  platform::ListenerHandle appearListener_;
};

// The card of numbers under the animation bar: the selected landmark (when
// there is one), phase and age, the position on the sky, and the rise,
// transit and set of the daily cycle ("liveMoonSkyEventTile0" … 2). With
// landmarkChanged the landmark's section appears animated.
class LiveMoonDetailsCard : public QWidget {
 public:
  LiveMoonDetailsCard(const LiveMoonSnapshot& snapshot, const LunarLandmark* selectedLandmark, bool landmarkChanged,
                      QWidget* parent);
  LunarFeatureInfo* landmarkInfo() const { return info_; }

 private:
  LunarFeatureInfo* info_ = nullptr;
};

}  // namespace orvane::planning
