#pragma once
#include "core/model/FrontPanelServices.h"
#include "frontpanel/ElementFace.h"
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/faces/OperatingFaces.h"
#include <QHash>

// Front panel services without a panel: each fake face stands for an
// element (its address is the element's handle), so a model test links a
// component to a face of its own making.
class FakeElementFaces : public FrontPanelServices {
public:
    FakeElementFaces() { Install(this); }
    ~FakeElementFaces() override { Install(nullptr); }
    FakeElementFaces(const FakeElementFaces &) = delete;
    FakeElementFaces &operator=(const FakeElementFaces &) = delete;

    // The handle a component links to, standing for `face`.
    TFP_Element *Add(TFP_ElementFace &face)
    {
        auto *handle = reinterpret_cast<TFP_Element *>(&face);
        m_faces.insert(handle, &face);
        return handle;
    }

    QString ElementHint(const TFP_Element &e) const override
    {
        const TFP_ElementFace *f = Find(e);
        return f ? f->ElementHint() : QString();
    }
    bool IsElementSelected(const TFP_Element &) const override { return false; }
    QString ElementName(const TFP_Element &e) const override
    {
        const TFP_ElementFace *f = Find(e);
        return f ? f->ElementName() : QString();
    }
    TFP_ElementFace *Face(TFP_Element &e) override { return Find(e); }

private:
    TFP_ElementFace *Find(const TFP_Element &e) const
    {
        return m_faces.value(const_cast<TFP_Element *>(&e), nullptr);
    }
    QHash<TFP_Element *, TFP_ElementFace *> m_faces;
};

// A fake element: the element's name and hint, and the face its component
// reads.
template <class Face>
class FakeFace : public TFP_ElementFace, public Face {
public:
    QString Name = QStringLiteral("E1");
    QString Hint;
    QString ElementName() const override { return Name; }
    QString ElementHint() const override { return Hint; }
};

// A fake input element that takes its value over on AcceptInput and then
// fires its OnSetWert event, as the real input fields do.
template <class Face>
class FakeAcceptingFace : public FakeFace<Face> {
public:
    ElementEvent OnSetWert;
    int Accepts = 0;
    void SetOnSetWert(ElementEvent e) override { OnSetWert = std::move(e); }
    void AcceptInput() override
    {
        ++Accepts;
        if (OnSetWert)
            OnSetWert();
    }
};

// A fake operating element (switch, knob, slider): the value it shows and
// whether its component made it digital.
class FakeValue : public FakeFace<ValueFace> {
public:
    Extended Value = 0;
    bool Digital = false;
    Extended GetWert() const override { return Value; }
    void SetBisteDigital(bool d) override { Digital = d; }
};
