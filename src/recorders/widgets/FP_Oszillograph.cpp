/*
 * The oscilloscope's panel element wraps a TOscillograph window and drives it through m_view.
 * Hotkeys step the window's range, time base and trigger combos and then call the window's change
 * handlers. Those handlers must run after every step, because setting the index alone does not
 * apply the new setting. The stream record is the element's size only, and the state section holds
 * the seven keys of kKeys. LoadState re-applies both channel ranges from the final combo indices.
 */
#include "recorders/widgets/FP_Oszillograph.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QComboBox>

namespace {

// Key order matters: SaveState, LoadState and the checkOnly test all address the keys by these
// positions, 0 to 6.
const char *const kKeys[7] = {"TimebaseIndex", "TriggerSignal", "TriggerPositiv", "RangeAIndex",
                              "RangeBIndex",   "ToolsVisible",  "Triggervoltage"};

QString Key(int i)
{
    return QString::fromLatin1(kKeys[i]);
}

// One entry up or down, staying at the ends; the change handler runs anyway.
void Step(QComboBox *combo, int delta)
{
    const int i = combo->currentIndex() + delta;
    if (i >= 0 && i < combo->count())
        combo->setCurrentIndex(i);
}

} // namespace

TFP_Scope::TFP_Scope(QWidget *owner) : TWindowHost<TOscillograph>(owner)
{
    BevelOuter = 1;
    BevelWidth = 1;
    Hint = Sprachen::Pick(QStringLiteral("2-Kanal-Scope"), QStringLiteral("2-Channel-Scope"),
                          QStringLiteral("Oscilloscope\r2 canaux"));
    for (int i = 0; i < 10; ++i)
        AddHotkey(true);
    HotkeyActions = HotkeyNames();
    m_view->PB_Display->OnDoubleClick = [this] {
        if (userEdit || RunTimeEditable)
            EditElementProperties(*this);
    };
    resize(320, 192);
}

QStringList TFP_Scope::HotkeyNames()
{
    return {QStringLiteral(" ---"),  QStringLiteral("= A+"),  QStringLiteral("= A-"),  QStringLiteral("= B+"),
            QStringLiteral("= B-"),  QStringLiteral("= T+"),  QStringLiteral("= T-"),  QStringLiteral("= TGS"),
            QStringLiteral("= TGD"), QStringLiteral("= TRG"), QStringLiteral("= PRT")};
}

// Printing acts on key release. All other actions act on press and are numbered as in HotkeyNames:
// 1 to 6 step range A, range B and the time base, 7 to 9 work the trigger and start controls, and
// 10 prints.
void TFP_Scope::HotkeyAction(int action, bool down)
{
    TOscillograph &w = *m_view;
    if (!down) {
        if (action == 10)
            w.PrintDirect();
        return;
    }
    switch (action) {
    case 1:
    case 2:
        // A "+" key moves the range list one entry toward its start and a "-" key one entry toward
        // its end. The change handler runs even when Step stayed at an end.
        Step(w.RangeACombo, action == 1 ? -1 : 1);
        w.RangeAComboChange();
        break;
    case 3:
    case 4:
        Step(w.RangeBCombo, action == 3 ? -1 : 1);
        w.RangeBComboChange();
        break;
    case 5:
    case 6:
        Step(w.CB_TimeBase, action == 5 ? -1 : 1);
        w.CB_TimeBaseChange();
        break;
    // Five trigger entries are assumed, and the list wraps: index 4 gives next 5, which is above
    // 4, so it goes back to 0.
    case 7: {
        const int next = w.TriggerIndex() + 1;
        w.TriggerCombo->setCurrentIndex(next > 4 || next < 0 ? 0 : next);
        w.TriggerComboChange();
        break;
    }
    case 8:
        w.TriggerBtnClick();
        break;
    case 9:
        w.SB_StartClick();
        break;
    default:
        break;
    }
}

void TFP_Scope::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    writer.WriteRawI16(int16_t(qBound(0, width(), 32767)));
    writer.WriteRawI16(int16_t(qBound(0, height(), 32767)));
}

void TFP_Scope::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    // The size is read for every version and then clamped to 16 to 4000 pixels on each side.
    const int w = reader.ReadRawI16();
    const int h = reader.ReadRawI16();
    // A damaged record cannot make the element vanish or fill a screen.
    resize(qBound(16, w, 4000), qBound(16, h, 4000));
}

int TFP_Scope::EditProperties()
{
    auto T = [](const char *german) { return Translator::Translate(QString::fromUtf8(german)); };
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Hint);
    // The colour style row edits a local copy, which is applied after ShowModal whatever the
    // dialog returns.
    int32_t style = m_view->FarbStil();
    dialog->AddCaption(T("Farbe"));
    dialog->AddCombo(T("Anzeige"), style, 80, {T("Blau"), T("Grün"), T("Gelb")});
    AddHotkeyRows(*dialog);
    dialog->AddCaption(T("Optionen"));
    dialog->AddEdit(T("Hinweistext"), Hint, 200);
    if (userEdit)
        dialog->AddCheck(T("Zur Laufzeit einstellbar"), RunTimeEditable);
    const int result = dialog->ShowModal();
    m_view->SetFarbStil(style);
    return result;
}

void TFP_Scope::SaveState(IniFile &ini, const QString &prefix)
{
    const QString s = StateSection(prefix);
    const TOscillograph &w = *m_view;
    ini.WriteInteger(s, Key(0), w.CB_TimeBase->currentIndex());
    ini.WriteInteger(s, Key(1), w.TriggerIndex());
    ini.WriteBool(s, Key(2), w.TriggerPositiv());
    ini.WriteInteger(s, Key(3), w.RangeACombo->currentIndex());
    ini.WriteInteger(s, Key(4), w.RangeBCombo->currentIndex());
    ini.WriteBool(s, Key(5), w.ToolsVisible());
    ini.WriteFloat(s, Key(6), w.Threshold());
}

bool TFP_Scope::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString s = StateSection(prefix);
    // Reports whether all seven keys exist, without touching the window.
    if (checkOnly) {
        for (int i = 0; i < 7; ++i)
            if (!ini.ValueExists(s, Key(i)))
                return false;
        return true;
    }
    TOscillograph &w = *m_view;
    // A stored index outside the list leaves the combo with no selection (-1) instead of indexing
    // past its end.
    auto index = [](QComboBox *c, int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    index(w.CB_TimeBase, ini.ReadInteger(s, Key(0), w.CB_TimeBase->currentIndex()));
    w.SetTriggerIndex(ini.ReadInteger(s, Key(1), w.TriggerIndex()));
    w.SetTriggerPositiv(ini.ReadBool(s, Key(2), w.TriggerPositiv()));
    index(w.RangeACombo, ini.ReadInteger(s, Key(3), w.RangeACombo->currentIndex()));
    index(w.RangeBCombo, ini.ReadInteger(s, Key(4), w.RangeBCombo->currentIndex()));
    w.SetToolsVisible(ini.ReadBool(s, Key(5), w.ToolsVisible()));
    w.SetThreshold(ini.ReadFloat(s, Key(6), w.Threshold()));
    // Setting the combo indices does not apply the ranges, so both ranges are set from the final
    // indices. These calls must stay after the range indices are loaded.
    w.SetRangeA(ScopeScales::RangeFromIndex(w.RangeACombo->currentIndex()));
    w.SetRangeB(ScopeScales::RangeFromIndex(w.RangeBCombo->currentIndex()));
    return true;
}
