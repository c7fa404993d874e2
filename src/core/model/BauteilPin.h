#pragma once
#include "core/text/Extended.h"
#include "core/model/PinLevel.h"
#include <QString>
#include <vector>

class TSegment;

// One pin of a component. Output pins combine on their net through
// NetOutputs; input pins read their Driver directly (nothing is copied along
// wires).
//
// A step reads every input's Driver and Inverted, the driving output's Value
// and text-pin flag, and writes an output's Value after looking at its
// NetOutputs: those fields lead the object, which starts a cache line, so
// that one line serves a step. The rest is for editing and drawing. While a
// design is prepared, an output's Value lives in the run's level array
// (PinLevel), where the run table reads and writes it.
class alignas(64) TBauteilPin {
public:
    static constexpr int kMaxNameLength = 10;

    // Text := s and Value := the number the text stands for ("TRUE" in any
    // case reads as 5.0).
    void SetText(const QString &s);
    QString GetText() const { return Text; }

    // Cuts the name to 10 characters. Every change of the name goes through
    // here, so the text-pin flag follows it.
    void SetName(const QString &name);
    // A leading "$" in the name. Asked for every input read of every step,
    // so it is kept as a flag rather than read from the name's characters.
    bool IsTextPin() const
    {
        Q_ASSERT(m_textPin == (!Name.isEmpty() && Name.front() == u'$'));
        return m_textPin;
    }

    PinLevel Value;                          // in the run's level array while prepared
    TBauteilPin *Driver = nullptr;           // inputs only; not owned
    bool Inverted = false;

private:
    bool m_textPin = false;

public:
    std::vector<TBauteilPin *> NetOutputs;   // outputs only; not owned
    int X = 0;
    int Y = 0;
    Extended OwnValue = 0;                   // outputs only
    QString Text;
    QString Name;                            // written through SetName only
    TSegment *Stub = nullptr;                // owned by the sheet
    int Length = 40;
    bool Connected = false;
};
