#include "ui/features/chart_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "textview/chart_view.h"
#include "ui/features/chart_accessible.h"
#include "ui/features/window_placement.h"

namespace {

// The size the chart is designed for; the window is smaller where the screen is or where it
// would hide too much, but not below the smallest that still shows a table.
constexpr QSize kChartSize(760, 900);
constexpr QSize kSmallestChart(240, 240);

// The size a window's frame adds, where the window system has told it; otherwise its owner's.
QSize FrameOf(const QWidget& window) {
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  if (!frame.isEmpty() || window.parentWidget() == nullptr) return frame;
  const QWidget& owner = *window.parentWidget()->window();
  return owner.frameGeometry().size() - owner.geometry().size();
}

}  // namespace

ChartWindow::ChartWindow(QWidget* owner, KeptVisible keepVisible)
    : QWidget(owner, Qt::Window),
      chart_(new ChartView(this, [this] { QGuiApplication::clipboard()->setText(table_); })),
      print_(new QPushButton("&Print...", this)),
      keepVisible_(std::move(keepVisible)) {
  MakeChartReadableAsTables(chart_);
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
  if (!isVisible()) PlaceBesideOwner();
  show();
  raise();
  activateWindow();
}

void ChartWindow::PlaceBesideOwner() {
  const QWidget* owner = parentWidget();
  QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
  const QSize frame = FrameOf(*this);
  WindowPlacement placement{screen->availableGeometry(), kChartSize + frame, kSmallestChart + frame,
                            screen->availableGeometry().topLeft()};
  if (owner != nullptr) {
    placement.near = owner->frameGeometry().topRight() + QPoint(1, 0);
  }
  const QRect outer = PlaceWindow(placement, keepVisible_());
  resize(outer.size() - frame);
  move(outer.topLeft());
}

void ChartWindow::PrintChart(QPrinter& printer) const {
  const std::unique_ptr<QTextDocument> document(chart_->document()->clone());
  document->setTextWidth(document->idealWidth());
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const QSizeF chart = document->size();
  const qreal scale = std::min(page.width() / chart.width(), page.height() / chart.height());
  QPainter painter(&printer);
  painter.scale(scale, scale);
  document->drawContents(&painter);
}

void ChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // "Print to file" offers this file; a printer, where there is one, stays the default.
  printer.setOutputFileName(printFile_);
  printer.setOutputFormat(QPrinter::NativeFormat);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintChart(printer);
}
