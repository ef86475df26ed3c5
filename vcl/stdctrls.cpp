#include "vcl/stdctrls.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "conversion/conversion_error.h"
#include "vcl/ansi_text.h"
#include "vcl/application.h"
#include "vcl/forms.h"

namespace Vcl {
namespace {

// Refuses, before anything is read, what the memo cannot take whole: a file over its capacity,
// and anything that is neither a file nor a folder (a pipe would wait for a writer for ever).
// Missing files and folders are left to the loader, which names the system's reason.
void CheckLoadable(const std::string& path, std::string_view name) {
  std::error_code unknown;
  const auto status = std::filesystem::status(path, unknown);
  if (std::filesystem::is_regular_file(status)) {
    if (std::filesystem::file_size(path, unknown) > kMemoCapacity && !unknown) {
      throw std::runtime_error("Text exceeds memo capacity");
    }
  } else if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    zqv::ThrowCannotOpenFile(name, "Not a regular file");
  }
}

}  // namespace

void TMemoLines::Clear() {
  lines_.Clear();
  memo_.LinesChanged();
}

void TMemoLines::LoadFromFile(const QString& path, zqv::LineFilter keep) {
  const std::string localPath = QFile::encodeName(path).toStdString();
  const std::string name = ToAnsi(path);
  CheckLoadable(localPath, name);
  zqv::LoadReportFile(lines_, localPath, keep, name);
  memo_.LinesChanged();
}

zqv::WorkingLines& TMemoLines::Items() {
  memo_.LinesChanged();
  return lines_;
}

TMemo::TMemo(TForm& owner) : widget_(new QPlainTextEdit(owner.Window())) {
  widget_->setTabChangesFocus(true);  // as the VCL memo, which does not take tabs as text
}

void TMemo::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TMemo::SetReadOnly(bool readOnly) {
  widget_->setReadOnly(readOnly);
  // Read-only text can still be selected and copied, from the keyboard too.
  if (readOnly) {
    widget_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
}

void TMemo::SetScrollBars(TScrollStyle style) {
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  widget_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
  widget_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool wordWrap) {
  widget_->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::LinesChanged() {
  if (redrawPending_) return;
  redrawPending_ = true;
  QTimer::singleShot(0, widget_, [this] { ShowLines(); });
}

void TMemo::ShowLines() {
  redrawPending_ = false;
  std::string text = std::as_const(Lines).Items().JoinedText();
  if (!text.empty()) text.pop_back();  // no empty line after the last one
  widget_->setPlainText(FromAnsi(text));
}

TButton::TButton(TForm& owner) : widget_(new QPushButton(owner.Window())) {
  QObject::connect(widget_, &QPushButton::clicked, widget_, [this] {
    if (OnClick) Application->Dispatch(OnClick);
  });
}

void TButton::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TButton::SetCaption(const QString& caption) { widget_->setText(caption); }

}  // namespace Vcl
