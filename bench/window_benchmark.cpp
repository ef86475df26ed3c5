// Times the window's convert command on one report, as a click starts it: until the error box
// is up (a report that fails) and until the window shows everything, and reads how much memory
// the window holds afterwards. Can save a picture of the window at the end:
//   zqv-window-benchmark REPORT [PICTURE.png]
// Runs on any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ui/Unit1.h"
#include "vcl/application.h"

namespace {

struct Run {
  std::optional<double> errorBoxMs;  // when the error box was up, for a report that fails
  double shownMs = 0;                // when the window showed everything
};

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One convert command, as a click runs it. An error box is closed as soon as it is up.
Run TimeOneConversion(const QString& report) {
  Run run;
  QElapsedTimer timer;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    run.errorBoxMs = Milliseconds(timer);
    box->done(QDialog::Accepted);
  });
  closer.start(1);
  timer.start();
  Vcl::Application->Dispatch([&] { Form1->ConvertFile(report); });
  QCoreApplication::processEvents();  // the text view shows the new lines
  run.shownMs = Milliseconds(timer);
  return run;
}

// The memory the process holds now (resident set), in kB, where the system tells it.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

void PrintTimes(const char* what, std::vector<double> milliseconds) {
  if (milliseconds.empty()) return;
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("%s: best %.1f ms, median %.1f ms over %zu runs\n", what, milliseconds.front(),
              milliseconds[milliseconds.size() / 2], milliseconds.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Usage: zqv-window-benchmark REPORT [PICTURE.png]\n");
    return 2;
  }
  Vcl::TApplication application(argc, argv);
  Vcl::Application->Initialize();
  Vcl::Application->CreateForm(Form1);
  Form1->Show();
  QCoreApplication::processEvents();

  const QString report = QString::fromLocal8Bit(argv[1]);
  std::vector<double> errorBox;
  std::vector<double> shown;
  for (int i = 0; i < 5; ++i) {
    const Run run = TimeOneConversion(report);
    if (run.errorBoxMs) errorBox.push_back(*run.errorBoxMs);
    shown.push_back(run.shownMs);
  }
  PrintTimes("error box up", errorBox);
  PrintTimes("convert and show", shown);
  const long resident = ResidentKilobytes();
  const double fileKilobytes = static_cast<double>(QFileInfo(report).size()) / 1024.0;
  if (resident >= 0) {
    std::printf("memory held afterwards: %ld kB, %.2f times the report's size\n", resident,
                static_cast<double>(resident) / std::max(fileKilobytes, 1.0));
  }

  if (argc == 3 && !Form1->Window()->grab().save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot save %s\n", argv[2]);
    return 1;
  }
  return 0;
}
