#include "vcl/desktop/design_font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace Vcl {
namespace {

constexpr auto kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The advances of those letters together in Arial, in ems: its widths are Helvetica's.
constexpr qreal kArialLettersEms = 30.339;
// Narrower than this by less than this share is as wide.
constexpr qreal kTolerance = 0.01;

}  // namespace

QFont AtDesignWidth(QFont font) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || font.pointSizeF() <= 0) return font;
  const qreal emPixels = font.pointSizeF() * screen->logicalDotsPerInchY() / 72;
  const qreal designed = kArialLettersEms * emPixels;
  const qreal actual = QFontMetricsF(font).horizontalAdvance(kLetters);
  if (actual > designed * (1 + kTolerance))
    font.setPointSizeF(font.pointSizeF() * designed / actual);
  return font;
}

}  // namespace Vcl
