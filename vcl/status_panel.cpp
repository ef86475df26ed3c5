/*
 * Paints a label's text shortened to fit, while assistive technologies get it whole. The
 * constructor installs a factory that gives Qt the label's accessible object, which keeps no copy
 * of the text but asks the label at each query. ShowText therefore changes the label before it
 * sends the update event and the spoken notice, so that a query they prompt finds the new text.
 */
#include "vcl/status_panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "textview/read_only_text_accessible.h"

namespace Vcl {
namespace {

// The panel as a label whose name is its text, with the text interface screen readers read
// status bars through.
class StatusPanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit StatusPanelAccessible(StatusPanel* panel)
      : QAccessibleWidget(panel, QAccessible::StaticText), panel_(panel) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // With two base classes the text interface lies at its own address inside the object, and a
    // void pointer carries no type to correct it by, hence the cast.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name || kind == QAccessible::Value) return panel_->text();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString text = panel_->text();
    // Start is clamped first, being the lower bound for end; a negative end means the end of the
    // text. On "Report", (2, -1) gives "port" and (4, 2) gives an empty string.
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end < 0 ? int(text.size()) : end, start, int(text.size()));
    return text.mid(start, end - start);
  }
  int characterCount() const override { return int(panel_->text().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    return WholeTextRun(characterCount(), start, end);
  }

 private:
  StatusPanel* panel_;
};

// StatusPanel declares no Q_OBJECT, so the class name Qt passes is its base's; the cast tells it
// apart. Null leaves other objects to the next factory.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* panel = dynamic_cast<StatusPanel*>(object)) return new StatusPanelAccessible(panel);
  return nullptr;
}

}  // namespace

StatusPanel::StatusPanel(const QString& text, const QString& purpose)
    : QLabel(text), notice_(new SpokenNotice(this)) {
  QAccessible::installFactory(&Factory);  // Qt installs a factory once, however often asked
  setAccessibleDescription(purpose);
}

void StatusPanel::ShowText(const QString& text) {
  // The same text shown again (a second "Copied") is told again.
  const QString before = this->text();
  setText(text);  // a label without a name of its own tells that its name changed
  if (!QAccessible::isActive()) return;
  QAccessibleTextUpdateEvent changed(this, 0, before, text);
  QAccessible::updateAccessibility(&changed);
  notice_->Tell(text);
}

// QLabel's own minimum for unwrapped plain text is its full width, which would keep a layout from
// narrowing the panel.
QSize StatusPanel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("...")),
          QLabel::minimumSizeHint().height()};
}

void StatusPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // Only this drawn copy is shortened; text() stays whole.
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
  style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                        palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace Vcl
