/*
 * Shows a result's chart in a window beside its owner, puts its table text on the clipboard and
 * prints it on one page. Show stores the table text and the print file's name for later copying
 * and printing, fills the view, and only then places a hidden window, because its size is measured
 * from the chart. Measuring and printing both work on clones of the document, so the layout on
 * screen stays as it is. The outcome of a print goes to the tell_ callback.
 */
#include "ui/features/chart_window.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "textview/chart_view.h"
#include "ui/features/chart_accessible.h"
#include "ui/form_messages.h"
#include "vcl/desktop/dialog_return.h"

namespace {

// The height the chart is designed for; the window is smaller where the screen is or where it
// would hide too much, but not below the smallest that still shows a table.
constexpr int kChartHeight = 900;
constexpr QSize kSmallestChart(240, 240);

// The size a window's frame adds, where the window system has told it; otherwise its owner's.
QSize FrameOf(const QWidget& window) {
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  // A width or height of zero counts as empty, so a frame not yet known gives way to the owner's.
  if (!frame.isEmpty() || window.parentWidget() == nullptr) return frame;
  const QWidget& owner = *window.parentWidget()->window();
  return owner.frameGeometry().size() - owner.geometry().size();
}

}  // namespace

ChartWindow::ChartWindow(QWidget* owner, std::function<KeptVisible()> keepVisible, Tell tell)
    : QWidget(owner, Qt::Window),
      chart_(new ChartView(this, [this] { QGuiApplication::clipboard()->setText(table_); })),
      print_(new QPushButton("&Print...", this)),
      keepVisible_(std::move(keepVisible)),
      tell_(std::move(tell)) {
  MakeChartReadable(chart_);
  // A cell's note shows when the mouse rests on it, also while the main window is the active
  // one.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart_);
  layout->addWidget(print_, 0, Qt::AlignRight);
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
  connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this,
          [this] { Print(); });
}

void ChartWindow::Show(const QString& title, const std::string& html, const std::string& table,
                       const QString& printFile) {
  setWindowTitle(title);
  table_ = QString::fromStdString(table);
  chart_->setHtml(QString::fromStdString(html));
  printFile_ = printFile;
  // A window already open keeps the place and size it has.
  if (!isVisible()) PlaceBesideOwner();
  show();
  raise();
  activateWindow();
}

void ChartWindow::PlaceBesideOwner() {
  const QWidget* owner = parentWidget();
  QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
  const QSize frame = FrameOf(*this);
  WindowPlacement placement{screen->availableGeometry(), SizeForChart() + frame,
                            kSmallestChart + frame, screen->availableGeometry().topLeft()};
  if (owner != nullptr) {
    // A rectangle's right edge is its last pixel, so one more is the first free column: an owner
    // at x 100 and 800 wide ends at 899, giving 900.
    placement.near = owner->frameGeometry().topRight() + QPoint(1, 0);
  }
  const KeptVisible kept = keepVisible_();
  const QRect outer = PlaceWindow(placement, kept.areas, kept.coveredBy);
  // The placement worked with outer sizes; resize takes the size without the frame, while move
  // takes the frame's corner.
  resize(outer.size() - frame);
  move(outer.topLeft());
}

QSize ChartWindow::SizeForChart() const {
  const std::unique_ptr<QTextDocument> document(chart_->document()->clone());
  // Without a set width no line wraps for lack of room, so the ideal width is what the chart needs
  // in full.
  document->setTextWidth(-1);
  const QMargins margins = layout()->contentsMargins();
  const int width = static_cast<int>(std::ceil(document->idealWidth())) + 2 * chart_->frameWidth() +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins.left() +
                    margins.right();
  return {width, kChartHeight};
}

bool ChartWindow::PrintChart(QPrinter& printer) const {
  const std::unique_ptr<QTextDocument> document(chart_->document()->clone());
  document->setTextWidth(document->idealWidth());
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const QSizeF chart = document->size();
  // The smaller ratio makes both sides fit: a 700 by 1000 chart on a 4900 by 6000 page allows 7
  // and 6, so it is drawn at 6, as 4200 by 6000.
  const qreal scale = std::min(page.width() / chart.width(), page.height() / chart.height());
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.scale(scale, scale);
  document->drawContents(&painter);
  return painter.end();
}

void ChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // "Print to file" offers this file; a printer, where there is one, stays the default.
  printer.setOutputFileName(printFile_);
  // Has to follow the file name, since a name ending in .pdf switches the printer to PDF output.
  printer.setOutputFormat(QPrinter::NativeFormat);
  QPrintDialog dialog(&printer, this);
  Vcl::ReactivateOwnerOnClose(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // A file name left after the dialog means printing to a file, and decides which message is told.
  const bool toFile = !printer.outputFileName().isEmpty();
  const QString where =
      toFile ? QDir::toNativeSeparators(printer.outputFileName()) : printer.printerName();
  if (PrintChart(printer)) {
    tell_(toFile ? PrintedTo(where) : PrintedOn(where));
  } else {
    tell_(toFile ? CannotPrintTo(where) : CannotPrintOn(where));
  }
}
