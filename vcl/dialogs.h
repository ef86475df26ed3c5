#pragma once

#include <QString>
#include <set>

namespace Vcl {

class TForm;

enum class TOpenOption { ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing };

// A file-open dialog, run modally by Execute.
class TOpenDialog {
 public:
  explicit TOpenDialog(TForm& owner) : owner_(owner) {}

  // Entries "description|pattern", joined by "|": "Text file (*.txt)|*.txt".
  QString Filter;
  std::set<TOpenOption> Options;
  // The folder the dialog starts in; empty for the current folder.
  QString InitialDir;
  // After Execute: the chosen file's full path.
  QString FileName;

  // Runs the dialog; true when the user chose a file.
  bool Execute();

 private:
  TForm& owner_;
};

// A file-save dialog, run modally by Execute; it asks before replacing a file.
class TSaveDialog {
 public:
  explicit TSaveDialog(TForm& owner) : owner_(owner) {}

  // As TOpenDialog's.
  QString Filter;
  // The filter shown first, and after Execute the one chosen; counted from 1.
  int FilterIndex = 1;
  // After Execute: the chosen file's full path, with the chosen filter's extension when the
  // name was given without one.
  QString FileName;

  bool Execute();

 private:
  TForm& owner_;
};

}  // namespace Vcl
