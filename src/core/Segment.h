#pragma once
#include "core/Bauteil.h"

// A straight wire segment between two end points.
class TSegment : public TBauteil {
public:
    QString ClassName() const override { return QStringLiteral("TSegment"); }
};
