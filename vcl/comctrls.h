#pragma once

#include <QString>
#include <cstddef>
#include <vector>

class QLabel;
class QStatusBar;

namespace Vcl {

class BottomDocking;
class TForm;

// A status bar along the bottom of its form, whatever the form's size.
class TStatusBar {
 public:
  explicit TStatusBar(TForm& owner);

  void SetHeight(int height);
  // Adds a panel showing a text: of fixed width, or with width 0 taking what is left.
  void AddPanel(int width, const QString& text);
  // The text of panel `index` (from 0).
  void SetPanelText(std::size_t index, const QString& text);
  [[nodiscard]] QString PanelText(std::size_t index) const;

  [[nodiscard]] QStatusBar* Widget() const { return widget_; }

 private:
  QStatusBar* widget_;           // owned by the form's window
  BottomDocking* docking_;       // owned by the widget
  std::vector<QLabel*> panels_;  // owned by the widget
};

}  // namespace Vcl
