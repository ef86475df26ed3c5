#pragma once

#include <QString>

class QStatusBar;

namespace Vcl {

class BottomDocking;
class TForm;

// A status bar along the bottom of its form, whatever the form's size.
class TStatusBar {
 public:
  explicit TStatusBar(TForm& owner);

  void SetHeight(int height);
  // Adds a panel of fixed width showing a text.
  void AddPanel(int width, const QString& text);

  [[nodiscard]] QStatusBar* Widget() const { return widget_; }

 private:
  QStatusBar* widget_;      // owned by the form's window
  BottomDocking* docking_;  // owned by the widget
};

}  // namespace Vcl
