#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace Vcl {

class FormWindow;

// A form: a top-level window whose controls are placed at fixed pixel positions.
class TForm {
 public:
  TForm();
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // The window's position and its outer size, frame included, as the VCL gives them.
  void SetBounds(int left, int top, int width, int height);
  void SetCaption(const QString& caption);
  // The classic 3D face colour of buttons and dialogs, the VCL's clBtnFace.
  void UseButtonFaceColor();
  // The font of the form and its controls, at the widths it was designed with.
  void SetFont(const QFont& font);

  // Called with the paths of the files dropped onto the window at once.
  std::function<void(const QStringList& paths)> OnDropFiles;
  // Called as the window closes.
  std::function<void()> OnClose;

  void Show();
  [[nodiscard]] QWidget* Window() const;

 private:
  std::unique_ptr<FormWindow> window_;
};

}  // namespace Vcl
