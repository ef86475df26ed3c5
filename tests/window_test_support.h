#pragma once

// What the window's tests share: a form shown as a user meets it, and hands for the modal
// windows it opens (file dialogs, error boxes).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "test_files.h"
#include "textview/ansi_text.h"
#include "textview/line_view.h"
#include "ui/Unit1.h"
#include "vcl/application.h"

namespace zqv::test {

// Runs `act` from inside the event loop as soon as `ready` holds, looking on every turn of the
// loop (at most every `every` ms) for at most `patience` ms, or for as long as `context` lives
// where one is given: the event is awaited, not a fixed time. Where it never comes, `missed`
// runs, if given.
inline void WhenReady(const QObject* context, std::function<bool()> ready,
                      std::function<void()> act, std::function<void()> missed = {},
                      int patience = 2000, int every = 5) {
  auto* timer = new QTimer;
  if (context != nullptr)
    QObject::connect(context, &QObject::destroyed, timer, &QObject::deleteLater);
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, ready, act, missed, patience] {
    const bool now = ready();
    if (!now && waited->elapsed() < patience) return;
    timer->stop();
    timer->deleteLater();
    if (now) {
      act();
    } else if (missed) {
      missed();
    }
  });
  timer->start(every);
}

// Runs `action` on the next modal window of the given kind (a file dialog, an error box) from
// inside its own event loop. If none comes, the test fails and whatever modal window stands in
// the way is closed, so that no test hangs.
template <typename Modal>
void OnNextModal(std::function<void(Modal*)> action) {
  WhenReady(
      nullptr, [] { return qobject_cast<Modal*>(QApplication::activeModalWidget()) != nullptr; },
      [action] { action(qobject_cast<Modal*>(QApplication::activeModalWidget())); },
      [] {
        ADD_FAILURE() << "no " << Modal::staticMetaObject.className() << " appeared";
        if (QWidget* stray = QApplication::activeModalWidget()) stray->close();
      });
}

struct ErrorBox {
  bool shown = false;
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString details;  // the informative text below the message
};

// Records the next error box and presses its OK button.
inline void CatchErrorBox(ErrorBox& box) {
  OnNextModal<QMessageBox>([&box](QMessageBox* messageBox) {
    box = {true, messageBox->windowTitle(), messageBox->text(), messageBox->icon(),
           messageBox->informativeText()};
    messageBox->button(QMessageBox::Ok)->click();
  });
}

// Pastes a path into the file dialog's name box, as a user would, and presses Return.
inline void PickInFileDialog(const std::string& path, QStringList* nameFilters = nullptr) {
  OnNextModal<QFileDialog>([path, nameFilters](QFileDialog* dialog) {
    if (nameFilters) *nameFilters = dialog->nameFilters();
    auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(fileName, nullptr);
    fileName->setText(QString::fromStdString(path));
    QTest::keyClick(fileName, Qt::Key_Return);
  });
}

inline void CancelFileDialog() {
  OnNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
}

class WindowTest : public testing::Test {
 protected:
  WindowTest() {
    form.Show();
    QApplication::setActiveWindow(form.Window());
  }

  // The memo's text, all of it as Ctrl+A and Ctrl+C copy it, once the window has caught up
  // with the last command.
  QString MemoText() {
    QCoreApplication::processEvents();
    Vcl::LineView* memo = form.Memo1.Widget();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    form.StatusBar1.EndTheWhile();  // the copy's "Copied", gone at once
    return QGuiApplication::clipboard()->text();
  }

  void ClickOpen() { QTest::mouseClick(form.Button1.Widget(), Qt::LeftButton); }

  // Converts a report through the window's own event dispatch, as a drop does.
  void ConvertThroughWindow(const std::string& path) {
    Vcl::Application->Dispatch([&] { form.ConvertFile(QString::fromStdString(path)); });
  }

  static QString Expected(const std::string& path) {
    std::string text = zqv::test::ReadBytes(path);
    text.pop_back();  // the file ends each line with LF; the memo has no empty last line
    return Vcl::FromAnsi(text);
  }

  TForm1 form;
};

}  // namespace zqv::test
