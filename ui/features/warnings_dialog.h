#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "core/diagnosis/finding.h"

class QPlainTextEdit;

// "Warnings...": what the diagnosis found in the report shown, a line each ("Line 251: ..."),
// to read, select and copy. It belongs to `owner`'s window and closes with it.
class WarningsDialog : public QDialog {
 public:
  WarningsDialog(QWidget* owner, const QString& reportName, const std::vector<zqv::Finding>& found);

  [[nodiscard]] QPlainTextEdit* List() const { return list_; }

 private:
  QPlainTextEdit* list_;
};

// A finding as the window writes it: "Line 251: the sentence", or the sentence alone for the
// whole report.
[[nodiscard]] QString FindingText(const zqv::Finding& finding);
