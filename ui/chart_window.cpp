#include "ui/chart_window.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

ChartWindow::ChartWindow(const QString& title, const QString& html)
    : chart_(new QTextBrowser(this)), print_(new QPushButton("Print...", this)) {
  setWindowTitle(title);
  chart_->setHtml(html);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart_);
  layout->addWidget(print_, 0, Qt::AlignRight);
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  resize(760, 900);
}

void ChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) chart_->document()->print(&printer);
}
