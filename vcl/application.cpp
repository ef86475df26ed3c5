#include "vcl/application.h"

#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <new>
#include <stdexcept>

#include "core/text/conversion_error.h"
#include "textview/ansi_text.h"
#include "vcl/desktop/dialog_return.h"

namespace Vcl {

TApplication* Application = nullptr;

namespace {

// As the VCL does: a full stop is added when the message's last character sorts after ".".
QString BoxText(const char* message) {
  QString text = FromAnsi(message);
  if (!text.isEmpty() && text.back() > QChar(u'.')) text += u'.';
  return text;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv) { Application = this; }

TApplication::~TApplication() {
  forms_.clear();
  Application = nullptr;
}

void TApplication::Initialize() {
  // The VCL's classic dialog font is not found on Linux: fall back on fonts of the same widths
  // (Arial's), so that captions fit the controls they were sized for. (Forms fit any other
  // font to those widths.)
  QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Arial", "Liberation Sans",
                                               "Arimo", "Nimbus Sans", "Helvetica"});
  // Lets the desktop match the window to the installed desktop entry of the same name.
  QGuiApplication::setDesktopFileName(Title());
}

int TApplication::Run() {
  if (forms_.empty()) return 0;
  forms_.front()->Show();
  return QApplication::exec();
}

QString TApplication::Title() const {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    HandleException(std::runtime_error(std::string(zqv::kOutOfMemory)));
  } catch (const std::exception& error) {
    HandleException(error);
  } catch (...) {
    HandleException(std::runtime_error("Unexpected error"));
  }
}

void TApplication::HandleException(const std::exception& error) {
  // Over the window the user was in; the main form's where none is active (a dialog has
  // just closed).
  QWidget* over = QApplication::activeWindow();
  if (over == nullptr && !forms_.empty()) over = forms_.front()->Window();
  QMessageBox box(QMessageBox::Critical, Title(), BoxText(error.what()), QMessageBox::Ok, over);
  ReactivateOwnerOnClose(box);
  if (const auto* detailed = dynamic_cast<const EDetailedError*>(&error);
      detailed != nullptr && !detailed->Details().isEmpty()) {
    box.setInformativeText(detailed->Details());
  }
  box.exec();
}

}  // namespace Vcl
