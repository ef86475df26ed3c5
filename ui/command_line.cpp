/*
 * Parses the arguments and queues the conversion of a named report, which runs through the form's
 * drop handling.
 */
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
  parser.addPositionalArgument("report",
                               "The report to convert at start (of several, the first, as when "
                               "they are dropped onto the window).",
                               "[REPORT]");
  // Ends the process itself for help, version or an unknown option.
  parser.process(arguments);
  const QStringList reports = parser.positionalArguments();
  if (reports.isEmpty()) return;
  // Fires once the event loop runs, after this function has returned, so the list is captured by
  // copy.
  QTimer::singleShot(0, form.Window(), [&form, reports] {
    Vcl::Application->Dispatch([&form, &reports] { form.DropFiles(reports); });
  });
}
