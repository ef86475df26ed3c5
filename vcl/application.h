#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vcl/forms.h"

namespace Vcl {

// An error whose box says more below its message, in smaller type: where it arose, or what to
// do about it.
class EDetailedError : public std::runtime_error {
 public:
  EDetailedError(const std::string& message, QString details)
      : std::runtime_error(message), details_(std::move(details)) {}
  [[nodiscard]] const QString& Details() const { return details_; }

 private:
  QString details_;
};

// The application object: start-up, the message loop, and the handler that shows an error
// that escapes an event handler.
class TApplication {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();

  // Creates a form; the first one created is the main form.
  template <typename Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    forms_.push_back(std::move(form));
  }

  // Shows the main form and runs the message loop until it closes.
  int Run();

  // The program file's name without its extension; captions the error box.
  [[nodiscard]] QString Title() const;

  // Runs an event handler. An error that escapes it goes to HandleException, and the message
  // loop goes on: no error crosses Qt's event loop.
  void Dispatch(const std::function<void()>& handler);

  // A modal box with an error icon, the title as caption and the message as text; an
  // EDetailedError's details below it.
  void HandleException(const std::exception& error);

 private:
  QApplication qt_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object, as the VCL names it.
extern TApplication* Application;

}  // namespace Vcl
