/*
 * Puts the form's controls on Qt widgets whose parent is the form's window, and runs the handlers
 * for clicks and menu entries through Application->Dispatch. Changed lines are not drawn at once:
 * the first change sets a flag and queues a zero-delay timer, which hands the lines to the view
 * and then applies any selection that waited for them. Asking where the text is on screen does a
 * pending redraw early.
 */
#include "vcl/stdctrls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/files/regular_file.h"
#include "textview/accelerator_binding.h"
#include "textview/ansi_text.h"
#include "textview/context_menu.h"
#include "textview/line_view.h"
#include "vcl/application.h"
#include "vcl/desktop/local_path.h"
#include "vcl/forms.h"

namespace Vcl {

zqv::FileHandle OpenWithinMemoCapacity(const QString& path, const std::string& name) {
  return zqv::OpenRegularFile(LocalPath(path), name, kMemoCapacity);
}

void TMemoLines::Clear() {
  lines_.Clear();
  memo_.LinesChanged();
}

zqv::TextEncoding TMemoLines::LoadFromFile(const QString& path, const zqv::LineFilter& keep) {
  const std::string name = ToAnsi(path);
  // The size is checked on opening; a file that grows while it is read is stopped as soon as
  // it passes the capacity.
  const zqv::FileHandle file = OpenWithinMemoCapacity(path, name);
  // A throw here or on opening skips LinesChanged, so a failed load queues no redraw.
  const zqv::TextEncoding encoding = zqv::LoadReport(lines_, file.get(), name, keep, kMemoCapacity);
  memo_.LinesChanged();
  return encoding;
}

// The redraw is queued before the caller has changed anything, which works because the timer
// cannot fire until control returns to the event loop. A reference kept beyond that and changed
// later queues no redraw; call Items() again.
zqv::WorkingLines& TMemoLines::Items() {
  memo_.LinesChanged();
  return lines_;
}

TMemo::TMemo(TForm& owner) : widget_(new LineView(owner.Window())) {}

void TMemo::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TMemo::SetReadOnly(bool readOnly) {
  if (!readOnly) throw std::logic_error("TMemo: an editable memo is not supported");
}

void TMemo::SetScrollBars(TScrollStyle style) {
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  widget_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
  widget_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap) throw std::logic_error("TMemo: wrapping lines is not supported");
}

QAction* TMemo::AddMenuItem(const QString& caption, const QKeySequence& shortcut,
                            std::function<bool()> enabled, std::function<void()> onClick) {
  // Connected for the first entry only; once per entry would open several menus for one request.
  if (menuItems_.empty()) {
    widget_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_,
                     [this](const QPoint& position) { ShowContextMenu(position); });
  }
  auto* action = new QAction(caption, widget_);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  widget_->window()->addAction(action);
  // The action stays enabled outside the menu, so each trigger asks `enabled` afresh. The lambda
  // takes its own copy of it, as the original is moved into menuItems_ below.
  QObject::connect(action, &QAction::triggered, action,
                   [this, caption, enabled, onClick = std::move(onClick)] {
                     if (enabled()) {
                       Application->Dispatch(onClick);
                     } else if (OnUnavailable) {
                       OnUnavailable(caption);
                     }
                   });
  menuItems_.push_back({action, std::move(enabled)});
  return action;
}

void TMemo::ShowContextMenu(const QPoint& position) {
  const std::unique_ptr<QMenu> menu(widget_->CreateStandardContextMenu());
  menu->addSeparator();
  for (const MenuItem& item : menuItems_) {
    item.action->setEnabled(item.enabled());
    menu->addAction(item.action);
  }
  // A scroll area reports the position relative to its viewport, so the viewport maps it.
  ExecContextMenu(*menu, widget_->viewport()->mapToGlobal(position));
  // Outside the menu each entry's shortcut asks whether it applies when pressed.
  for (const MenuItem& item : menuItems_) item.action->setEnabled(true);
}

// Three changes in one handler queue one timer: the first sets the flag and the others return
// here. As the timer's context, widget_ cancels it when destroyed.
void TMemo::LinesChanged() {
  if (redrawPending_) return;
  redrawPending_ = true;
  QTimer::singleShot(0, widget_, [this] {
    // TextOnScreen may have shown the lines already, leaving nothing to do.
    if (redrawPending_) ShowLines();
  });
}

QRect TMemo::TextOnScreen() {
  if (redrawPending_) ShowLines();
  const QRect text = widget_->TextOnScreen();
  return {widget_->viewport()->mapToGlobal(text.topLeft()), text.size()};
}

void TMemo::ShowLines() {
  redrawPending_ = false;
  // as_const picks the Items() that only reads; the other one calls LinesChanged, so every redraw
  // would queue the next.
  widget_->ShowLines(std::as_const(Lines).Items());
  ApplySelection();
}

void TMemo::SelectLine(std::size_t index) {
  lineToSelect_ = index;
  // While a redraw is pending the view still has the old lines, where this index may be another
  // line or none; ShowLines applies it later. A newer index replaces a waiting one.
  if (!redrawPending_) ApplySelection();
}

void TMemo::ApplySelection() {
  if (!lineToSelect_) return;
  widget_->SelectLine(*lineToSelect_);
  // Forgotten once applied, or every later redraw would scroll back to this line.
  lineToSelect_.reset();
}

namespace {

// A push button that Enter presses too, as on Windows, not only the space bar.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      // Ends in the same clicked signal as a mouse click, so OnClick runs either way.
      animateClick();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// The button as screen readers meet it: a push button named by its caption, pressed by its
// action, whose key binding names its shortcut as Orca reads it (AcceleratorBinding): "Open ZQV
// file push button Ctrl+O".
class PushButtonAccessible : public QAccessibleWidget {
 public:
  explicit PushButtonAccessible(QPushButton* button)
      : QAccessibleWidget(button, QAccessible::Button), button_(button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && button_->accessibleName().isEmpty()) {
      // A caption "&Open" is read as "Open", without its mnemonic mark.
      return QString(button_->text()).remove(u'&');
    }
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) return button_->animateClick();
    QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action != pressAction()) return {};
    return AcceleratorBinding(button_->shortcut());
  }

 private:
  QPushButton* button_;
};

// Matches only this file's PushButton; for other objects null lets Qt look further.
QAccessibleInterface* ButtonFactory(const QString&, QObject* object) {
  if (auto* button = dynamic_cast<PushButton*>(object)) return new PushButtonAccessible(button);
  return nullptr;
}

}  // namespace

TButton::TButton(TForm& owner) : widget_(new PushButton(owner.Window())) {
  QAccessible::installFactory(&ButtonFactory);  // Qt installs a factory once, however often asked
  // OnClick is read at each click, so it may be set or replaced after construction. The lambda
  // holds `this`, so the TButton must stay in place while its widget can be clicked.
  QObject::connect(widget_, &QPushButton::clicked, widget_, [this] {
    if (OnClick) Application->Dispatch(OnClick);
  });
}

void TButton::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TButton::SetCaption(const QString& caption) { widget_->setText(caption); }

}  // namespace Vcl
