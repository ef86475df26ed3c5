#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include "ui/Unit1.h"
#include "vcl/application.h"

void ReadCommandLine(const QStringList& arguments, TForm1& form) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Turns a strategy-index report (a ZQV file) into its eight tables of index values.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("report", "The report to convert at start.", "[REPORT]");
  parser.process(arguments);
  const QStringList reports = parser.positionalArguments();
  if (reports.isEmpty()) return;
  const QString report = reports.front();
  QTimer::singleShot(0, form.Window(), [&form, report] {
    Vcl::Application->Dispatch([&form, &report] { form.ConvertFile(report); });
  });
}
