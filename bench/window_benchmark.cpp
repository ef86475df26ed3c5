// Times the window's convert command on one report, from the start of the command until the
// text view shows the result, and can save a picture of the window afterwards:
//   zqv-window-benchmark REPORT [PICTURE.png]
// Runs on any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Unit1.h"
#include "application.h"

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
  std::vector<double> milliseconds;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer timer;
    timer.start();
    Vcl::Application->Dispatch([&] { Form1->ConvertFile(report); });
    QCoreApplication::processEvents();  // the text view shows the new lines
    milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("convert and show: best %.1f ms, median %.1f ms over %zu runs\n",
              milliseconds.front(), milliseconds[milliseconds.size() / 2], milliseconds.size());

  if (argc == 3 && !Form1->Window()->grab().save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot save %s\n", argv[2]);
    return 1;
  }
  return 0;
}
