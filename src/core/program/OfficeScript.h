#pragma once
#include <QString>

// The script through which the program hands documents to the office
// suite (platform/OfficeAutomation), relative to the program folder; a
// built program of an edition with the table's exports carries it.
namespace OfficeScript {

inline QString RelativeName() { return QStringLiteral("Office/office_export.py"); }

} // namespace OfficeScript
