#pragma once
// Shared ground of the outside-world component tests: the dialog fixture
// and the pieces of byte fixtures.
#include "core/model/Iobt.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "support/ComponentDialogTest.h"
#include "support/ComponentRecord.h"
#include <gtest/gtest.h>

using OutsideDialogTest = ComponentDialogTest;

// A short string of the stream as the bytes a file holds: tag 6, length,
// Windows-1252 text.
inline QByteArray StringBytes(const QByteArray &latin1)
{
    return QByteArray(1, char(6)) + QByteArray(1, char(latin1.size())) + latin1;
}

// An integer as the stream writes it (smallest tag).
inline QByteArray IntegerBytes(int32_t v)
{
    QByteArray b;
    ValueWriter w(b);
    w.WriteInteger(v);
    return b;
}
