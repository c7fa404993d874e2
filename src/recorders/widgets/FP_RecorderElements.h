/*
 * Wraps each recorder's panel view in a front-panel element frame. TRecorderElement creates the
 * view as its child and keeps it filling the area inside the frame on every resize. TWindowHost
 * adds docking: it moves the view out to a top-level window and back again. TFPGraf, TFPXY and
 * TTabelle each sit on the frame around their view and implement a recorder face almost entirely
 * by forwarding to that view. The view holds the data and the drawing, while the element keeps the
 * stored record, the state, the property dialog and the hotkeys.
 */
#pragma once
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "recorders/RecorderFaces.h"
#include "recorders/widgets/FP_Tabelle.h"
#include "recorders/widgets/FP_XY_Schreiber.h"
#include "recorders/widgets/FP_Yt_Schreiber.h"

// The front panel elements of the recorders: each is the element frame
// around its panel view (TFPGrafView, TFPXYView, TTabelleView), which it
// fills; the element adds the record, the state, the property dialog, the
// hotkeys and the face its component drives.

// Shared by the three: the view inside the frame follows every resize.
template <class View>
class TRecorderElement : public TFP_Element {
public:
    // The view is created as a child of the element, so Qt deletes it together with the element
    // for as long as it stays a child.
    explicit TRecorderElement(QWidget *owner) : TFP_Element(owner), m_view(new View(this)) {}
    // Hands out the view itself, not a copy. The reference stays valid while the element lives.
    View &Panel() const { return *m_view; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        // The base resize runs first. The view then takes the rectangle inside the frame: a
        // 200x100 element with an inset of 2 gives the view 196x96 at (2,2).
        TFP_Element::resizeEvent(e);
        const int inset = FrameInset();
        m_view->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    }
    // Set once in the constructor and not reseated here.
    View *m_view;
};

// The oscilloscope's and the logic analyser's windows: docked, the window
// fills its element; floating, it is a window of its own (the element stays
// on the panel), and closing it docks it again. A floating window goes with
// its element.
template <class View>
class TWindowHost : public TRecorderElement<View> {
public:
    explicit TWindowHost(QWidget *owner) : TRecorderElement<View>(owner)
    {
        // Both callbacks capture this, and the view stores them. They are safe to call only while
        // the host lives, and the view dies with the host either as its child or in the
        // destructor.
        this->m_view->OnToggleDock = [this] { Docked() ? Undock() : Dock(); };
        this->m_view->OnCloseRequest = [this] { Dock(); };
    }
    ~TWindowHost() override
    {
        // A floating view has no parent, so Qt would not delete it with the element and the
        // destructor does it instead. A docked view is deleted as a child.
        if (!Docked())
            delete this->m_view;
    }
    // The docking state is not stored separately. It is read from the view's parent, so it always
    // matches the widget tree.
    bool Docked() const { return this->m_view->parentWidget() == this; }
    void Undock()
    {
        if (!Docked())
            return;
        // The screen position is taken before reparenting, while the view still maps through the
        // element. This way the new window opens where the docked view was shown.
        const QPoint at = this->m_view->mapToGlobal(QPoint(0, 0));
        this->m_view->setParent(nullptr, Qt::Window);
        this->m_view->move(at);
        // Changing the parent hides a widget, so it must be shown again. Dock does the same.
        this->m_view->show();
    }
    void Dock()
    {
        if (Docked())
            return;
        // Called while the view is still a top-level window, before it loses its window bounds by
        // being reparented.
        this->m_view->KeepFloatingBounds();
        this->m_view->setParent(this);
        // Uses the same inset geometry as the shared resize handler. Docking does not resize the
        // element, so no resize event would place the view.
        const int inset = this->FrameInset();
        this->m_view->setGeometry(this->rect().adjusted(inset, inset, -inset, -inset));
        this->m_view->show();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        // While floating, the view keeps its own window size, so only the frame's own handler
        // runs.
        if (Docked())
            TRecorderElement<View>::resizeEvent(e);
        else
            TFP_Element::resizeEvent(e);
    }
};

// Yt recorder element. Most face calls go straight to TFPGrafView. The element itself handles
// streaming, state, the dialog, the background, events, the timer and the status.
class TFPGraf : public TRecorderElement<TFPGrafView>, public YtRecorderFace {
    Q_OBJECT
public:
    explicit TFPGraf(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFPGraf"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    void SetHintergrundFarbe(TColor colour) override;

    // YtRecorderFace
    void SetEvents(Events events) override;
    void AddPoint(int channel, double time, double value) override { m_view->AddPoint(channel, time, value); }
    void FollowData(int n) override { m_view->FollowData(n); }
    void Clear() override { m_view->Clear(); }
    void ApplyTimebase() override { m_view->ApplyTimebase(); }
    void SetRunning(bool on) override { m_view->SetRunning(on); }
    int FirstVisibleSample() const override { return m_view->FirstVisibleSample(); }
    int LastVisibleSample() const override { return m_view->LastVisibleSample(); }
    bool LoadFromFile(const QString &path, QString *error) override { return m_view->LoadFromFile(path, error); }
    bool SaveToFile(const QString &path, SaveFile::Links links, QString *error) override
    {
        return m_view->SaveToFile(path, links, error);
    }
    double SamplePeriod() const override { return m_view->SamplePeriod(); }
    // Only writes the recording's period field and makes no call on the view, unlike
    // ApplyTimebase.
    void SetPeriodQuietly(double seconds) override { m_view->Recording().SamplePeriod = seconds; }
    void StartTimer(int intervalMs, std::function<void()> tick) override;
    void StopTimer() override;
    void SetStatus(const QString &text, TColor colour) override;
    void SetPlaybackOffered(bool offered) override;
    QString ImportFile() const override { return m_view->ImportFile; }
    // The import file, when one is named.
    QStringList NamedFiles() const override;
    QString ExportPrefix() const override { return m_view->ExportPrefix; }
    bool OverwriteExport() const override { return m_view->Overwrite; }
    bool PlayingBack() const override { return m_view->PlayingBack; }
    void SetPlayingBack(bool on) override { m_view->PlayingBack = on; }
    bool SkipNextStateLoad() const override { return m_view->SkipNextStateLoad; }
    void SetSkipNextStateLoad(bool on) override { m_view->SkipNextStateLoad = on; }
    int PointCount(int channel) const override;
    double PointTime(int channel, int index) const override;
    double PointValue(int channel, int index) const override;
    void MoveCursorTo(double time) override;
    void SetStartZeitNow() override;

protected:
    void HotkeyAction(int action, bool down) override;

private:
    QMetaObject::Connection m_tick;
};

// XY recorder element. ResetDisplay and ResetPlot both end in the view's ResetPlot.
class TFPXY : public TRecorderElement<TFPXYView>, public XYRecorderFace {
    Q_OBJECT
public:
    explicit TFPXY(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFPXY"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void ResetDisplay() override { m_view->ResetPlot(); }
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    void SetHintergrundFarbe(TColor colour) override;

    void SetPoint(double value, double x) override { m_view->SetPoint(value, x); }
    void ResetPlot() override { m_view->ResetPlot(); }
    void MoveMarker(double value, double x) override { m_view->MoveMarker(value, x); }
    // The callback is moved into the view, which stores it. The element keeps no copy.
    void SetOnAdd(std::function<void()> add) override { m_view->OnAdd = std::move(add); }

protected:
    void HotkeyAction(int action, bool down) override;
};

// Table recorder element. Rows, channel and formats live in TTabelleView.
class TTabelle : public TRecorderElement<TTabelleView>, public TableFace {
    Q_OBJECT
public:
    explicit TTabelle(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TTabelle"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetHintergrundFarbe(TColor colour) override;
    // The word-processor and spreadsheet templates, when named.
    QStringList NamedFiles() const override;

    int Kanal() const override { return m_view->Kanal(); }
    void SetKanal(int n) override { m_view->SetKanal(n); }
    void ClearRows() override { m_view->ClearRows(); }
    void SetAddRowHook(std::function<void()> hook) override { m_view->AddRowHook = std::move(hook); }
    int RowCount() const override { return m_view->RowCount(); }
    bool AddRow(const QStringList &cells, const QString &time, const QString &date) override
    {
        return m_view->AddRow(cells, time, date);
    }
    // Returns a reference into the view's data, not a copy.
    const TFormat &ChannelFormat(int channel) const override { return m_view->Format(channel); }

protected:
    void HotkeyAction(int action, bool down) override;
};

// The three element classes in the element class registry.
void RegisterRecorderElementClasses(ElementClassRegistry &registry = ElementClassRegistry::Instance());
