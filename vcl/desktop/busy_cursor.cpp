#include "vcl/desktop/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace Vcl {

BusyCursor::BusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Paints what waits to be painted, and nothing the user does meanwhile is taken.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace Vcl
