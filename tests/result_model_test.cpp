#include "core/result/result_model.h"

#include <gtest/gtest.h>

#include <string>

#include "core/convert/convert_report.h"

namespace zqv {
namespace {

// A warning names the cell it concerns as the chart shows it: the table's title, the hand's
// row label and the up-card's column label.
TEST(ResultModelTest, AFindingsCellIsNamedAsTheChartShowsIt) {
  struct Case {
    const char* header;
    const char* name;
  };
  const Case cases[] = {
      {"INSURANCE INDEX", "INSURANCE INDEX"},
      {"HARD STANDING 16 versus T up", "HARD STANDING 16 against T"},
      {"SOFT STANDING 18 versus 2 up", "SOFT STANDING soft against 2"},
      {"SOFT DOUBLING A,7 versus 3 up", "SOFT DOUBLING A,7 against 3"},
      {"SPLITTING (no DAS) 8,8 versus A up", "SPLITTING (no DAS) 8,8 against A"},
  };
  for (const Case& given : cases) {
    const std::string entry = std::string(given.header) + "\nDetermined index(es): +1\n";
    TableSet tables;
    ReportDiagnosis diagnosis;
    ConvertReportText(entry + entry, "r.txt", tables, diagnosis);
    ASSERT_EQ(diagnosis.Findings().size(), 1u) << given.header << ": given again";
    EXPECT_EQ(CellNameOf(ModelOf(tables, diagnosis), diagnosis.Findings().front()), given.name);
  }

  // A value line with no header before it concerns no cell.
  TableSet tables;
  ReportDiagnosis diagnosis;
  ConvertReportText("Determined index(es): +1\nINSURANCE INDEX\nDetermined index(es): +1\n",
                    "r.txt", tables, diagnosis);
  ASSERT_EQ(diagnosis.Findings().size(), 1u);
  EXPECT_EQ(CellNameOf(ModelOf(tables, diagnosis), diagnosis.Findings().front()), "");
}

}  // namespace
}  // namespace zqv
