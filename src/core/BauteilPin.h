#pragma once
#include "core/Extended.h"
#include <QString>
#include <vector>

class TSegment;

// One pin of a component. Output pins combine on their net through
// NetOutputs; input pins read their Driver directly (nothing is copied along
// wires).
class TBauteilPin {
public:
    static constexpr int kMaxNameLength = 10;

    // Text := s and Value := the number the text stands for ("TRUE" in any
    // case reads as 5.0).
    void SetText(const QString &s);
    QString GetText() const { return Text; }

    // Cuts the name to 10 characters.
    void SetName(const QString &name);
    // Asked for every input read of every step: kept inline (QString's
    // startsWith is an out-of-line call).
    bool IsTextPin() const { return !Name.isEmpty() && Name.front() == u'$'; }

    QString Text;
    int X = 0;
    int Y = 0;
    QString Name;
    bool Connected = false;
    TSegment *Stub = nullptr;                // owned by the sheet
    std::vector<TBauteilPin *> NetOutputs;   // outputs only; not owned
    Extended OwnValue = 0;                   // outputs only
    TBauteilPin *Driver = nullptr;           // inputs only; not owned
    bool Inverted = false;
    Extended Value = 0;
    int Length = 40;
};
