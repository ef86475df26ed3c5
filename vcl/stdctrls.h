#pragma once

#include <QKeySequence>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_handle.h"
#include "core/files/report_loader.h"
#include "core/text/working_lines.h"

class QAction;
class QPoint;
class QPushButton;

namespace Vcl {

class LineView;
class TForm;
class TMemo;

// The most text a memo loads: larger reports are refused (zqv::ReportTooLargeError), so that
// loading and showing a report stays quick. The command-line converter has no such limit.
inline constexpr zqv::ReadLimit kMemoCapacity{std::size_t{64} << 20, "Text exceeds memo capacity"};

// Opens a report as a memo takes it: a regular file of at most kMemoCapacity
// (zqv::OpenRegularFile), `name` naming it in errors.
[[nodiscard]] zqv::FileHandle OpenWithinMemoCapacity(const QString& path, const std::string& name);

// The lines a memo shows. They are the working line list itself, so code can work on them in
// place; the memo shows them anew once the event handler that changed them returns.
class TMemoLines {
 public:
  explicit TMemoLines(TMemo& memo) : memo_(memo) {}

  void Clear();
  // Replaces the lines with a text file's, keeping those `keep` accepts, asked of every line
  // as it is read. Throws for a file that cannot be opened or read, that is not a regular file
  // or not plain text, or that exceeds kMemoCapacity; the lines are then left as they were.
  // Tells the file's encoding.
  zqv::TextEncoding LoadFromFile(const QString& path,
                                 const zqv::LineFilter& keep = zqv::KeepEveryLine);

  [[nodiscard]] zqv::WorkingLines& Items();
  [[nodiscard]] const zqv::WorkingLines& Items() const { return lines_; }

 private:
  TMemo& memo_;
  zqv::WorkingLines lines_;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line text view. It is read-only and does not wrap lines, as the window uses it: it
// lays out only the lines on screen, so that large reports show at once.
class TMemo {
 public:
  explicit TMemo(TForm& owner);

  TMemoLines Lines{*this};

  void SetBounds(int left, int top, int width, int height);
  // The memo is read-only and does not wrap lines; other settings are refused (logic_error).
  void SetReadOnly(bool readOnly);
  void SetScrollBars(TScrollStyle style);
  void SetWordWrap(bool wordWrap);

  // Scrolls to line `index` (from 0) and selects it whole, once the memo shows its lines.
  void SelectLine(std::size_t index);

  // Adds an entry to the memo's context menu, after its usual entries. The entry is enabled
  // while `enabled` says so, asked as the menu opens and as its shortcut is pressed; a click
  // runs `onClick` through the application's error handling. Its shortcut, shown beside it,
  // works anywhere in the memo's window. Returns the entry's action.
  QAction* AddMenuItem(const QString& caption, const QKeySequence& shortcut,
                       std::function<bool()> enabled, std::function<void()> onClick);

  // Where the lines on screen are, in global pixels, as wide as the longest: the lines as they
  // are now, even where their showing is still pending.
  [[nodiscard]] QRect TextOnScreen();
  [[nodiscard]] LineView* Widget() const { return widget_; }

  // Told the caption of an entry whose shortcut was pressed while it is disabled, so that the
  // form can say why nothing happens.
  std::function<void(const QString& caption)> OnUnavailable;

 private:
  friend class TMemoLines;
  // Shows the lines again once control is back in the message loop; many changes, one redraw.
  void LinesChanged();
  void ShowLines();

  void ShowContextMenu(const QPoint& position);

  void ApplySelection();

  LineView* widget_;  // owned by the form's window
  bool redrawPending_ = false;
  std::optional<std::size_t> lineToSelect_;
  struct MenuItem {
    QAction* action;  // owned by the widget
    std::function<bool()> enabled;
  };
  std::vector<MenuItem> menuItems_;
};

// A push button.
class TButton {
 public:
  explicit TButton(TForm& owner);

  void SetBounds(int left, int top, int width, int height);
  void SetCaption(const QString& caption);

  std::function<void()> OnClick;

  [[nodiscard]] QPushButton* Widget() const { return widget_; }

 private:
  QPushButton* widget_;  // owned by the form's window
};

}  // namespace Vcl
