#include "vcl/desktop/dialog_return.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace Vcl {

void ReactivateOwnerOnClose(QDialog& dialog) {
  if (dialog.parentWidget() == nullptr) return;
  const QPointer<QWidget> owner = dialog.parentWidget()->window();
  // Once the dialog's own event loop has ended: while it runs, the dialog is still the modal
  // window, and Qt leaves a window that gets the keyboard then inactive, blocked by it.
  QObject::connect(&dialog, &QDialog::finished, owner, [owner] {
    QTimer::singleShot(0, owner, [owner] {
      if (!owner->isVisible()) return;
      owner->activateWindow();
      if (QApplication::activeWindow() == nullptr) QApplication::setActiveWindow(owner);
    });
  });
}

}  // namespace Vcl
