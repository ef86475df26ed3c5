#include <QApplication>

#include "Unit1.h"
#include "application.h"
#include "command_line.h"
#include "program_icon.h"

int main(int argc, char** argv) {
  Vcl::TApplication application(argc, argv);
  QCoreApplication::setApplicationVersion(ZQV2GRID_VERSION);
  Vcl::Application->Initialize();
  QApplication::setWindowIcon(ProgramIcon());
  Vcl::Application->CreateForm(Form1);
  ReadCommandLine(QCoreApplication::arguments(), *Form1);
  return Vcl::Application->Run();
}
