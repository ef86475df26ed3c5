/*
 * Builds one QIcon from the built-in PNG resources, one for each entry of kIconSizes.
 */
#include "ui/program_icon.h"

#include <QSize>
#include <QString>

#include "icon_sizes.h"

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : kIconSizes) {
    icon.addFile(QString(":/icons/zqv2grid-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}
