#include "vcl/forms.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "vcl/application.h"
#include "vcl/desktop/design_font.h"
#include "vcl/desktop/window_accessibility.h"

namespace Vcl {

// The window behind a form: it takes dropped files and hands each to the form.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form) : form_(form) { setAcceptDrops(true); }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
  }

  void dropEvent(QDropEvent* event) override {
    event->acceptProposedAction();
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
      if (url.isLocalFile()) paths << url.toLocalFile();
    }
    if (!paths.isEmpty() && form_.OnDropFiles) {
      Application->Dispatch([&] { form_.OnDropFiles(paths); });
    }
  }

  void closeEvent(QCloseEvent* event) override {
    if (form_.OnClose) Application->Dispatch(form_.OnClose);
    QWidget::closeEvent(event);
  }

 private:
  TForm& form_;
};

namespace {

// A classic Windows frame: 4 pixels of border on each side, plus a 26-pixel caption.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 34;

}  // namespace

TForm::TForm() : window_(std::make_unique<FormWindow>(*this)) { InstallWindowAccessibility(); }

TForm::~TForm() = default;

void TForm::SetBounds(int left, int top, int width, int height) {
  window_->move(left, top);
  window_->resize(width - kFrameWidth, height - kFrameHeight);
}

void TForm::SetCaption(const QString& caption) { window_->setWindowTitle(caption); }

void TForm::UseButtonFaceColor() { window_->setBackgroundRole(QPalette::Button); }

void TForm::SetFont(const QFont& font) { window_->setFont(AtDesignWidth(font)); }

// A form whose designed place would put part of it off the screen's available area is moved
// just enough to fit (or to its top left corner, where it is larger); it keeps its size.
void TForm::Show() {
  QScreen* screen = QGuiApplication::screenAt(window_->pos());
  if (screen == nullptr) screen = window_->screen();
  const QRect available = screen->availableGeometry();
  const QSize outer = window_->size() + QSize(kFrameWidth, kFrameHeight);
  const auto fit = [](int at, int first, int room, int length) {
    return std::max(first, std::min(at, first + room - length));
  };
  window_->move(fit(window_->x(), available.left(), available.width(), outer.width()),
                fit(window_->y(), available.top(), available.height(), outer.height()));
  window_->show();
}

QWidget* TForm::Window() const { return window_.get(); }

}  // namespace Vcl
