#pragma once

#include <QLabel>
#include <QString>

#include "vcl/desktop/spoken_notice.h"

namespace Vcl {

// A panel of a status bar: a label whose text a screen reader reads as its name and through a
// text interface, and whose changes it is told of as they happen, so that a player who does
// not see the window still hears which report is shown, its warnings and every confirmation.
// `purpose` ("Report") is its accessible description.
class StatusPanel : public QLabel {
 public:
  StatusPanel(const QString& text, const QString& purpose);

  // Shows `text` and tells assistive technologies what changed.
  void ShowText(const QString& text);

  // Never wider than the status bar gives it: a text that does not fit is drawn with its middle
  // left out ("very-long...me.txt; 3 warnings"), so that its end, the warnings count, shows.
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SpokenNotice* notice_;  // each change of the text, for screen readers
};

}  // namespace Vcl
