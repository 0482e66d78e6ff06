#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::map {

// Where the areas or the paths of a file go.
enum class KmlRegionImportDestination { tracks, markers };

// What the sheet asks about: the areas of a KML file, or a file's paths
// (lines without points), which differ in the lines under the two choices.
enum class ImportChoiceSubject { areas, paths };

// One choice of the sheet: an icon, a title and a line under it.
class RegionDestinationRow : public QAbstractButton {
 public:
  RegionDestinationRow(std::string icon, QString title, QString subtitle, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  const QString& subtitle() const { return subtitle_; }
  void setTexts(QString title, QString subtitle);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  QString subtitle_;
};

// The sheet's content: "Import as track" and "Import as marker" with their
// subtitles; a click closes the sheet with the destination's name.
class RegionDestinationChooser : public QWidget {
 public:
  explicit RegionDestinationChooser(ImportChoiceSubject subject = ImportChoiceSubject::areas,
                                    QWidget* parent = nullptr);
  RegionDestinationRow* tracksRow() const { return tracks_; }
  RegionDestinationRow* markersRow() const { return markers_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void refreshTexts();

  ImportChoiceSubject subject_;
  RegionDestinationRow* tracks_ = nullptr;
  RegionDestinationRow* markers_ = nullptr;
};

// The destination a closed sheet's result names; none when dismissed.
std::optional<KmlRegionImportDestination> regionDestinationOf(const nlohmann::json& result);

// Asks for the destination in a bottom sheet; none when it is dismissed.
QCoro::Task<std::optional<KmlRegionImportDestination>> showRegionDestinationSheet(
    const QWidget* context, ImportChoiceSubject subject = ImportChoiceSubject::areas);

}  // namespace orvane::map
