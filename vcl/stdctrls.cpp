#include "stdctrls.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "ansi_text.h"
#include "application.h"
#include "conversion_error.h"
#include "forms.h"
#include "line_view.h"
#include "local_path.h"
#include "utf8_path.h"

namespace Vcl {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void ThrowTooLarge() { throw std::runtime_error(kMemoCapacityMessage); }

#ifdef _WIN32
FileHandle OpenLoadable(const std::filesystem::path& path, const std::string& name) {
  FileHandle file(zqv::OpenFile(path, "rb"));
  if (!file) zqv::ThrowCannotOpenFile(name, std::strerror(errno));
  return file;
}
#else
// Opens what the memo can take whole, and refuses the rest before anything is read. The file
// is opened without waiting, and what was opened is checked, not the path: a pipe put in the
// file's place cannot make the window wait for a writer.
FileHandle OpenLoadable(const std::filesystem::path& path, const std::string& name) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) zqv::ThrowCannotOpenFile(name, std::strerror(errno));
  FileHandle file(::fdopen(descriptor, "rb"));
  if (!file) {
    const int error = errno;
    ::close(descriptor);
    zqv::ThrowCannotOpenFile(name, std::strerror(error));
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) zqv::ThrowCannotOpenFile(name, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) zqv::ThrowCannotOpenFile(name, std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) zqv::ThrowCannotOpenFile(name, "Not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > kMemoCapacity) ThrowTooLarge();
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return file;
}
#endif

}  // namespace

void TMemoLines::Clear() {
  lines_.Clear();
  memo_.LinesChanged();
}

void TMemoLines::LoadFromFile(const QString& path, zqv::LineFilter keep) {
  const std::filesystem::path localPath = LocalPath(path);
  const std::string name = ToAnsi(path);
  const FileHandle file = OpenLoadable(localPath, name);
  // The size was checked on opening; a file that grows while it is read is stopped as soon as
  // it passes the capacity.
  zqv::LoadReport(lines_, file.get(), name, keep, {kMemoCapacity, kMemoCapacityMessage});
  memo_.LinesChanged();
}

zqv::WorkingLines& TMemoLines::Items() {
  memo_.LinesChanged();
  return lines_;
}

TMemo::TMemo(TForm& owner) : widget_(new LineView(owner.Window())) {}

void TMemo::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TMemo::SetReadOnly(bool readOnly) {
  if (!readOnly) throw std::logic_error("TMemo: an editable memo is not supported");
}

void TMemo::SetScrollBars(TScrollStyle style) {
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  widget_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
  widget_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap) throw std::logic_error("TMemo: wrapping lines is not supported");
}

QAction* TMemo::AddMenuItem(const QString& caption, std::function<bool()> enabled,
                            std::function<void()> onClick) {
  if (menuItems_.empty()) {
    widget_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_,
                     [this](const QPoint& position) { ShowContextMenu(position); });
  }
  auto* action = new QAction(caption, widget_);
  QObject::connect(action, &QAction::triggered, action,
                   [onClick = std::move(onClick)] { Application->Dispatch(onClick); });
  menuItems_.push_back({action, std::move(enabled)});
  return action;
}

void TMemo::ShowContextMenu(const QPoint& position) {
  const std::unique_ptr<QMenu> menu(widget_->CreateStandardContextMenu());
  menu->addSeparator();
  for (const MenuItem& item : menuItems_) {
    item.action->setEnabled(item.enabled());
    menu->addAction(item.action);
  }
  menu->exec(widget_->viewport()->mapToGlobal(position));
}

void TMemo::LinesChanged() {
  if (redrawPending_) return;
  redrawPending_ = true;
  QTimer::singleShot(0, widget_, [this] { ShowLines(); });
}

void TMemo::ShowLines() {
  redrawPending_ = false;
  widget_->ShowLines(std::as_const(Lines).Items());
  ApplySelection();
}

void TMemo::SelectLine(std::size_t index) {
  lineToSelect_ = index;
  if (!redrawPending_) ApplySelection();
}

void TMemo::ApplySelection() {
  if (!lineToSelect_) return;
  widget_->SelectLine(*lineToSelect_);
  lineToSelect_.reset();
}

namespace {

// A push button that Enter presses too, as on Windows, not only the space bar.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      animateClick();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

TButton::TButton(TForm& owner) : widget_(new PushButton(owner.Window())) {
  QObject::connect(widget_, &QPushButton::clicked, widget_, [this] {
    if (OnClick) Application->Dispatch(OnClick);
  });
}

void TButton::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TButton::SetCaption(const QString& caption) { widget_->setText(caption); }

}  // namespace Vcl
