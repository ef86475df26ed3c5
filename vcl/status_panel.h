#pragma once

#include <QLabel>
#include <QString>

namespace Vcl {

// A panel of a status bar: a label whose text a screen reader reads as its name and through a
// text interface, and whose changes it is told of as they happen, so that a player who does
// not see the window still hears which report is shown, its warnings and every confirmation.
// `purpose` ("Report") is its accessible description.
class StatusPanel : public QLabel {
 public:
  StatusPanel(const QString& text, const QString& purpose);

  // A panel's change as a screen reader is told of it: Orca speaks a notification as it is
  // shown, and not the changed text of a label. It shows nothing on the screen.
  class Notice : public QWidget {
   public:
    explicit Notice(QWidget* panel);
    [[nodiscard]] const QString& Text() const { return text_; }
    void Tell(const QString& text);

   private:
    QString text_;
  };

  // Shows `text` and tells assistive technologies what changed.
  void ShowText(const QString& text);

  // Never wider than the status bar gives it: a text that does not fit is drawn with its middle
  // left out ("very-long...me.txt; 3 warnings"), so that its end, the warnings count, shows.
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Notice* notice_;
};

}  // namespace Vcl
