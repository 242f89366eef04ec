// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The save and open dialogs, each with the one filter the caller names. A save dialog completes
// a name typed without an extension before it asks whether to replace a file, so the question is
// about the file that will really be written, and asks it about any link as well: where the name
// leads through a link, the question names the folder it leads to.
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <filesystem>
#include <memory>

#include "platform/file_replace.h"
#include "platform/platform.h"
#include "platform/qt/accessible.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat {
namespace {

// "kwr" for the pattern "*.kwr"; empty for a pattern that names no single extension.
std::string ExtensionOf(const std::string& pattern) {
  if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return {};
  const std::string ext = pattern.substr(2);
  return ext.find_first_of("*?.[ ") == std::string::npos ? ext : std::string();
}

class SaveDialog : public QFileDialog {
 public:
  SaveDialog(QWidget* parent, const QString& filter, std::string pattern, QString linkQuestion)
      : QFileDialog(parent, QString(), QString(), filter),
        pattern_(std::move(pattern)),
        linkQuestion_(std::move(linkQuestion)) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The question is asked here, about the completed name; the toolkit's own would ask about
    // the name as typed.
    setOption(QFileDialog::DontConfirmOverwrite);
  }

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      const std::string name = CompleteSaveName(files.first().toStdString(), pattern_);
      const QFileInfo info(QString::fromStdString(name));
      const std::optional<FollowedPath> followed = FollowLinks(name);
      QString question;
      if (followed && followed->throughLink && !linkQuestion_.isEmpty()) {
        question = linkQuestion_;
        question.replace("%1", info.fileName())
            .replace("%2", QFileInfo(QString::fromStdString(followed->path)).absolutePath());
      } else if ((info.exists() && !info.isDir()) || info.isSymLink()) {
        // A link counts as a file there even when what it names does not exist yet: saving
        // through it would make that file, maybe in another folder.
        question =
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName());
      }
      if (!question.isEmpty() &&
          QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::No)
        return;
    }
    QFileDialog::accept();
  }

 private:
  std::string pattern_;
  QString linkQuestion_;
};

std::optional<std::string> AskForFile(bool save, Handle owner, const std::string& filterLabel,
                                      const std::string& pattern,
                                      const std::string& linkQuestion = {}) {
  if (const auto& hook = qt::TheSeams().fileDialog) return hook(save, filterLabel);
  // Qt reads the pattern from the parentheses of the filter; a label without them gets them.
  QString filter = QString::fromStdString(filterLabel);
  if (!filter.contains('(')) filter += " (" + QString::fromStdString(pattern) + ")";
  qt::Window* w = qt::FindWindowRecord(owner);
  QWidget* parent = w ? w->widget.data() : nullptr;
  // The toolkit's own dialog on every desktop, so the completed name is what gets asked about.
  std::unique_ptr<QFileDialog> dialog;
  if (save) {
    dialog =
        std::make_unique<SaveDialog>(parent, filter, pattern, QString::fromStdString(linkQuestion));
  } else {
    dialog = std::make_unique<QFileDialog>(parent, QString(), QString(), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // No file name holds a zero byte: a pasted text with one is refused as a whole, before the
  // toolkit looks up the name as typed (and warns each time) or the name is cut short at it.
  if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
    name->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\x{0}]*")), name));
  }
  const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  const QString path = chosen ? dialog->selectedFiles().first() : QString();
  dialog.reset();
  qt::PostUncoverPaintAll();
  qt::ReturnToWindow(owner);
  if (path.isEmpty()) return std::nullopt;
  return save ? CompleteSaveName(path.toStdString(), pattern) : path.toStdString();
}

}  // namespace

std::string CompleteSaveName(const std::string& path, const std::string& pattern) {
  const std::string extension = ExtensionOf(pattern);
  std::error_code ec;
  if (extension.empty() || std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
    return path;
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name.find('.', 1) != std::string::npos) return path;
  return path + "." + extension;
}

std::optional<std::string> GetSaveFileName(Handle owner, const std::string& filterLabel,
                                           const std::string& pattern,
                                           const std::string& linkQuestion) {
  return AskForFile(true, owner, filterLabel, pattern, linkQuestion);
}

std::optional<std::string> GetOpenFileName(Handle owner, const std::string& filterLabel,
                                           const std::string& pattern) {
  return AskForFile(false, owner, filterLabel, pattern);
}

}  // namespace plat
