/*
 * Answers assistive technologies' questions about a LineView's text by translating between their
 * single character offsets and the view's lines and columns. A request's offsets go through
 * Position to the view, and places that come back go through Offset. Nothing is cached here, so
 * answers follow the lines the view holds at the time. Qt reaches the class through Factory, once
 * InstallLineViewAccessibility has registered it.
 */
#include "textview/line_view_accessible.h"

#include <QScrollBar>
#include <algorithm>

#include "textview/line_view.h"
#include "textview/read_only_text_accessible.h"

namespace Vcl {
namespace {

class LineViewAccessible : public ReadOnlyTextAccessible {
 public:
  explicit LineViewAccessible(LineView* view)
      : ReadOnlyTextAccessible(view, QAccessible::EditableText), view_(view) {}

  // The text interface counts characters from the start of the whole text.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !view_->HasSelection()) return;
    *start = Offset(std::min(view_->Anchor(), view_->Caret()));
    *end = Offset(std::max(view_->Anchor(), view_->Caret()));
  }
  int selectionCount() const override { return view_->HasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    // Selecting from the caret to itself drops the selection and leaves the caret in place.
    if (index == 0) view_->Select(view_->Caret(), view_->Caret());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) view_->Select(Position(start), Position(end));
  }
  int cursorPosition() const override { return Offset(view_->Caret()); }
  void setCursorPosition(int position) override {
    view_->Select(Position(position), Position(position));
  }
  QString text(int start, int end) const override {
    return view_->TextBetween(Position(start), Position(end));
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return text(0, characterCount());
    // The hint an empty view shows is heard with its description, as it is seen in its place.
    if (kind == QAccessible::Description && !view_->ShownPlaceholder().isEmpty()) {
      return QAccessibleWidget::text(kind) + ". " + view_->ShownPlaceholder();
    }
    return QAccessibleWidget::text(kind);
  }
  int characterCount() const override { return static_cast<int>(view_->TextLength()); }
  QRect characterRect(int offset) const override {
    const QRect local = view_->CharacterRect(Position(offset));
    // The view gives viewport coordinates, so the viewport does the mapping; only the corner
    // moves, the size stays.
    return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Offset(view_->PositionAt(view_->viewport()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int start, int end) override {
    // The end goes first: where the range is larger than the viewport, the last call wins and its
    // start stays in view.
    view_->ScrollIntoView(Position(end));
    view_->ScrollIntoView(Position(start));
  }

 private:
  int Offset(TextPosition position) const { return static_cast<int>(view_->OffsetOf(position)); }
  TextPosition Position(int offset) const {
    // A negative offset becomes 0; cast as it is, -1 would turn into the largest size_t.
    return view_->PositionOfOffset(static_cast<std::size_t>(std::max(offset, 0)));
  }

  LineView* view_;
};

QAccessibleInterface* Factory(const QString& /*key*/, QObject* object) {
  // LineView declares no Q_OBJECT, so the key names a Qt base class and only dynamic_cast can tell
  // the view from other widgets.
  if (auto* view = dynamic_cast<LineView*>(object)) return new LineViewAccessible(view);
  return nullptr;
}

}  // namespace

void InstallLineViewAccessibility() {
  QAccessible::installFactory(&Factory);  // Qt installs a factory once, however often asked
}

}  // namespace Vcl
