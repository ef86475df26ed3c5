/*
 * Lays a Qt status bar along the bottom of a form and fills it with panels addressed by the order
 * they were added. BottomDocking follows the form's resizes through an event filter. A passing
 * message is held in shown_ together with the text it replaced, and the single-shot timer or a
 * direct EndTheWhile puts that text back.
 */
#include "vcl/comctrls.h"

#include <QEvent>
#include <QStatusBar>
#include <QTimer>

#include "vcl/forms.h"
#include "vcl/status_panel.h"

namespace Vcl {

// Keeps a widget across the bottom of its parent as the parent is resized.
class BottomDocking : public QObject {
 public:
  explicit BottomDocking(QWidget* docked) : QObject(docked), docked_(docked) {
    docked->parentWidget()->installEventFilter(this);
  }

  void Dock() const {
    const QWidget* parent = docked_->parentWidget();
    // In a parent 300 high, a bar 20 high is placed at y 280.
    docked_->setGeometry(0, parent->height() - docked_->height(), parent->width(),
                         docked_->height());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == docked_->parentWidget() && event->type() == QEvent::Resize) Dock();
    // False lets the parent still handle its own resize.
    return false;
  }

 private:
  QWidget* docked_;
};

TStatusBar::TStatusBar(TForm& owner)
    : widget_(new QStatusBar(owner.Window())),
      docking_(new BottomDocking(widget_)),
      while_(new QTimer(widget_)) {
  widget_->setSizeGripEnabled(false);
  widget_->setAccessibleName("Status bar");
  while_->setSingleShot(true);
  while_->setInterval(kShownMilliseconds);
  QObject::connect(while_, &QTimer::timeout, widget_, [this] { EndTheWhile(); });
}

void TStatusBar::SetHeight(int height) {
  widget_->setFixedHeight(height);
  docking_->Dock();
}

void TStatusBar::AddPanel(int width, const QString& text, const QString& purpose) {
  auto* panel = new StatusPanel(text, purpose);
  if (width > 0) panel->setFixedWidth(width);
  // Stretch 0 keeps a fixed panel at its width; stretch 1 shares what is left.
  widget_->addWidget(panel, width > 0 ? 0 : 1);
  panels_.push_back(panel);
}

void TStatusBar::SetPanelText(std::size_t index, const QString& text) {
  panels_.at(index)->ShowText(text);
}

QString TStatusBar::PanelText(std::size_t index) const { return panels_.at(index)->text(); }

void TStatusBar::ShowForAWhile(std::size_t index, const QString& text) {
  StatusPanel* panel = panels_.at(index);
  // A message in another panel, or one overwritten since, is ended first, so that its old text is
  // not carried over to this one.
  if (shown_ && (shown_->panel != index || panel->text() != shown_->text)) EndTheWhile();
  // With "Ready" showing, "Copied" shown twice keeps "Ready" to return to, not the first "Copied".
  const QString before = shown_ ? shown_->before : panel->text();
  panel->ShowText(text);
  shown_ = Shown{index, text, before};
  while_->start();
}

void TStatusBar::EndTheWhile() {
  while_->stop();
  if (!shown_) return;
  StatusPanel* panel = panels_.at(shown_->panel);
  // A text set meanwhile by SetPanelText differs from the message and stays.
  if (panel->text() == shown_->text) panel->ShowText(shown_->before);
  shown_.reset();
}

}  // namespace Vcl
