#pragma once

#include <QString>
#include <functional>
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

// A file-save dialog, run modally by Execute. A name given without an extension takes the
// chosen filter's; a name whose extension is another filter's chooses that filter. The dialog
// asks OnCanClose, then before replacing a file, by its final name.
class TSaveDialog {
 public:
  explicit TSaveDialog(TForm& owner) : owner_(owner) {}

  // As TOpenDialog's.
  QString Filter;
  // The filter shown first, and after Execute the one chosen; counted from 1.
  int FilterIndex = 1;
  // The folder the dialog starts in, unless FileName names one.
  QString InitialDir;
  // The name suggested at first; after Execute the chosen file's full path. Choosing another
  // filter changes the suggested name's extension to that filter's.
  QString FileName;
  // Asked with the file's full path as the user accepts it; false keeps the dialog open (the
  // handler says why).
  std::function<bool(const QString& fileName)> OnCanClose;

  bool Execute();

 private:
  TForm& owner_;
};

}  // namespace Vcl
