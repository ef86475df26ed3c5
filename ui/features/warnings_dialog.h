#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "core/diagnosis/finding.h"
#include "core/result/result_model.h"

class QPlainTextEdit;

// "Warnings...": what the diagnosis found in the report shown (the warnings of `result`), a
// line each ("Line 251, HARD STANDING 16 against T: ..."), to read, select and copy. It belongs
// to `owner`'s window and closes with it.
class WarningsDialog : public QDialog {
 public:
  WarningsDialog(QWidget* owner, const QString& reportName, const zqv::ResultModel& result);

  [[nodiscard]] QPlainTextEdit* List() const { return list_; }

 private:
  QPlainTextEdit* list_;
};

// A finding as the window writes it: "Line 251: the sentence", or the sentence alone for the
// whole report; with the name of the cell it concerns, where one is given, after the line.
[[nodiscard]] QString FindingText(const zqv::Finding& finding, zqv::TextEncoding encoding,
                                  const std::string& cellName = {});
