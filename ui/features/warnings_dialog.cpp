/*
 * Turns a report's warnings into lines of text and shows them in a read-only box with Copy and
 * Close buttons. The constructor does all the work and keeps only the finished text, so the result
 * it was given need not outlive the call.
 */
#include "ui/features/warnings_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/diagnosis/finding_sentences.h"
#include "textview/ansi_text.h"
#include "vcl/desktop/dialog_return.h"

QString FindingText(const zqv::Finding& finding, zqv::TextEncoding encoding,
                    const std::string& cellName) {
  return Vcl::FromReportText(zqv::LabelledFinding(finding, cellName), encoding);
}

WarningsDialog::WarningsDialog(QWidget* owner, const QString& reportName,
                               const zqv::ResultModel& result)
    : QDialog(owner), list_(new QPlainTextEdit(this)) {
  setWindowTitle("Zqv2Grid warnings: " + reportName);
  // Closing deletes the dialog, so it must be created with new, and a plain pointer to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  Vcl::ReactivateOwnerOnClose(*this);
  QStringList lines;
  for (const zqv::Finding& finding : result.warnings) {
    lines << FindingText(finding, result.encoding, zqv::CellNameOf(result, finding));
  }
  list_->setPlainText(lines.join('\n'));
  list_->setReadOnly(true);
  // A keyboard caret, as a read-only text has none by default: a screen reader then reads the
  // list line by line with the arrow keys, to its end.
  list_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  list_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  list_->setAccessibleName("Warnings");

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The action role emits neither accepted nor rejected, so copying leaves the dialog open. Close
  // has the reject role, which reaches the rejected signal connected below.
  QPushButton* copy = buttons->addButton("&Copy", QDialogButtonBox::ActionRole);
  connect(copy, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(list_->toPlainText()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(640, 320);
}
