/*
 * Turns a QString path into a std::filesystem::path in the platform's own form.
 */
#include "vcl/desktop/local_path.h"

#include <QFile>

namespace Vcl {

std::filesystem::path LocalPath(const QString& path) {
#ifdef _WIN32
  return path.toStdWString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace Vcl
