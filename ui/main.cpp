#include "Unit1.h"
#include "application.h"

int main(int argc, char** argv) {
  Vcl::TApplication application(argc, argv);
  Vcl::Application->Initialize();
  Vcl::Application->CreateForm(Form1);
  return Vcl::Application->Run();
}
