#include <QApplication>
#include <csignal>

#include "ui/Unit1.h"
#include "ui/command_line.h"
#include "ui/program_icon.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
#ifndef _WIN32
  // Saving into a FIFO whose reader goes away fails with its reason; it does not end the program.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  Vcl::TApplication application(argc, argv);
  QCoreApplication::setApplicationVersion(ZQV2GRID_VERSION);
  Vcl::Application->Initialize();
  QApplication::setWindowIcon(ProgramIcon());
  Vcl::Application->CreateForm(Form1);
  ReadCommandLine(QCoreApplication::arguments(), *Form1);
  return Vcl::Application->Run();
}
