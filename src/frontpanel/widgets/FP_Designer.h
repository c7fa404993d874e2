#pragma once
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/Sizer.h"
#include <functional>
#include <vector>

class QMenu;
class QRubberBand;
struct TPanelPageFrame;

// The page tabs of the front panel window, as the main page uses them.
class DesignTabs {
public:
    virtual ~DesignTabs() = default;
    virtual int TabCount() const = 0;
    virtual QString TabText(int index) const = 0;
    // Appends a tab named by NewPanelName; returns its index.
    virtual int AddTab() = 0;
    // Selects the tab and runs the tab change.
    virtual void SelectTab(int index) = 0;
};

// One front panel page and its designer. It is an element itself, so that a
// macro's page lies on the page of the sheet that holds the macro. It keeps
// its elements in z-order (bottom first), creates them by class name, and in
// edit mode selects (one TSizer per selected element), moves, resizes,
// aligns, re-stacks, duplicates and deletes them. Decorations (label, shape,
// frame, picture, scale) belong to the page and travel in its page record.
class TDesign : public TFP_Element, public SizerHost {
    Q_OBJECT
public:
    explicit TDesign(QWidget *owner = nullptr);
    ~TDesign() override;

    QString ClassName() const override { return QStringLiteral("TDesign"); }
    bool IsPage() const override { return true; }

    // --- Elements -------------------------------------------------------------
    // A new element of a registered class, on the active tab, top of the
    // z-order; nullptr (and `error` set) for an unknown class.
    TFP_Element *AddElement(const QString &className, QString *error = nullptr);
    void DeleteElement(TFP_Element *element);
    int IndexOfElement(const TFP_Element *element) const;
    const std::vector<TFP_Element *> &Elements() const { return m_elements; }
    // Integer Left, Integer Top, then the element's record.
    void ReadElement(TFP_Element *element, ValueReader &reader, int version);
    // False when the element is not on this page.
    bool WriteElement(TFP_Element *element, ValueWriter &writer);
    // The page record: decoration count, per decoration its class name,
    // position and record, then (version >= 40) the page's frame.
    void ReadElements(ValueReader &reader, int version);
    void WriteElements(ValueWriter &writer, int version);
    // The page as WriteElements writes it once the components' elements are
    // gone: the decorations numbered among themselves in their stacking
    // order, then the frame. The elements' z-orders stay as they are.
    QByteArray DecorationBytes(int version);
    void DeleteDecorations();
    // The union of all element bounds; empty for an empty page.
    QRect GetElementsRect();
    static bool IsDecorationClass(const QString &className);

    // --- Selection ---------------------------------------------------------------
    void SelectElement(int index);
    void Deselect(int index); // -1: all
    void DeselectElement(TFP_Element *element);
    bool IsSelected(const TFP_Element *element) const;
    TSizer *FrameOf(const TFP_Element *element) const;
    const std::vector<TSizer *> &Selection() const { return m_selection; }
    std::vector<TFP_Element *> SelectedElements() const;
    void MoveSelectionToPanel(int page);
    int HitTest(QPoint p) const;

    // --- Arrangement ----------------------------------------------------------------
    void Align(int kind);
    void BringSelectionToFront();
    void SendSelectionToBack();
    void NumberZOrder();
    void RestoreZOrder();
    void DeleteSelection();
    void DuplicateSelection();
    void MoveSelection(TSizer &frame);
    // Properties of the first selected element; with OK and several
    // selected, the question whether all take them over.
    void EditSelection();
    void EditSelectionFrame();

    // --- Display -------------------------------------------------------------------
    int AktiveFrontplatte() const { return m_activePage; }
    void SetAktiveFrontplatte(int page);
    bool isEditing() const { return m_editing; }
    void SetEditing(bool editing);
    bool isVisible() const { return m_isVisible; }
    void SetIsVisible(bool visible);
    void RefreshTransparent();
    bool MainPage = false;
    DesignTabs *Tabs = nullptr;
    bool RepaintOnce = false;
    QPoint PressPosition;

    // "Frontplatte " + (tabCount + 1), by language.
    static QString NewPanelName(int tabCount);

    // --- Element base overrides ------------------------------------------------------
    void SetStartState() override;
    void ResetDisplay() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    bool MatchesSection(const QString &prefix, const QString &section) const override;
    void HotkeyDown(uint16_t key, uint8_t shift) override;
    void HotkeyUp(uint16_t key, uint8_t shift) override;

    // --- Hooks ------------------------------------------------------------------------
    std::function<void()> OnPanelProperties;
    // Hint box of the window: text, or empty to hide.
    std::function<void(const QString &)> OnShowHint;
    // The project's change hook.
    std::function<void()> OnChanged;
    // The Yes/No question of the property copy; Yes when unset.
    std::function<bool(const QString &caption, const QString &text)> OnAskYesNo;

    // The pop-up menu as it would open now (built afresh each time).
    QMenu *BuildPopupMenu();

    // SizerHost
    bool FramePressed(TSizer &frame, QPoint pagePos) override;
    void FrameShiftPressed(TSizer &frame) override;
    void FrameMouseMoved(QPoint pagePos) override;

protected:
    void Paint(QPainter &p) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void ApplyActivePage(int page);
    void RemoveFrame(TSizer *frame);
    void UpdateSizeable();
    void ShowElementHint(QPoint at);
    void DuplicateElement(TFP_Element *source);
    void CopyPropertiesToSelection(TFP_Element *source);
    void AspectCorrect(TFP_Element *element);
    void Changed();
    void BeginMove();
    void EndMove();
    void AddPage();
    void AddPageWithSelection();
    void MoveToPage(int page);

    std::vector<TFP_Element *> m_elements;
    std::vector<TSizer *> m_selection;
    bool m_editing = true;
    bool m_isVisible = true;
    int m_activePage = 0;
    bool m_moved = false;
    QPoint m_bandStart;
    QRubberBand *m_band = nullptr;
};
