#pragma once
#include "core/model/Iobt.h"
#include <QString>

namespace testsupport {

// The smallest concrete component: a class name, a library name and the
// pin counts it is given. Tests create it with MakeBauteil so the label
// starts as the library name.
class TTestBauteil : public TIOBauteil {
public:
    TTestBauteil(int inputs = 0, int outputs = 0)
    {
        SetInputCount(inputs);
        SetOutputCount(outputs);
        SetPraefix(QStringLiteral("TST"));
    }
    QString ClassName() const override { return QStringLiteral("TTestBauteil"); }
    QString BiboName() const override { return QStringLiteral("Testbaustein"); }
};

} // namespace testsupport
