#include "ui/features/chart_accessible.h"

#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <memory>
#include <vector>

#include "textview/chart_view.h"
#include "textview/leaf_accessible.h"
#include "textview/read_only_text_accessible.h"
#include "ui/features/chart_table_accessible.h"
#include "vcl/desktop/spoken_notice.h"

namespace {

constexpr auto kChartName = "zqv-chart";

// A line of the chart outside its tables: its heading, or a line under it.
class ChartLine : public LeafAccessible {
 public:
  ChartLine(QAccessibleInterface* chart, ChartView* view, int position)
      : chart_(chart), view_(view), position_(position) {}

  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return chart_; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && isValid() ? Block().text().simplified() : QString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    QTextCursor start(view_->document());
    start.setPosition(Block().position());
    QTextCursor end(start);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect area = view_->cursorRect(start).united(view_->cursorRect(end));
    return {view_->viewport()->mapToGlobal(area.topLeft()), area.size()};
  }
  QAccessible::Role role() const override {
    return isValid() && Block().blockFormat().headingLevel() > 0 ? QAccessible::Heading
                                                                 : QAccessible::Paragraph;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }

 private:
  [[nodiscard]] QTextBlock Block() const { return view_->document()->findBlock(position_); }

  QAccessibleInterface* chart_;
  QPointer<ChartView> view_;
  int position_;
};

// The chart: a document of its lines and tables, made anew whenever the chart shown changes,
// whose text is the chart's as it is laid out.
class ChartAccessible : public ReadOnlyTextAccessible {
 public:
  explicit ChartAccessible(ChartView* view)
      : ReadOnlyTextAccessible(view, QAccessible::Document), view_(view) {}
  ~ChartAccessible() override {
    QObject::disconnect(watch_);
    Forget();
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QStringLiteral("Chart");
    return QAccessibleWidget::text(kind);
  }
  int childCount() const override { return int(Parts().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*>& parts = Parts();
    return index >= 0 && std::size_t(index) < parts.size() ? parts[std::size_t(index)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*>& parts = Parts();
    const auto at = std::find(parts.begin(), parts.end(), child);
    return at == parts.end() ? -1 : int(at - parts.begin());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QAccessibleInterface* part : Parts()) {
      if (part->rect().contains(x, y)) return part;
    }
    return nullptr;
  }

  // The table the cell cursor stands in.
  [[nodiscard]] ChartTableAccessible* CursorTable() const {
    const std::optional<ChartView::CellCursor> cell = view_->CurrentCell();
    if (!cell) return nullptr;
    for (QAccessibleInterface* part : Parts()) {
      auto* table = dynamic_cast<ChartTableAccessible*>(part);
      if (table != nullptr && table->Shows(cell->table)) return table;
    }
    return nullptr;
  }
  // The lines under the chart's heading, before its first table: what it says of itself (a
  // comparison, how many cells differ).
  [[nodiscard]] QString Summary() const {
    QStringList lines;
    for (QAccessibleInterface* part : Parts()) {
      if (dynamic_cast<ChartTableAccessible*>(part) != nullptr) break;
      if (part->role() == QAccessible::Paragraph) lines << part->text(QAccessible::Name);
    }
    return lines.join(' ');
  }

  // The text interface, in the document's positions.
  void selection(int index, int* start, int* end) const override {
    const QTextCursor cursor = view_->textCursor();
    *start = *end = 0;
    if (index != 0 || !cursor.hasSelection()) return;
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
  }
  int selectionCount() const override { return view_->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index != 0) return;
    QTextCursor cursor = view_->textCursor();
    cursor.clearSelection();
    view_->setTextCursor(cursor);
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    QTextCursor cursor(view_->document());
    cursor.setPosition(Clamped(start));
    cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
    view_->setTextCursor(cursor);
  }
  int cursorPosition() const override { return view_->textCursor().position(); }
  void setCursorPosition(int position) override { setSelection(0, position, position); }
  QString text(int start, int end) const override {
    QTextCursor cursor(view_->document());
    cursor.setPosition(Clamped(start));
    cursor.setPosition(Clamped(end < 0 ? characterCount() : end), QTextCursor::KeepAnchor);
    return cursor.selectedText()
        .replace(QChar::ParagraphSeparator, '\n')
        .replace(QChar::LineSeparator, '\n');
  }
  int characterCount() const override { return view_->document()->characterCount() - 1; }
  QRect characterRect(int offset) const override {
    QTextCursor cursor(view_->document());
    cursor.setPosition(Clamped(offset));
    const QRect area = view_->cursorRect(cursor);
    return {view_->viewport()->mapToGlobal(area.topLeft()), area.size()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return view_->cursorForPosition(view_->viewport()->mapFromGlobal(point)).position();
  }
  void scrollToSubstring(int start, int) override {
    QTextCursor cursor(view_->document());
    cursor.setPosition(Clamped(start));
    view_->setTextCursor(cursor);
    view_->ensureCursorVisible();
  }

 private:
  [[nodiscard]] int Clamped(int position) const {
    return std::clamp(position, 0, characterCount());
  }

  // The chart's lines outside tables, then its tables, in reading order.
  const std::vector<QAccessibleInterface*>& Parts() const {
    QTextDocument* document = view_->document();
    if (document == shownDocument_ && !changed_) return parts_;
    Forget();
    auto* self = const_cast<ChartAccessible*>(this);
    // A document's revision starts again when it is cleared, so a new chart can have the old
    // one's: its changes are watched instead.
    QObject::disconnect(watch_);
    watch_ = QObject::connect(document, &QTextDocument::contentsChanged, view_,
                              [self] { self->changed_ = true; });
    changed_ = false;
    for (auto it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
      const QTextBlock block = it.currentBlock();
      if (block.isValid() && !block.text().simplified().isEmpty()) {
        Register(new ChartLine(self, view_, block.position()));
      }
    }
    for (QTextTable* table : ChartTables(document)) {
      Register(new ChartTableAccessible(self, view_, table));
    }
    shownDocument_ = document;
    return parts_;
  }
  void Register(QAccessibleInterface* part) const {
    QAccessible::registerAccessibleInterface(part);
    parts_.push_back(part);
  }
  void Forget() const {
    for (QAccessibleInterface* part : parts_) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }
    parts_.clear();
  }

  ChartView* view_;
  mutable std::vector<QAccessibleInterface*> parts_;
  mutable const QTextDocument* shownDocument_ = nullptr;
  mutable QMetaObject::Connection watch_;
  mutable bool changed_ = false;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object->objectName() != kChartName) return nullptr;
  auto* view = dynamic_cast<ChartView*>(object);
  return view != nullptr ? new ChartAccessible(view) : nullptr;
}

// A value as a player names it: "+3, 12 against 2" (a grid's hand and up-card), then its note
// (a warning about it, or in a comparison both reports' values); a table's value alone.
QString CellSpoken(const ChartTableAccessible& table, int row, int column) {
  const QString value = table.CellText(row, column);
  QString spoken = value.isEmpty() ? QStringLiteral("blank") : value;
  if (table.HeaderCount() > 0) {
    spoken += ", " + table.CellText(row, 0) + " against " + table.CellText(0, column);
  }
  if (const QString note = table.CellNote(row, column); !note.isEmpty()) spoken += ". " + note;
  return spoken;
}

// Says where the cell cursor moved: the cell, once, with its hand and up-card; on entering a
// table, its title and note first (in a comparison, how many of its cells differ); on the
// first move, what the chart says of itself. Its cells' focus would have a screen reader say
// the cell left, a whole row or the headers besides, as its settings for tables have it.
class CellCursorSpeech {
 public:
  CellCursorSpeech(ChartView* view, Vcl::SpokenNotice* notice) : view_(view), notice_(notice) {}

  void Moved() {
    auto* chart = dynamic_cast<ChartAccessible*>(QAccessible::queryAccessibleInterface(view_));
    const std::optional<ChartView::CellCursor> cell = view_->CurrentCell();
    ChartTableAccessible* table = chart != nullptr ? chart->CursorTable() : nullptr;
    if (table == nullptr || !cell) return;
    QStringList said;
    if (lastTable_.isNull() && !chart->Summary().isEmpty()) said << chart->Summary();
    if (lastTable_ != cell->table) {
      said << table->text(QAccessible::Name);
      if (const QString note = table->text(QAccessible::Description); !note.isEmpty()) said << note;
    }
    lastTable_ = cell->table;
    said << CellSpoken(*table, cell->row, cell->column);
    for (QString& piece : said) {
      if (piece.endsWith('.')) piece.chop(1);
    }
    notice_->Tell(said.join(". "));
  }

 private:
  ChartView* view_;
  Vcl::SpokenNotice* notice_;
  QPointer<QTextTable> lastTable_;
};

}  // namespace

void MakeChartReadable(ChartView* chart) {
  QAccessible::installFactory(&Factory);  // Qt installs a factory once, however often asked
  chart->setObjectName(kChartName);
  // Told as a status bar's notification, which Orca speaks without naming its role before
  // every cell; the bar shows nothing.
  auto* bar = new QStatusBar(chart);
  bar->hide();
  auto speech = std::make_shared<CellCursorSpeech>(chart, new Vcl::SpokenNotice(bar));
  chart->OnCellCursorMoved([speech] { speech->Moved(); });
}
