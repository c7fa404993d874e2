// The colour picker's custom colours ("Settings\Colors.dat").
#include "FuzzTarget.h"
#include "core/files/CustomColors.h"
#include <QByteArray>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    QString problems;
    const CustomColors::TCustomColors colors =
        CustomColors::Parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &problems);
    // What was read is written again, and that file reads back without a
    // problem to the same file (empty colours are written as white).
    const QByteArray written = CustomColors::Compose(colors);
    QString again;
    if (CustomColors::Compose(CustomColors::Parse(written, &again)) != written || !again.isEmpty())
        __builtin_trap();
}
