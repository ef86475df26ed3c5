#include <QApplication>

#include "ui/Unit1.h"
#include "ui/command_line.h"
#include "ui/program_icon.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
  Vcl::TApplication application(argc, argv);
  QCoreApplication::setApplicationVersion(ZQV2GRID_VERSION);
  Vcl::Application->Initialize();
  QApplication::setWindowIcon(ProgramIcon());
  Vcl::Application->CreateForm(Form1);
  ReadCommandLine(QCoreApplication::arguments(), *Form1);
  return Vcl::Application->Run();
}
