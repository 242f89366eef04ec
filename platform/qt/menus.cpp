// Pop-up menus: opened with their bottom-left corner at an emulated screen point; the chosen
// item comes back to the owner as a posted command.
#include <QAction>
#include <QMenu>

#include "platform/platform.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/hooks.h"
#include "platform/qt/state.h"

namespace plat {

void TrackPopupMenu(Handle owner, const std::vector<MenuItem>& items, int screenX, int screenY) {
  int chosen = 0;
  qt::Window* w = qt::FindWindowRecord(owner);
  if (const auto& hook = qt::CurrentHooks().popupMenu) {
    chosen = hook(items, screenX, screenY);
  } else {
    QWidget* parent = w ? w->widget.data() : nullptr;
    QMenu menu(parent);
    menu.setFont(qt::UiFont(qt::Scaled(12, w ? qt::WidgetZoom(w) : 1)));
    for (const MenuItem& item : items) {
      if (item.command == 0) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(QString::fromStdString(item.text));
      action->setData(item.command);
      if (item.checked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
    const QPoint corner = parent ? parent->mapToGlobal(w->widget->ScreenToDevice(screenX, screenY))
                                 : QPoint(screenX, screenY);
    const QAction* picked = menu.exec(corner - QPoint(0, menu.sizeHint().height()));
    if (picked) chosen = picked->data().toInt();
    qt::PostUncoverPaintAll();
  }
  if (chosen) PostMessage(owner, kMsgCommand, MakeLong(static_cast<uint32_t>(chosen), 0), 0);
}

}  // namespace plat
