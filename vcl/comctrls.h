#pragma once

#include <QString>
#include <QTimer>
#include <cstddef>
#include <optional>
#include <vector>

class QStatusBar;

namespace Vcl {

class BottomDocking;
class StatusPanel;
class TForm;

// A status bar along the bottom of its form, whatever the form's size, named "Status bar"
// for screen readers.
class TStatusBar {
 public:
  explicit TStatusBar(TForm& owner);

  void SetHeight(int height);
  // Adds a panel showing a text: of fixed width, or with width 0 taking what is left.
  // Screen readers read its text, described by `purpose`, and hear it change.
  void AddPanel(int width, const QString& text, const QString& purpose);
  // The text of panel `index` (from 0).
  void SetPanelText(std::size_t index, const QString& text);
  [[nodiscard]] QString PanelText(std::size_t index) const;
  // Shows `text` in panel `index` for kShownMilliseconds, then what the panel showed before
  // (unless something else has been set there meanwhile). Shown again within the while, the
  // while starts anew, and what the panel showed before it still comes back.
  void ShowForAWhile(std::size_t index, const QString& text);
  static constexpr int kShownMilliseconds = 3000;
  // The timer that ends the while; EndTheWhile ends it at once, as the timer would.
  [[nodiscard]] const QTimer& WhileTimer() const { return *while_; }
  void EndTheWhile();

  [[nodiscard]] QStatusBar* Widget() const { return widget_; }

 private:
  QStatusBar* widget_;                // owned by the form's window
  BottomDocking* docking_;            // owned by the widget
  std::vector<StatusPanel*> panels_;  // owned by the widget
  QTimer* while_;                     // owned by the widget
  // What ShowForAWhile shows, and what comes back after it.
  struct Shown {
    std::size_t panel;
    QString text;
    QString before;
  };
  std::optional<Shown> shown_;
};

}  // namespace Vcl
