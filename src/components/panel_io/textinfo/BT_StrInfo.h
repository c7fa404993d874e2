#pragma once
#include "components/panel_io/strings/StringComponent.h"
#include "components/panel_io/textinfo/SystemInfo.h"

// "$Info": one fact about the system or the running program on a text
// output, fetched anew in every step.
class TBTStrInfo : public TStringComponent {
public:
    static constexpr int kItemCount = 71;

    TBTStrInfo();
    void Calculate() override;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // The 71 item names in index order, the same in every language.
    static const QStringList &ItemNames();
    // The value of item `index` as text.
    QString ItemValue(int index) const;

    int32_t ItemIndex = 0;
    TSystemInfo System;
};
