#include "common/widgets/dialogs/qt_file_panels.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>

#include "platform/core/completer.h"

namespace orvane::common::inline widgets {

namespace {

// Shows `dialog` window-modal and answers the chosen file, or none.
QCoro::Task<std::optional<QString>> chooseWith(QFileDialog* dialog) {
  platform::Completer<std::optional<QString>> chosen;
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen](int result) {
    const QStringList files = dialog->selectedFiles();
    dialog->deleteLater();
    if (chosen.isCompleted()) return;
    chosen.complete(result == QDialog::Accepted && !files.isEmpty() ? std::optional(files.front()) : std::nullopt);
  });
  dialog->open();
  co_return co_await chosen;
}

QString filterFor(const std::optional<std::string>& extension) {
  if (!extension) return QFileDialog::tr("All files (*)");
  const QString ext = QString::fromStdString(*extension);
  return ext.toUpper() + QStringLiteral(" (*.") + ext + QStringLiteral(")");
}

QWidget* windowOf(const QWidget* context) { return context ? const_cast<QWidget*>(context)->window() : nullptr; }

// The name filter of a list of extensions, both letter cases of each, since
// the window system's panels may match case-sensitively.
QString filterForAll(const std::vector<std::string>& extensions) {
  if (extensions.empty()) return QFileDialog::tr("All files (*)");
  QStringList patterns;
  for (const std::string& extension : extensions) {
    const QString ext = QString::fromStdString(extension);
    patterns << QStringLiteral("*.") + ext.toLower() << QStringLiteral("*.") + ext.toUpper();
  }
  return QFileDialog::tr("Supported files") + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")");
}

}  // namespace

QCoro::Task<std::optional<std::string>> QtFilePanels::saveFile(const QWidget* context, std::string suggestedName,
                                                               std::optional<std::string> extension,
                                                               std::vector<unsigned char> bytes) {
  auto* dialog = new QFileDialog(windowOf(context));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(filterFor(extension));
  dialog->selectFile(QString::fromStdString(suggestedName));
  auto choosing = chooseWith(dialog);
  const std::optional<QString> path = co_await choosing;
  if (!path) co_return std::nullopt;
  QSaveFile file(*path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    throw FilePanelError(FilePanelErrorKind::writeFailed,
                         "could not write " + path->toStdString() + ": " + file.errorString().toStdString());
  }
  co_return path->toStdString();
}

QCoro::Task<std::optional<PickedFile>> QtFilePanels::openFile(const QWidget* context, std::string extension) {
  auto* dialog = new QFileDialog(windowOf(context));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(filterFor(extension.empty() ? std::nullopt : std::optional<std::string>(extension)));
  auto choosing = chooseWith(dialog);
  const std::optional<QString> path = co_await choosing;
  if (!path) co_return std::nullopt;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw FilePanelError(FilePanelErrorKind::readFailed,
                         "could not read " + path->toStdString() + ": " + file.errorString().toStdString());
  }
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw FilePanelError(FilePanelErrorKind::readFailed,
                         "could not read " + path->toStdString() + ": " + file.errorString().toStdString());
  }
  co_return PickedFile{path->toStdString(), std::vector<unsigned char>(data.begin(), data.end())};
}

QCoro::Task<std::vector<std::string>> QtFilePanels::chooseFiles(const QWidget* context,
                                                                std::vector<std::string> extensions, bool multiple) {
  auto* dialog = new QFileDialog(windowOf(context));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog->setNameFilter(filterForAll(extensions));
  platform::Completer<QStringList> chosen;
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen](int result) {
    const QStringList files = dialog->selectedFiles();
    dialog->deleteLater();
    if (!chosen.isCompleted()) chosen.complete(result == QDialog::Accepted ? files : QStringList());
  });
  dialog->open();
  const QStringList files = co_await chosen;
  std::vector<std::string> paths;
  for (const QString& file : files) {
    if (!file.isEmpty()) paths.push_back(file.toStdString());
  }
  co_return paths;
}

QCoro::Task<std::optional<std::string>> QtFilePanels::chooseFolder(const QWidget* context) {
  auto* dialog = new QFileDialog(windowOf(context));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  platform::Completer<QString> chosen;
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen](int result) {
    const QStringList folders = dialog->selectedFiles();
    dialog->deleteLater();
    if (!chosen.isCompleted()) chosen.complete(result == QDialog::Accepted && !folders.isEmpty() ? folders.front() : QString());
  });
  dialog->open();
  const QString folder = co_await chosen;
  if (folder.isEmpty()) co_return std::nullopt;
  co_return folder.toStdString();
}

}  // namespace orvane::common::widgets
