#pragma once

#include <QWidget>
#include <string>

#include "planning/eclipse_planner/exports/core/supported_camera_apps.h"

class QLabel;

namespace orvane::planning {

// One supported app: its 32 px rounded icon (the light one in a light
// palette when it has one; an apps glyph when the asset cannot be loaded),
// then its name and its maker.
class SupportedAppTile : public QWidget {
 public:
  SupportedAppTile(const SupportedApp& app, const QObject* texts, QWidget* parent = nullptr);
  std::string iconAsset() const { return iconAsset_; }
  QString appName() const;
  QString makerName() const;
  // Whether the icon could not be loaded and the glyph stands in for it.
  bool showsFallback() const { return fallback_; }
  bool iconLoaded() const { return loaded_; }

 private:
  void showIcon(const QImage& image);

  std::string iconAsset_;
  QLabel* icon_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* maker_ = nullptr;
  bool fallback_ = false;
  bool loaded_ = false;
};

// "Supported apps:" over a horizontally scrolling row of the app tiles.
class SupportedAppsStrip : public QWidget {
 public:
  explicit SupportedAppsStrip(const QObject* texts, QWidget* parent = nullptr);
};

// The export sheet's "Automation" section: a divider, the heading and the
// supported apps.
class ExportAutomationSection : public QWidget {
 public:
  explicit ExportAutomationSection(const QObject* texts, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
