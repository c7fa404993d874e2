#pragma once
#include "core/paint/Colors.h"
#include "core/text/Extended.h"
#include "frontpanel/ElementFace.h"
#include "frontpanel/ElementRecord.h"
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class IniFile;
class QPainter;
class TDesign;
class THotkey;
class ValueReader;
class ValueWriter;

// The base of every front panel element: decorations, indicators, operating
// elements, displays and the page itself. An element lives on a page
// (TDesign), which owns it; an element of a component and the component
// point to each other and go together.
//
// What a new element class does (the element pattern):
//  - derive from TFP_Element, return its registered name from ClassName and
//    register it with ElementClassRegistry (FP_ElementClasses.h);
//  - in the constructor set its size, bevels and colours, its Hint by
//    language and, with hotkeys, AddHotkey for each and HotkeyActions;
//  - override Paint (call the base first, then draw inside FrameInset);
//  - override SaveToStream/LoadFromStream calling the base first, then its
//    own fields; fields added in release 4.0 only when version >= 40;
//  - override EditProperties (the generic PropertyDialog: own rows, then
//    AddHotkeyRows and AddOptionRows) and return the dialog's result;
//  - SaveState/LoadState/MatchesSection under StateSection(prefix) where it
//    keeps run-time state; SetStartState for input elements;
//  - a face (frontpanel/ElementFace.h) for what its component reads or sets.
class TFP_Element : public QWidget, public TFP_ElementFace {
    Q_OBJECT
public:
    explicit TFP_Element(QWidget *owner = nullptr);
    ~TFP_Element() override;

    // The registered class name ("TBeschriftung", "TDesign" ...).
    virtual QString ClassName() const = 0;

    // Delivers a resize the window system holds back while the element is
    // hidden (its page or window not shown), so that the size it fits
    // itself to (digits, LED rows, docked windows) is its size at once, as
    // on a shown page, and a project saved with the panel hidden writes it.
    void SettleSize();

    // --- Fields ----------------------------------------------------------------
    int32_t ZOrder = 0;
    // Where an open read the z-order from (see ZOrderReads).
    ZOrderReads::Mark ZOrderRead;
    bool userEdit = false;
    bool RunTimeEditable = false;
    TDesign *Design = nullptr; // the page that owns it (not owned)
    QString Hint;
    // Frame of the panel: bevels 0 none, 1 lowered, 2 raised.
    int BevelInner = 0;
    int BevelOuter = 0;
    int BevelWidth = 1;
    int BorderWidth = 0;
    TColor Color = Colors::clBtnFace; // the frame colour
    bool FrameFollowsPanel = true;
    bool BackgroundFollowsPanel = false;
    // " ---" first, then "= " + short code; empty when the element has no
    // hotkeys.
    QStringList HotkeyActions;

    QString ElementName() const override { return m_name; }
    QString ElementHint() const override { return Hint; }
    void SetElementName(const QString &name) { m_name = name; }

    int FrontplattenNR() const { return m_page; }
    // 0..9999 (see TElementBaseRecord).
    virtual void SetFrontplattenNR(int page);
    TColor HintergrundFarbe() const { return m_background; }
    // Stores the colour and repaints when it changed.
    virtual void SetHintergrundFarbe(TColor colour);
    bool GetBisteTransparent() const { return m_transparent; }
    // Transparent elements paint no frame or background: what lies beneath
    // shows through (Qt's child transparency).
    virtual void SetBisteTransparent(bool transparent);

    const std::vector<std::unique_ptr<THotkey>> &HotkeyList() const { return m_hotkeys; }
    // A new hotkey (key 0, no modifiers) whose press (and, with `onUp`,
    // release) runs HotkeyAction with its action index.
    THotkey &AddHotkey(bool onUp = false);

    // --- Virtual operations ----------------------------------------------------
    virtual void SaveToStream(ValueWriter &writer) const;
    // Throws StreamError on a damaged record.
    virtual void LoadFromStream(ValueReader &reader, int version);
    // 1 = OK.
    virtual int EditProperties() { return 2; }
    // The frame-and-background dialog (TPanelDlg).
    virtual void EditFrame();
    // Nothing to capture: transparency is the toolkit's; kept as the hook
    // pages call when what lies beneath changed.
    virtual void CaptureBackground() {}
    virtual void SetStartState() {}
    virtual void ResetDisplay() {}
    virtual bool GetBisteHSkalierbar() const { return true; }
    virtual bool GetBisteVSkalierbar() const { return true; }
    virtual void SaveState(IniFile &, const QString &) {}
    // checkOnly: only whether the element's keys exist; changes nothing.
    virtual bool LoadState(IniFile &, const QString &, bool) { return true; }
    virtual bool MatchesSection(const QString &prefix, const QString &section) const;
    // 0 = free; else the width/height ratio resizing keeps.
    virtual Extended GetAspectRatio() const { return 0; }
    virtual void HotkeyDown(uint16_t key, uint8_t shift);
    virtual void HotkeyUp(uint16_t key, uint8_t shift);
    // The page class answers true.
    virtual bool IsPage() const { return false; }
    // Decorations belong to their page alone and travel in its record.
    virtual bool IsDecoration() const { return false; }
    // The files the element reads in a run (local paths, as found now),
    // which a built stand-alone program needs beside it.
    virtual QStringList NamedFiles() const { return {}; }

    // --- Helpers ------------------------------------------------------------------
    int FrameInset() const;
    // The section of this element under a page's prefix.
    QString StateSection(const QString &prefix) const;
    // The small red triangle of focused input elements.
    static void DrawFocusMark(QPainter &p);
    // The colour the inner area is painted in.
    TColor InnerColor() const;
    TColor FrameColor() const;
    TElementBaseRecord BaseRecord() const;

    // Edit mode: presses go to the page and the selection frames.
    void SetEditing(bool editing);

signals:
    // After a double click opened the properties (OK or not).
    void PropertiesEdited(TFP_Element *element);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The hint while running, when the window shows hints.
    bool event(QEvent *event) override;
    // Frame, bevels and inner area; subclasses draw over it.
    virtual void Paint(QPainter &p);
    // Called with the action index of a hotkey that went down or up.
    virtual void HotkeyAction(int /*action*/, bool /*down*/) {}
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // For an element whose inner area is nothing of its own: where the
    // edition has no element frames (with which the user would give it a
    // colour), the inner area always takes the front panel colour.
    void FollowPanelWithoutFrames();

    // The rows every element dialog ends with. With `background`, the
    // "Optionen" group begins with the background colour row, bound to it,
    // offered only while the background is the element's own and shows
    // (not following the panel, not transparent); the caller hands the
    // colour to SetHintergrundFarbe after the dialog. A group without any
    // of its rows (a decoration at run time) adds no caption either.
    void AddHotkeyRows(class PropertyDialog &dialog);
    void AddOptionRows(class PropertyDialog &dialog, bool withHint, TColor *background = nullptr);
    // The hint row (`withHint`) and, in edit mode, the run-time row, without
    // the "Optionen" caption, for dialogs whose rows stand in no group.
    void AddHintRows(class PropertyDialog &dialog, bool withHint);

private:
    std::vector<THotkey *> HotkeyPointers() const;

    QString m_name;
    int m_page = 0;
    TColor m_background = Colors::clBtnFace;
    bool m_transparent = false;
    std::vector<std::unique_ptr<THotkey>> m_hotkeys;
};

// Panel painting of a frame: outer bevel, border in the frame colour, inner
// bevel, the inner area. Shared by elements and the frame dialog's preview.
void PaintPanelFrame(QPainter &p, const QRect &r, int bevelOuter, int bevelInner, int bevelWidth, int borderWidth,
                     const QColor &frame, const QColor &inner);
