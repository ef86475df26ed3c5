#include "vcl/desktop/window_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace Vcl {
namespace {

// Called for each class of an object from the most derived up; a plain widget's own class is
// "QWidget" (widgets of Qt's own classes are answered before that by Qt itself).
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (!widget->isWindow()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void InstallWindowAccessibility() {
  QAccessible::installFactory(&Factory);  // Qt installs a factory once, however often asked
}

}  // namespace Vcl
