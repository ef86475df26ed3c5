#include "vcl/comctrls.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "vcl/forms.h"

namespace Vcl {

// Keeps a widget across the bottom of its parent as the parent is resized.
class BottomDocking : public QObject {
 public:
  explicit BottomDocking(QWidget* docked) : QObject(docked), docked_(docked) {
    docked->parentWidget()->installEventFilter(this);
  }

  void Dock() const {
    const QWidget* parent = docked_->parentWidget();
    docked_->setGeometry(0, parent->height() - docked_->height(), parent->width(),
                         docked_->height());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == docked_->parentWidget() && event->type() == QEvent::Resize) Dock();
    return false;
  }

 private:
  QWidget* docked_;
};

TStatusBar::TStatusBar(TForm& owner)
    : widget_(new QStatusBar(owner.Window())), docking_(new BottomDocking(widget_)) {
  widget_->setSizeGripEnabled(false);
  widget_->setAccessibleName("Status bar");
}

void TStatusBar::SetHeight(int height) {
  widget_->setFixedHeight(height);
  docking_->Dock();
}

void TStatusBar::AddPanel(int width, const QString& text, const QString& accessibleName) {
  auto* panel = new QLabel(text);
  panel->setAccessibleName(accessibleName);
  if (width > 0) panel->setFixedWidth(width);
  widget_->addWidget(panel, width > 0 ? 0 : 1);
  panels_.push_back(panel);
}

void TStatusBar::SetPanelText(std::size_t index, const QString& text) {
  panels_.at(index)->setText(text);
}

QString TStatusBar::PanelText(std::size_t index) const { return panels_.at(index)->text(); }

void TStatusBar::ShowForAWhile(std::size_t index, const QString& text) {
  constexpr int kShownMilliseconds = 3000;
  QLabel* panel = panels_.at(index);
  const QString before = panel->text();
  panel->setText(text);
  QTimer::singleShot(kShownMilliseconds, panel, [panel, text, before] {
    if (panel->text() == text) panel->setText(before);
  });
}

}  // namespace Vcl
