#include "Unit1.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>

#include "report_conversion.h"

TForm1* Form1 = nullptr;

namespace {

constexpr auto kCredit = "Zqv2Grid " ZQV2GRID_VERSION;

}  // namespace

TForm1::TForm1() {
  SetBounds(260, 145, 498, 458);
  SetCaption("Zqv2Grid");
  UseButtonFaceColor();
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  SetFont(font);

  Memo1.SetBounds(8, 8, 393, 393);
  Memo1.SetReadOnly(true);
  Memo1.SetScrollBars(Vcl::TScrollStyle::ssBoth);
  Memo1.SetWordWrap(false);

  StatusBar1.SetHeight(19);
  StatusBar1.AddPanel(100, kCredit);

  Button1.SetBounds(408, 16, 75, 25);
  Button1.SetCaption("Open ZQV file");
  Button1.OnClick = [this] { Button1Click(); };

  OpenDialog1.Filter = "Text file (*.txt)|*.txt";
  OpenDialog1.Options = {Vcl::TOpenOption::ofHideReadOnly, Vcl::TOpenOption::ofPathMustExist,
                         Vcl::TOpenOption::ofFileMustExist, Vcl::TOpenOption::ofEnableSizing};

  // Tab order: the text view, then the button.
  QWidget::setTabOrder(Memo1.Widget(), Button1.Widget());

  OnDropFile = [this](const QString& path) { ConvertFile(path); };
}

void TForm1::Button1Click() {
  if (!OpenDialog1.Execute()) return;
  ConvertFile(OpenDialog1.FileName);
}

void TForm1::ConvertFile(const QString& path) {
  Memo1.Lines.Clear();
  // The noise lines are dropped as the report is read: the conversion would drop them first
  // anyway, and a large report then never has to be held whole.
  Memo1.Lines.LoadFromFile(path, zqv::SurvivesNoiseFilter);
  zqv::ConvertReport(Memo1.Lines.Items(), Tables);
}
