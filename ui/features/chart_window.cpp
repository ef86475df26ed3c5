#include "ui/features/chart_window.h"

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

namespace {

// The size the chart is designed for; the window is smaller where the screen is.
constexpr QSize kChartSize(760, 900);

}  // namespace

ChartWindow::ChartWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      chart_(new QTextBrowser(this)),
      print_(new QPushButton("&Print...", this)) {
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

void ChartWindow::Show(const QString& title, const std::string& html, const QString& printFile) {
  setWindowTitle(title);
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
  const QRect available = screen->availableGeometry();
  // The frame's size, where the window system has told it; otherwise none.
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(kChartSize.boundedTo(available.size() - frame));
  const QSize outer = size() + frame;
  QPoint at = available.topLeft();
  if (owner != nullptr) {
    const QRect beside = owner->frameGeometry();
    at = {beside.right() + 1, beside.top()};
    if (at.x() + outer.width() > available.right() + 1) at.setX(beside.left() - outer.width());
  }
  at.setX(std::clamp(at.x(), available.left(), available.right() + 1 - outer.width()));
  at.setY(std::clamp(at.y(), available.top(), available.bottom() + 1 - outer.height()));
  move(at);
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
