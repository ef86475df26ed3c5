#pragma once

#include <QString>
#include <QWidget>

namespace Vcl {

// What a screen reader is to say as something changes, where it would say nothing of the change
// itself: Orca presents neither a label's changed text nor its name, but speaks a notification
// as it is shown. The notice is such a notification, of the widget it belongs to (a status
// bar's panel, a chart); it shows nothing on the screen.
class SpokenNotice : public QWidget {
 public:
  explicit SpokenNotice(QWidget* owner);

  [[nodiscard]] const QString& Text() const { return text_; }
  // Tells assistive technologies `text`, the same text again too, once the event being handled
  // is done: of the texts told meanwhile (a report's name, then its warnings) the last is said,
  // once.
  void Tell(const QString& text);

 private:
  QString text_;
  bool telling_ = false;
};

}  // namespace Vcl
