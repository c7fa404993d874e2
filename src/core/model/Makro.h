#pragma once
#include "core/stream/ZOrderReads.h"
#include "core/model/GrundBT.h"
#include "core/sheet/SheetStream.h"
#include <functional>
#include <memory>
#include <vector>

class TPlatine;
class TDesign;
class ValueReader;
class ValueWriter;

// A component that holds a whole circuit of its own: an inner sheet whose
// macro pin components (TBTPin) are the macro's pins. Nets run through a
// macro pin into the inner sheet and out again, so the macro computes
// nothing itself.
//
// The macro draws its pins as the standard symbol does, hence the TGrundBT
// base; its body, texts and live pictures are its own.
//
// Ownership of the inner sheet: the macro owns it until the host takes it
// over with ReleaseInnerSheet (the main window keeps inner sheets in its
// sheet list and frees them when the macro is deleted). The link stays
// either way. Once attached, the inherited `Sheet` refers to the inner sheet,
// as the recursive sheet walks expect of a loaded macro.
class TMakro : public TGrundBT {
public:
    static constexpr int kMaxMacroNameLength = 10;

    using MacroHook = std::function<void(TMakro *)>;
    using PanelReader = std::function<void(TMakro *, ValueReader &, int version)>;
    using PanelWriter = std::function<void(TMakro *, ValueWriter &)>;

    TMakro();
    ~TMakro() override;

    QString ClassName() const override { return QStringLiteral("TMakro"); }
    QString BiboName() const override;
    QString GetHint() const override;
    // One row: the macro's name.
    int EditProperties() override;
    void Draw(QPainter &canvas) override;
    void DrawLiveState(QPainter &canvas) override;
    // The record: the component's, String MacroName, then the panel part
    // through WritePanel/ReadPanel (bound to the holding sheet's macro-panel
    // writer and reader; unbound, the record ends after the name).
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // n pins: n rounded up to even, half inputs, half outputs.
    void SetMacroPinCount(int n);
    // Pin k (1-based): inputs first, then outputs.
    void SetMacroPinName(int k, const QString &name);
    // The pin that pin component k serves: input k while k is at most the
    // input count, else output k - InputCount; nullptr when there is none.
    TBauteilPin *PinOfNumber(int k) const;
    void SetMacroName(const QString &name);
    // Pin count and names from the macro pin components of the inner sheet.
    void UpdatePinsFromInnerSheet();

    // Attaches the inner sheet that `holding` (the sheet this macro lies on)
    // shows inside it: links parent, owner and root, and renews the level
    // names below `holding`.
    void SetInnerSheet(std::unique_ptr<TPlatine> inner, TPlatine &holding);
    TPlatine *InnerSheet() const { return m_inner; }
    // The sheet the macro lies on.
    TPlatine *HoldingSheet() const;
    // Hands the inner sheet's ownership to the caller; the link stays.
    std::unique_ptr<TPlatine> ReleaseInnerSheet();

    // The driving output of each macro pin, bound at preparation; read by the
    // live pictures only.
    TBauteilPin *InputDriver(int i) const;
    TBauteilPin *OutputDriver(int j) const;

    MacroHook OnOpen;
    MacroHook OnRenamed;
    PanelReader ReadPanel;
    PanelWriter WritePanel;
    int PinTotal = 2;
    TDesign *PanelPart = nullptr;    // not owned: the front panel keeps it
    TDesign *ParentPage = nullptr;   // not owned
    QString MacroName;
    std::vector<TBauteilPin *> MacroInputDrivers;   // not owned
    std::vector<TBauteilPin *> MacroOutputDrivers;  // not owned
    bool PartsListMark = false;
    // Placement and page record of the panel part as read or last written.
    TMacroPanelRecord PanelRecord;
    // Where an open read the panel part's z-order from (see ZOrderReads).
    ZOrderReads::Mark PanelZOrderRead;

private:
    void DrawMacroPinLevels(QPainter &canvas);
    void DrawBody(QPainter &canvas);

    TPlatine *m_inner = nullptr;
    std::unique_ptr<TPlatine> m_ownedInner;
};
