#pragma once
#include "components/panel_io/strings/StringComponent.h"

// "$Buffer": a character queue, written on falling edges of "|W" and read
// N characters at a time on falling edges of "|R".
class TBTStrBuffer : public TStringComponent {
public:
    TBTStrBuffer();
    void SimStart() override;
    void Calculate() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    QByteArray Buffer;
    QByteArray Data;
    bool LastWrite = false;
    bool LastRead = false;
};

// "$Hold": follows its input while "/Hld" is HIGH, holds while it is LOW.
class TBTStrHold : public TStringComponent {
public:
    TBTStrHold();
    void SimStart() override;
    void Calculate() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    QByteArray Held;
};
