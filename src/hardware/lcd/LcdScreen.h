#pragma once
#include "core/text/Extended.h"
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class ValueReader;
class ValueWriter;

// One formatted piece of an LCD screen: a text, a channel's value in one of
// the number forms, the time, the date or a channel's text.
class TInsert {
public:
    enum Kind : int32_t { Text, Int, Fixed, Float, Exp, Hex, Bool, Bin, Bar, Time, Date, String, KindCount };
    static constexpr int kMaxRow = 4;
    static constexpr int kLineLength = 50;
    static constexpr int kChannels = 8;

    // What a channel shows during a run; outside one a sample stands in.
    struct Source {
        Extended Value = 0;
        QString Text;
    };

    // The kinds of the edition: $STRING shows a channel's text, which only
    // an edition with text pins has. A kind beyond them shows nothing.
    static int EditionKindCount();

    // The list entry: "INT(IN3)", "TEXT("ABC")", ...; "???" for a kind the
    // edition lacks.
    QString Describe() const;
    // The insert's text for a channel's value and text, or for its sample
    // when `source` is null. BIN stores "1" and "0" for empty texts.
    QString Format(const Source *source);
    bool UsesChannel() const { return Kind != Text && Kind != Time && Kind != Date; }
    // Row 1 .. 4, column 1 .. 50, channel 0 .. 7: anything else is not shown.
    bool InRange() const;

    void Write(ValueWriter &writer) const;
    void Read(ValueReader &reader);

    int32_t Row = 1;
    int32_t Column = 1;
    int32_t Kind = Text;
    QString TextValue = QStringLiteral("ABC");
    int32_t Channel = 0;
    int32_t Digits = 5;
    int32_t Decimals = 2;
    bool Signed = true;
    bool LeadingZeros = false;
    bool RightAligned = true;
    QString HighText = QStringLiteral("HIGH");
    QString LowText = QStringLiteral("LOW");

private:
    Extended Sample() const;
};

// A programmed screen: its inserts and the four 50-character lines they
// render into.
class TLCDScreen {
public:
    TLCDScreen() = default;
    TLCDScreen(const TLCDScreen &other) { Assign(other); }
    TLCDScreen &operator=(const TLCDScreen &other)
    {
        Assign(other);
        return *this;
    }
    void Assign(const TLCDScreen &other);
    // What a channel's insert shows: the source of a run, or null for the
    // sample.
    using Sources = std::function<const TInsert::Source *(int channel)>;

    // One character place of the screen: the character and the insert
    // (its index) that wrote it last, -1 where none did.
    struct Cell {
        QChar Char = QLatin1Char(' ');
        int Insert = -1;
    };
    using Cells = std::array<std::array<Cell, TInsert::kLineLength>, TInsert::kMaxRow>;
    // Each insert in order writes its text from its row and column, later
    // ones over earlier ones, as the module shows them: one character in
    // each place.
    Cells Layout(const Sources &channel = {});

    // Every line becomes the characters of Layout: 50 places, blanks where
    // no insert writes. `channel` gives the sources of a run; without it
    // the samples are shown.
    void Render(const Sources &channel = {});

    std::array<QString, TInsert::kMaxRow> Lines;
    std::vector<TInsert> Inserts;
};
