/*
 * Speaks through a hidden widget: Tell stores the text and queues one ObjectShow event, and the
 * interface made by Factory answers a request for the name with the text held at that moment.
 */
#include "vcl/desktop/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace Vcl {
namespace {

// A notice as a notification named by its text.
class SpokenNoticeAccessible : public QAccessibleWidget {
 public:
  explicit SpokenNoticeAccessible(SpokenNotice* notice)
      : QAccessibleWidget(notice, QAccessible::Notification), notice_(notice) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return notice_->Text();
    return QAccessibleWidget::text(kind);
  }

 private:
  SpokenNotice* notice_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* notice = dynamic_cast<SpokenNotice*>(object)) return new SpokenNoticeAccessible(notice);
  // Null leaves other objects to the other factories.
  return nullptr;
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* owner) : QWidget(owner) {
  QAccessible::installFactory(&Factory);  // Qt installs a factory once, however often asked
  hide();
}

void SpokenNotice::Tell(const QString& text) {
  text_ = text;
  if (telling_) return;
  telling_ = true;
  // Tied to this notice, so the queued call is dropped if the notice is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the check below, so a later Tell queues again even if nothing was listening
    // this time.
    telling_ = false;
    if (!QAccessible::isActive()) return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  });
}

}  // namespace Vcl
