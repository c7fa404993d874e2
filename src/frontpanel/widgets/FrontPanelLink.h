#pragma once
#include "core/model/FrontPanelServices.h"
#include "core/sheet/SheetServices.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ZOrderReads.h"
#include <QByteArray>
#include <functional>
#include <vector>

class TDesign;
class TFrontplatte;
class TMakro;
class TPlatine;

// Joins the front panel to the circuit: it is the panel services the
// components use (element names, hints, faces), the sheet's panel services
// (selection frames, names of elements) and the sheet stream's services
// (element records after component records, a macro's page record, the
// main page record). The main window creates it with the window, installs
// it and tells it of components placed, loaded and deleted.
//
// A component whose FrontClassName names a registered element class gets an
// element of that class on the page of its sheet (the main page, or the
// page of the macro whose inner sheet it lies on), named by its designator
// and linked both ways; deleting the component frees the element.
class FrontPanelLink : public FrontPanelServices, public SheetPanelServices, public SheetStreamServices {
public:
    explicit FrontPanelLink(TFrontplatte &window);
    // A link to a page of its own, without a window.
    explicit FrontPanelLink(TDesign &mainPage);
    ~FrontPanelLink() override;

    // The whole-file reader with the front panel's element classes: `bytes`
    // read as a project into a sheet, page and records of their own, which
    // are dropped again; the program's panel stays untouched. Throws
    // StreamError where the file is damaged.
    // `read`, when given, sees the sheet and page once the file read whole.
    static void ReadWholeProject(const QByteArray &bytes, bool standAloneContainer,
                                 const std::function<void(const TDesign &page, const TPlatine &sheet)> &read = {});

    // Where an open (`read`) took the z-orders of the elements on `main`
    // and its macro pages and of the macros on `root` and inside them, with
    // the number a save writes there now: each page's elements 1 to n in
    // their order, a macro's panel part numbered as an element of its page.
    static std::vector<ZOrderReads::Renumber> SavedZOrders(const TDesign &main, const TPlatine &root,
                                                           const ZOrderReads::Noted &read);
    // A link to a hidden page it owns, for sheets read aside (the macros of
    // the library's macros view): components get their elements and macros
    // their pages there. The sheets read with it go before it.
    static std::unique_ptr<SheetStreamServices> OnPageOfItsOwn();

    // Installs itself as the program's panel services and the sheet's.
    void Install(TPlatine &rootSheet);

    // --- Components -----------------------------------------------------------
    // Creates and links the component's element when it names a class and
    // has none yet; returns the element (or nullptr).
    TFP_Element *EnsureElement(TPlatine &sheet, TIOBauteil &component);
    // Frees the component's element (a macro's page) when it has one.
    void ComponentRemoved(TIOBauteil &component);
    // The page that shows the elements of `sheet`'s components.
    TDesign *PageOf(TPlatine &sheet);
    // A macro's page, created on the page of its holding sheet when missing.
    TDesign *EnsureMacroPage(TMakro &macro, TPlatine &holding);
    // A macro read or placed: its page takes the placement of its record.
    void MacroRead(TMakro &macro, TPlatine &holding);
    // Before a project is written: every page numbers its elements'
    // z-order, and every macro's record takes its page's placement.
    void SyncMacroRecords(TPlatine &sheet);

    // --- FrontPanelServices ---------------------------------------------------------
    QString ElementHint(const TFP_Element &element) const override;
    bool IsElementSelected(const TFP_Element &element) const override;
    QString ElementName(const TFP_Element &element) const override;
    TFP_ElementFace *Face(TFP_Element &element) override;

    // --- SheetPanelServices ------------------------------------------------------------
    void SetElementSelected(TIOBauteil &component, bool selected) override;
    void SetElementName(TIOBauteil &component, const QString &name) override;
    void UpdateMacroPanelTitle(TIOBauteil &macro) override;

    // --- SheetStreamServices -------------------------------------------------------------
    void ReadComponentElement(TPlatine &sheet, TIOBauteil &component, ValueReader &reader, int version) override;
    bool HasElement(const TIOBauteil &component) const override;
    void WriteComponentElement(TPlatine &sheet, TIOBauteil &component, ValueWriter &writer) override;
    void ReadMacroPage(TMakro &macro, TMacroPanelRecord &record, ValueReader &reader, int version) override;
    void WriteMacroPage(TMakro &macro, const TMacroPanelRecord &record, ValueWriter &writer) override;
    void ReadMainPage(TPanelPageFrame &frame, ValueReader &reader, int version) override;
    void WriteMainPage(const TPanelPageFrame &frame, ValueWriter &writer, int version) override;

private:
    TDesign *MainPage() const;

    TFrontplatte *m_window = nullptr;
    TDesign *m_mainPage = nullptr;
};
