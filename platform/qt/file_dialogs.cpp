// The save and open dialogs, each with the one filter the caller names.
#include <QFileDialog>

#include "platform/platform.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/hooks.h"
#include "platform/qt/state.h"

namespace plat {
namespace {

std::optional<std::string> AskForFile(bool save, Handle owner, const std::string& filterLabel,
                                      const std::string& pattern) {
  if (const auto& hook = qt::CurrentHooks().fileDialog) return hook(save, filterLabel);
  // Qt reads the pattern from the parentheses of the filter; a label without them gets them.
  QString filter = QString::fromStdString(filterLabel);
  if (!filter.contains('(')) filter += " (" + QString::fromStdString(pattern) + ")";
  qt::Window* w = qt::FindWindowRecord(owner);
  QWidget* parent = w ? w->widget.data() : nullptr;
  const QString path = save ? QFileDialog::getSaveFileName(parent, QString(), QString(), filter)
                            : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
  qt::PostUncoverPaintAll();
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

std::optional<std::string> GetSaveFileName(Handle owner, const std::string& filterLabel,
                                           const std::string& pattern) {
  return AskForFile(true, owner, filterLabel, pattern);
}

std::optional<std::string> GetOpenFileName(Handle owner, const std::string& filterLabel,
                                           const std::string& pattern) {
  return AskForFile(false, owner, filterLabel, pattern);
}

}  // namespace plat
