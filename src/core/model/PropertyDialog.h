#pragma once
#include "core/paint/Colors.h"
#include "core/text/Extended.h"
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class THotkey;
class TFormat;
class IPinEditPort;

// A font as the font rows edit it: the name row sets name and size, the
// style row the four style flags.
struct TPropFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10; // points, as the size list shows them
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TPropFont &) const = default;
};

// The seventeen kinds of property rows.
enum class TPropKind {
    Color,
    FontName,
    FontStyle,
    Hotkey,
    Combo,
    ImageCombo,
    EditCombo,
    Caption,
    Edit,
    Memo,
    Check,
    File,
    SaveFile,
    Spin,
    Range,
    DayTime,
    Format,
};

// What a row shows and what the user leaves in it. Each kind uses only its
// own fields; comparing two values tells whether the user changed the row.
struct TPropValue {
    TColor Color = 0;
    QString Text;  // text, editable list, file, first range limit
    QString Text2; // second range limit
    bool Checked = false;
    int32_t Number = 0; // list index, spin value
    QStringList Lines;
    TPropFont Font;
    uint16_t HotkeyKey = 0;
    uint8_t HotkeyModifiers = 0; // Shift 1, Alt 2, Ctrl 4
    int32_t HotkeyAction = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    bool operator==(const TPropValue &) const = default;
};

// One row: its kind, name and parameters, the value it shows and the way
// back into the bound variable.
struct TPropRow {
    TPropKind Kind = TPropKind::Caption;
    QString Name;
    int Width = 0;
    int MaxLength = 0; // 0: no limit
    bool Masked = false; // a text row that shows mask characters (a password)
    bool Hex = false;    // a text or range row that lets only hexadecimal digits in
    int Height = 0;    // lines row
    int Minimum = 0;
    int Maximum = 0;
    QStringList Items;
    QList<QImage> Images;   // picture list row
    QString DefaultExt;     // file rows
    QString Filter;         // file rows, "Text|*.txt|All|*.*"
    QStringList Actions;    // hotkey row
    bool HasActions = false;
    TFormat *Format = nullptr; // the format row edits its format in place

    // Filled from the variable when the row is added; the dialog puts the
    // user's state here before it closes with OK.
    TPropValue Value;
    // What the row showed when the dialog opened. A control that cannot show
    // the variable exactly (an index outside the list, a clamped number)
    // sets this to what it did show, so that only the user's edits count.
    TPropValue Shown;
    // Writes a value into the bound variable.
    std::function<void(const TPropValue &)> Store;

    // Live state while the dialog is open (see PropertyDialog).
    bool Enabled = true;
    bool Visible = true;
    std::function<void(const TPropValue &)> OnChange;
};

// The generic property dialog as components, elements and devices see it.
// The caller sets caption and help number, adds rows bound to its variables
// and shows the dialog modally. OK writes back exactly the rows whose value
// the user changed: a value that went through a text and back is written
// only when the user edited that text, so neither cancel nor an untouched
// OK can cut digits or characters off a stored value.
//
// The widget dialog lives in a library above the model; the application
// installs its factory at start, tests install a scripted one. Without one,
// ShowModal answers cancel.
class PropertyDialog {
public:
    static constexpr int mrOK = 1;
    static constexpr int mrCancel = 2;

    using Factory = std::function<std::unique_ptr<PropertyDialog>()>;
    // An empty factory removes the installed one.
    static void InstallFactory(Factory factory);
    static bool HasFactory();
    // A new dialog of the installed kind, or one that always cancels.
    static std::unique_ptr<PropertyDialog> Create();

    virtual ~PropertyDialog();

    void SetCaption(const QString &caption) { m_caption = caption; }
    QString Caption() const { return m_caption; }
    // The caption as the dialog's title: its line break (a CR) a blank.
    QString Title() const;
    void SetHelpContext(int32_t context) { m_helpContext = context; }
    int32_t HelpContext() const { return m_helpContext; }
    void SetPinButtonVisible(bool visible) { m_pinButtonVisible = visible; }
    bool PinButtonVisible() const { return m_pinButtonVisible; }
    // The ports the pin button opens in the "Pins & Ports" dialog; giving
    // ports also shows the button.
    void SetPinPorts(std::vector<IPinEditPort *> ports);
    const std::vector<IPinEditPort *> &PinPorts() const { return m_pinPorts; }
    // The "Pins & Ports" editor's hooks. The configure button calls the
    // first for the pin shown (port, pin index) instead of the range
    // dialog, then shows the pin again; the second gives the range line of
    // a pin when it is shown (an empty text keeps the editor's own).
    using PinConfigureHook = std::function<void(IPinEditPort &port, int pin)>;
    using PinInfoHook = std::function<QString(IPinEditPort &port, int pin)>;
    void SetPinConfigure(PinConfigureHook hook) { m_pinConfigure = std::move(hook); }
    const PinConfigureHook &PinConfigure() const { return m_pinConfigure; }
    void SetPinInfo(PinInfoHook hook) { m_pinInfo = std::move(hook); }
    const PinInfoHook &PinInfo() const { return m_pinInfo; }

    // The add operations. Each returns the row's index; the bound variable
    // must outlive ShowModal.
    int AddCaption(const QString &name);
    int AddEdit(const QString &name, QString &value, int width, int maxLength = 0);
    // A text row that shows only mask characters.
    int AddPassword(const QString &name, QString &value, int width);
    // A text row of hexadecimal digits (an address, a device number or ID):
    // it lets nothing else in, at most `maxLength` digits.
    int AddHexEdit(const QString &name, QString &value, int width, int maxLength);
    // A number edited as text. The text is read back only when the user
    // changed it, so an untouched number keeps all its digits.
    using FloatToTextFn = std::function<QString(Extended)>;
    using TextToFloatFn = std::function<Extended(const QString &)>;
    int AddFloatEdit(const QString &name, Extended &value, int width, FloatToTextFn toText = {},
                     TextToFloatFn toFloat = {});
    int AddMemo(const QString &name, QStringList &lines, int height, int width);
    int AddCheck(const QString &name, bool &value);
    int AddCombo(const QString &name, int32_t &index, int width, const QStringList &items);
    int AddImageCombo(const QString &name, int32_t &index, const QList<QImage> &images, int width,
                      const QStringList &items);
    int AddEditCombo(const QString &name, QString &text, int width, const QStringList &items);
    int AddSpin(const QString &name, int32_t &value, int width, int maximum, int minimum);
    int AddRange(const QString &name, QString &lower, QString &upper);
    // A range row of two hexadecimal words (at most four digits each).
    int AddHexRange(const QString &name, QString &lower, QString &upper);
    int AddFile(const QString &name, QString &fileName, const QString &defaultExt,
                const QString &filter, int width, int maxLength = 0);
    int AddSaveFile(const QString &name, QString &fileName, const QString &defaultExt,
                    const QString &filter, int width, int maxLength = 0);
    // A date-time in days; the row edits its time of day. A changed time
    // replaces the whole value (the date part is dropped).
    int AddDayTime(const QString &name, double &dateTime);
    int AddColor(const QString &name, TColor &color);
    int AddFontName(const QString &name, TPropFont &font);
    int AddFontStyle(const QString &name, TPropFont &font);
    // `actions` empty: no action list, the action index stays as it is.
    int AddHotkey(const QString &name, THotkey &hotkey, const QStringList &actions = {});
    // The format row edits the format through the format dialog, which
    // writes on its own OK, whatever the property dialog's result.
    int AddFormat(const QString &name, TFormat &format);

    // --- Live rows ---------------------------------------------------------
    // A row's change event runs each time the user changes the row while the
    // dialog is open, with what the row now shows; the variables stay as
    // they are until OK. From there (or before showing) the caller may
    // enable or disable rows, show or hide them, rename them and give the
    // "Pins & Ports" button its ports again; the open dialog follows at once
    // and fits itself to the rows it shows.
    void SetOnChange(int row, std::function<void(const TPropValue &)> handler);
    void SetRowEnabled(int row, bool enabled);
    void SetRowVisible(int row, bool visible);
    void SetRowName(int row, const QString &name);
    // What the row shows now: while open the user's current state, else the
    // value it was added with (after OK, what the user left in it).
    const TPropValue &RowValue(int row) const;
    bool IsOpen() const { return m_open; }

    // --- Refusing OK --------------------------------------------------------
    // A check of the rows (read with RowValue) when the user confirms with
    // OK, once the whole-number fields are settled: a message refuses OK;
    // the dialog shows it and stays open with everything the user typed.
    // For text rows that must hold something particular; a whole number is
    // a spin row, which cannot hold anything else.
    void SetOkCheck(std::function<QString()> check) { m_okCheck = std::move(check); }
    // The check's message for the rows as they are now; empty when OK may
    // close the dialog.
    QString OkRefusal() const { return m_okCheck ? m_okCheck() : QString(); }

    // Shows the dialog; mrOK or mrCancel. On OK the changed rows are written
    // into their variables in row order. Rows stay readable afterwards; the
    // next add operation starts an empty dialog.
    int ShowModal();

    const std::vector<TPropRow> &Rows() const { return m_rows; }
    int RowCount() const { return int(m_rows.size()); }
    // After ShowModal: true when the dialog closed with OK and the user
    // changed the row.
    bool RowChanged(int row) const;

protected:
    PropertyDialog() = default;
    // Shows the rows and lets the user edit them. On OK the implementation
    // leaves the user's state in each row's Value; it may correct Shown for
    // controls that could not show the value exactly.
    virtual int Execute(std::vector<TPropRow> &rows) = 0;
    // The implementation reports a change the user made to a row: the row's
    // Value takes it and the row's change event runs.
    void UserChanged(int row, const TPropValue &value);
    // While open: a row's enabled state, visibility or name changed, or the
    // ports of the "Pins & Ports" button; the implementation shows it.
    virtual void RowStateChanged(int row) { (void)row; }
    virtual void PinPortsChanged() {}

private:
    TPropRow &NewRow(TPropKind kind, const QString &name);
    // Sets one field of a row's live state and has the open dialog show it.
    template <class T>
    void SetRowState(int row, T TPropRow::*field, const T &value);

    QString m_caption;
    int32_t m_helpContext = 0;
    bool m_pinButtonVisible = false;
    std::vector<IPinEditPort *> m_pinPorts;
    PinConfigureHook m_pinConfigure;
    PinInfoHook m_pinInfo;
    std::function<QString()> m_okCheck;
    std::vector<TPropRow> m_rows;
    std::vector<bool> m_changed;
    bool m_closed = false;
    bool m_open = false;
};

// The time-of-day fields of a date-time in days (milliseconds rounded; a
// value beyond a day keeps only its fraction).
void SplitDayTime(double dateTime, int &hours, int &minutes, int &seconds);
