/*
 * Shows an HTML chart in a text browser above a print button; printing takes whatever document the
 * browser holds at that moment, so it follows the last Show.
 */
#include "ui/chart_window.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

ChartWindow::ChartWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      chart_(new QTextBrowser(this)),
      print_(new QPushButton("Print...", this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart_);
  layout->addWidget(print_, 0, Qt::AlignRight);
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  resize(760, 900);
}

void ChartWindow::Show(const QString& title, const std::string& html) {
  setWindowTitle(title);
  chart_->setHtml(QString::fromStdString(html));
  show();
  raise();
  activateWindow();
}

void ChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  QPrintDialog dialog(&printer, this);
  // The dialog writes its choices into the printer, so it has to run first; when it is cancelled,
  // nothing is printed.
  if (dialog.exec() == QDialog::Accepted) chart_->document()->print(&printer);
}
