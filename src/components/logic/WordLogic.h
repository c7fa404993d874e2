#pragma once
#include "components/logic/LogicComponent.h"
#include <array>

// Three texts by language: German, English, French.
using TLanguageTexts = std::array<const char *, 3>;
QString PickText(const TLanguageTexts &texts);

// Pin names of a bit row: `letter` followed by the bit number, from `first`
// counting up or down to `last` ("Q3".."Q0", "D0".."D3").
QStringList BitPinNames(const QString &letter, int first, int last);

// The common ground of the components that read and write words as rows of
// bit pins (counters, registers, latches, shift registers, decoders,
// memories): the word helpers, the body text drawn in black, and pin counts
// that a record cannot change behind the class's back.
class TBTWordLogic : public TLogicComponent {
public:
    // A record may carry other pin counts than this class has. The stored
    // pin flags are consumed by the base record; the pin rows are then put
    // back to the class's counts, keeping the inversion of the pins that
    // remain, so the step never reaches a pin that does not exist.
    void LoadFromStream(ValueReader &reader, int version) override;

protected:
    // `inputs` or `outputs` of -1: that count follows a setting.
    TBTWordLogic(int inputs, int outputs);

    // The data word of `width` inputs from `first` on; the first is bit 0.
    int ReadDataWord(int first, int width) const;
    // Writes the bits of `word` to `width` outputs from `first` on, the most
    // significant bit first.
    void WriteWordMsbFirst(int first, int width, int word);
    // Every output at one level (the idle levels of a start).
    void WriteAllOutputs(bool high);
    // Names the inputs: `controls` first; then, on a longer row, "/LD" when
    // `load` is set, and the data inputs "D0", "D1", ...
    void NameControlAndDataInputs(QStringList controls, bool load);
    // Names the outputs as a data word, most significant bit first:
    // "Q<n-1>" .. "Q0".
    void NameDataOutputsMsbFirst();
    // The body text of the current language, rotated, in black.
    void DrawBodyTextOf(QPainter &canvas, const TLanguageTexts &texts) const;

private:
    int m_fixedInputs;
    int m_fixedOutputs;
};
