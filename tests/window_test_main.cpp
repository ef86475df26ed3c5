// The window tests run on Qt's offscreen platform, so they need no display.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  Vcl::TApplication application(argc, argv);
  Vcl::Application->Initialize();
  return RUN_ALL_TESTS();
}
