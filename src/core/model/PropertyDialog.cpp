/*
 * Builds a dialog out of rows and shows it through a subclass's Execute. Each row is bound by
 * reference to a caller's variable: an Add method appends the row, copies the variable into Value,
 * and leaves a Store function that writes back. ShowModal records the shown values and runs
 * Execute. On OK it calls Store only for rows whose value differs, which RowChanged then reports,
 * so bound variables must outlive ShowModal. After a show, the next added row starts a fresh set.
 * Create uses the installed factory, or else a dialog that always cancels.
 */
#include "core/model/PropertyDialog.h"
#include "core/text/Hotkey.h"
#include "core/text/Hotkey.h"
#include "core/program/Publics.h"
#include <cmath>

namespace {

PropertyDialog::Factory &FactorySlot()
{
    // Empty until InstallFactory; the function-local static is built on first use.
    static PropertyDialog::Factory factory;
    return factory;
}

// Stands in while no dialog is installed: the user never saw the rows, so
// nothing may be written.
class NoPropertyDialog final : public PropertyDialog {
protected:
    // Returning cancel means ShowModal writes to no bound variable.
    int Execute(std::vector<TPropRow> &) override { return mrCancel; }
};

constexpr int kMillisecondsPerDay = 86400000;

void BindText(TPropRow &row, QString &text)
{
    row.Value.Text = text;
    // The lambda holds a reference, so `text` must still exist when ShowModal stores; the other
    // bindings work the same way.
    row.Store = [&text](const TPropValue &v) { text = v.Text; };
}

void BindNumber(TPropRow &row, int32_t &number)
{
    row.Value.Number = number;
    row.Store = [&number](const TPropValue &v) { number = v.Number; };
}

void BindHotkey(TPropRow &row, THotkey &hotkey)
{
    row.Value.HotkeyKey = hotkey.Key;
    row.Value.HotkeyModifiers = hotkey.Modifiers;
    row.Value.HotkeyAction = hotkey.Action;
    row.Store = [&hotkey](const TPropValue &v) {
        hotkey.Key = v.HotkeyKey;
        hotkey.Modifiers = v.HotkeyModifiers;
        hotkey.Action = v.HotkeyAction;
    };
}

} // namespace

void PropertyDialog::InstallFactory(Factory factory)
{
    FactorySlot() = std::move(factory);
}

bool PropertyDialog::HasFactory()
{
    return bool(FactorySlot());
}

std::unique_ptr<PropertyDialog> PropertyDialog::Create()
{
    if (const Factory &factory = FactorySlot()) {
        // A factory that yields null falls back as well, so Create never returns null.
        if (std::unique_ptr<PropertyDialog> dialog = factory())
            return dialog;
    }
    return std::make_unique<NoPropertyDialog>();
}

PropertyDialog::~PropertyDialog() = default;

QString PropertyDialog::Title() const
{
    QString title = m_caption;
    // Only the first carriage return becomes a blank: "ADD 3\rADD" gives "ADD 3 ADD".
    if (const qsizetype cr = title.indexOf(QLatin1Char('\r')); cr >= 0)
        title[cr] = QLatin1Char(' ');
    return title;
}

void PropertyDialog::SetPinPorts(std::vector<IPinEditPort *> ports)
{
    m_pinPorts = std::move(ports);
    // Setting ports shows the pin button, and an open dialog is told at once.
    m_pinButtonVisible = true;
    if (m_open)
        PinPortsChanged();
}

void PropertyDialog::SetOnChange(int row, std::function<void(const TPropValue &)> handler)
{
    if (row >= 0 && row < RowCount())
        m_rows[size_t(row)].OnChange = std::move(handler);
}

template <class T>
void PropertyDialog::SetRowState(int row, T TPropRow::*field, const T &value)
{
    // Out-of-range rows and unchanged values are ignored, so RowStateChanged runs only for a real
    // change and only while the dialog is shown.
    if (row < 0 || row >= RowCount() || m_rows[size_t(row)].*field == value)
        return;
    m_rows[size_t(row)].*field = value;
    if (m_open)
        RowStateChanged(row);
}

void PropertyDialog::SetRowEnabled(int row, bool enabled)
{
    SetRowState(row, &TPropRow::Enabled, enabled);
}

void PropertyDialog::SetRowVisible(int row, bool visible)
{
    SetRowState(row, &TPropRow::Visible, visible);
}

void PropertyDialog::SetRowName(int row, const QString &name)
{
    SetRowState(row, &TPropRow::Name, name);
}

const TPropValue &PropertyDialog::RowValue(int row) const
{
    // An out-of-range row reads as a default-constructed value.
    static const TPropValue none;
    return row >= 0 && row < RowCount() ? m_rows[size_t(row)].Value : none;
}

void PropertyDialog::UserChanged(int row, const TPropValue &value)
{
    if (row < 0 || row >= RowCount())
        return;
    // This is the value ShowModal later compares with the shown one, so a change made here is
    // stored on OK.
    m_rows[size_t(row)].Value = value;
    // A copy: the handler may replace the row's handler.
    const auto handler = m_rows[size_t(row)].OnChange;
    if (handler)
        handler(value);
}

TPropRow &PropertyDialog::NewRow(TPropKind kind, const QString &name)
{
    // A dialog that was shown starts afresh, so a second caller never sees
    // the rows of the first.
    if (m_closed) {
        m_rows.clear();
        m_changed.clear();
        m_pinConfigure = nullptr;
        m_pinInfo = nullptr;
        m_okCheck = nullptr;
        m_closed = false;
    }
    TPropRow row;
    row.Kind = kind;
    row.Name = name;
    // The returned reference is valid only until the next row is added, since push_back may move
    // the elements; each Add method is done with it first.
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

int PropertyDialog::AddCaption(const QString &name)
{
    NewRow(TPropKind::Caption, name);
    return RowCount() - 1;
}

int PropertyDialog::AddEdit(const QString &name, QString &value, int width, int maxLength)
{
    TPropRow &row = NewRow(TPropKind::Edit, name);
    row.Width = width;
    row.MaxLength = maxLength;
    BindText(row, value);
    return RowCount() - 1;
}

int PropertyDialog::AddPassword(const QString &name, QString &value, int width)
{
    // The new row is the last one, so back() is the row AddEdit just made, with the default
    // maximum length.
    const int index = AddEdit(name, value, width);
    m_rows.back().Masked = true;
    return index;
}

int PropertyDialog::AddHexEdit(const QString &name, QString &value, int width, int maxLength)
{
    const int index = AddEdit(name, value, width, maxLength);
    m_rows.back().Hex = true;
    return index;
}

int PropertyDialog::AddFloatEdit(const QString &name, Extended &value, int width, FloatToTextFn toText,
                                 TextToFloatFn toFloat)
{
    TPropRow &row = NewRow(TPropKind::Edit, name);
    row.Width = width;
    // The text is formatted once; Store converts it back only if the user changed it, so an
    // untouched value keeps every digit.
    row.Value.Text = toText ? toText(value) : Publics::FloatToText(value);
    if (!toFloat)
        toFloat = [](const QString &text) { return formats::TextToNumber(text); };
    // toFloat is captured by value, so the default converter lives on inside Store.
    row.Store = [&value, toFloat](const TPropValue &v) { value = toFloat(v.Text); };
    return RowCount() - 1;
}

int PropertyDialog::AddMemo(const QString &name, QStringList &lines, int height, int width)
{
    TPropRow &row = NewRow(TPropKind::Memo, name);
    row.Height = height;
    row.Width = width;
    row.Value.Lines = lines;
    row.Store = [&lines](const TPropValue &v) { lines = v.Lines; };
    return RowCount() - 1;
}

int PropertyDialog::AddCheck(const QString &name, bool &value)
{
    TPropRow &row = NewRow(TPropKind::Check, name);
    row.Value.Checked = value;
    row.Store = [&value](const TPropValue &v) { value = v.Checked; };
    return RowCount() - 1;
}

int PropertyDialog::AddCombo(const QString &name, int32_t &index, int width, const QStringList &items)
{
    TPropRow &row = NewRow(TPropKind::Combo, name);
    row.Width = width;
    row.Items = items;
    BindNumber(row, index);
    return RowCount() - 1;
}

int PropertyDialog::AddImageCombo(const QString &name, int32_t &index, const QList<QImage> &images,
                                  int width, const QStringList &items)
{
    TPropRow &row = NewRow(TPropKind::ImageCombo, name);
    row.Width = width;
    row.Items = items;
    row.Images = images;
    BindNumber(row, index);
    return RowCount() - 1;
}

int PropertyDialog::AddEditCombo(const QString &name, QString &text, int width, const QStringList &items)
{
    TPropRow &row = NewRow(TPropKind::EditCombo, name);
    row.Width = width;
    row.Items = items;
    BindText(row, text);
    return RowCount() - 1;
}

int PropertyDialog::AddSpin(const QString &name, int32_t &value, int width, int maximum, int minimum)
{
    TPropRow &row = NewRow(TPropKind::Spin, name);
    row.Width = width;
    row.Maximum = maximum;
    row.Minimum = minimum;
    BindNumber(row, value);
    return RowCount() - 1;
}

int PropertyDialog::AddRange(const QString &name, QString &lower, QString &upper)
{
    TPropRow &row = NewRow(TPropKind::Range, name);
    row.Value.Text = lower;
    row.Value.Text2 = upper;
    row.Store = [&lower, &upper](const TPropValue &v) {
        lower = v.Text;
        upper = v.Text2;
    };
    return RowCount() - 1;
}

int PropertyDialog::AddHexRange(const QString &name, QString &lower, QString &upper)
{
    // Hex ranges allow at most four characters per limit.
    const int index = AddRange(name, lower, upper);
    m_rows.back().Hex = true;
    m_rows.back().MaxLength = 4;
    return index;
}

int PropertyDialog::AddFile(const QString &name, QString &fileName, const QString &defaultExt,
                            const QString &filter, int width, int maxLength)
{
    TPropRow &row = NewRow(TPropKind::File, name);
    row.DefaultExt = defaultExt;
    row.Filter = filter;
    row.Width = width;
    row.MaxLength = maxLength;
    BindText(row, fileName);
    return RowCount() - 1;
}

int PropertyDialog::AddSaveFile(const QString &name, QString &fileName, const QString &defaultExt,
                                const QString &filter, int width, int maxLength)
{
    const int index = AddFile(name, fileName, defaultExt, filter, width, maxLength);
    // The same row as AddFile, marked as a save dialog.
    m_rows[size_t(index)].Kind = TPropKind::SaveFile;
    return index;
}

int PropertyDialog::AddDayTime(const QString &name, double &dateTime)
{
    TPropRow &row = NewRow(TPropKind::DayTime, name);
    // Only the time of day is shown: 0.75 gives 18:00:00.
    SplitDayTime(dateTime, row.Value.Hours, row.Value.Minutes, row.Value.Seconds);
    row.Store = [&dateTime](const TPropValue &v) {
        // The time is written back as a fraction of a day, so 18:00:00 gives 0.75 and any whole
        // days in the old value are not kept.
        dateTime = (v.Hours * 3600.0 + v.Minutes * 60.0 + v.Seconds) / 86400.0;
    };
    return RowCount() - 1;
}

int PropertyDialog::AddColor(const QString &name, TColor &color)
{
    TPropRow &row = NewRow(TPropKind::Color, name);
    row.Value.Color = color;
    row.Store = [&color](const TPropValue &v) { color = v.Color; };
    return RowCount() - 1;
}

int PropertyDialog::AddFontName(const QString &name, TPropFont &font)
{
    TPropRow &row = NewRow(TPropKind::FontName, name);
    row.Value.Font = font;
    row.Store = [&font](const TPropValue &v) {
        // Only name and size are written; AddFontStyle writes the style flags, so two rows on one
        // font each touch their own fields.
        font.Name = v.Font.Name;
        font.Size = v.Font.Size;
    };
    return RowCount() - 1;
}

int PropertyDialog::AddFontStyle(const QString &name, TPropFont &font)
{
    TPropRow &row = NewRow(TPropKind::FontStyle, name);
    row.Value.Font = font;
    row.Store = [&font](const TPropValue &v) {
        font.Bold = v.Font.Bold;
        font.Italic = v.Font.Italic;
        font.Underline = v.Font.Underline;
        font.StrikeOut = v.Font.StrikeOut;
    };
    return RowCount() - 1;
}

int PropertyDialog::AddHotkey(const QString &name, THotkey &hotkey, const QStringList &actions)
{
    TPropRow &row = NewRow(TPropKind::Hotkey, name);
    row.Actions = actions;
    row.HasActions = !actions.isEmpty();
    BindHotkey(row, hotkey);
    return RowCount() - 1;
}

int PropertyDialog::AddFormat(const QString &name, TFormat &format)
{
    TPropRow &row = NewRow(TPropKind::Format, name);
    // No Store is set, so ShowModal writes nothing back for this row, which keeps only the
    // format's address.
    row.Format = &format;
    return RowCount() - 1;
}

int PropertyDialog::ShowModal()
{
    // This snapshot is what the change test compares against after Execute.
    for (TPropRow &row : m_rows)
        row.Shown = row.Value;
    // The guard clears m_open even when Execute throws, so row setters stop notifying a closed
    // dialog.
    struct OpenWhileShown {
        bool &open;
        explicit OpenWhileShown(bool &flag) : open(flag) { open = true; }
        ~OpenWhileShown() { open = false; }
    } shown(m_open);
    // Any result other than mrOK counts as cancel.
    const int result = Execute(m_rows) == mrOK ? mrOK : mrCancel;
    // Refilled on every show; on cancel all flags stay false.
    m_changed.assign(m_rows.size(), false);
    if (result == mrOK) {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            TPropRow &row = m_rows[i];
            // A row edited and then set back to its shown value counts as unchanged and is not
            // stored.
            if (row.Value == row.Shown)
                continue;
            m_changed[i] = true;
            if (row.Store)
                row.Store(row.Value);
        }
    }
    // Marks the rows as used, so the next NewRow clears them.
    m_closed = true;
    return result;
}

bool PropertyDialog::RowChanged(int row) const
{
    // False before the first show and for any row out of range.
    return row >= 0 && size_t(row) < m_changed.size() && m_changed[size_t(row)];
}

void SplitDayTime(double dateTime, int &hours, int &minutes, int &seconds)
{
    // Whole days are dropped and the sign is ignored, so -0.25 gives 06:00:00.
    double fraction = std::fabs(dateTime - std::trunc(dateTime));
    // NaN and infinity both leave a NaN fraction here, which is read as midnight.
    if (!std::isfinite(fraction))
        fraction = 0;
    long long ms = std::llround(fraction * kMillisecondsPerDay);
    // Rounding close to the end of a day can reach a full day; it is clamped to 23:59:59.
    if (ms >= kMillisecondsPerDay)
        ms = kMillisecondsPerDay - 1;
    const long long totalSeconds = ms / 1000;
    // 0.5 gives 43200000 ms, that is 43200 s, so 12:00:00.
    hours = int(totalSeconds / 3600);
    minutes = int(totalSeconds / 60 % 60);
    seconds = int(totalSeconds % 60);
}
