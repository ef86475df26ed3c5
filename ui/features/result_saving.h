#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/formats/result_formats.h"

namespace Vcl {
class TForm;
}

// "Save result as...": saves the result of the report at `reportPath` in the format of the
// chosen file type, `resultAs` giving its bytes. The name suggested is the report's with
// "-tables" and the type's extension, in the folder saved to last; a save that fails says why
// and brings the dialog back with the same name and type. The report itself is never replaced.
// Returns the file saved, or nothing when the dialog was cancelled.
QString SaveResultAs(Vcl::TForm& owner, const QString& reportPath,
                     const std::function<std::string(zqv::ResultFormat)>& resultAs);
