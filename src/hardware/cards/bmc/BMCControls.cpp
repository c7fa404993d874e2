/*
 * Implements BMC's libad4 controls and the factory that makes them. TLibad4Control holds the open
 * handle and turns checked arguments into libad4 calls, each answer passed through Check. The four
 * derived controls map dispatch identifiers and property names onto those helpers and raise
 * DispatchError for anything else. Directions set by property are stored per control, sent in
 * Opened and forgotten in Closed, so a driver sets them again before each run. Install adds
 * MakeControl to DispatchControls once; it builds a control by class name only while libad4 can be
 * found.
 */
#include "hardware/cards/bmc/BMCControls.h"
#include "hardware/DeviceReports.h"
#include "hardware/cards/bmc/LibadX.h"
#include "hardware/cards/bmc/Libad4.h"
#include "hardware/cards/bmc/MemModules.h"
#include "hardware/cards/bmc/MemPIO.h"
#include "hardware/cards/bmc/PC20.h"
#include <cmath>
#include <utility>

namespace {

// The members of the controls (dispatch identifiers).
namespace LibadxId {
// The identifiers after kAnalogIn count up by one: kAnalogOut 16, kDigitalIn 17, kDigitalOut 18,
// kLineIn 19, kLineOut 20, kDirection 21.
enum : int { kOpen = 1, kClose = 2, kAnalogIn = 15, kAnalogOut, kDigitalIn, kDigitalOut, kLineIn, kLineOut, kDirection };
} // namespace LibadxId
namespace ModuleId {
enum : int { kRefresh = 8, kAnalogIn = 9, kAnalogOut = 10, kDigitalOut = 14, kDigitalIn = 16 };
} // namespace ModuleId
namespace PioId {
enum : int { kPortOut = 14, kRefresh = 15, kPortIn = 17 };
} // namespace PioId
namespace PC20Id {
enum : int { kAnalogIn = 3, kAnalogOut = 4, kLine = 5 };
} // namespace PC20Id

// The direction mask of all eight lines of a port; since a set bit makes a line an input, this
// mask makes the whole port an input.
constexpr uint32_t kWholePort = 0xFF;

// Position 0 .. 3 in each list is the slot of m_inputs that the property sets.
const char *const kPioDirections[4] = {"DirPort1", "DirPort2", "DirPort3L", "DirPort3H"};
const char *const kPC20Directions[4] = {"Dir_Pin01to08", "Dir_Pin09to16", "Dir_Pin17to24", "Dir_Pin25to32"};

// The index of a property name in a list of four, or -1.
int DirectionIndex(const char *const (&names)[4], const QString &name)
{
    // Names compare without case, so "dirport1" finds index 0.
    for (int i = 0; i < 4; ++i)
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A whole number the control takes: an integer or a number without
// fraction within 32 bits.
int64_t WholeArgument(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Rejects fractions, infinities, NaN and values outside INT32_MIN .. UINT32_MAX, so 2.5 and
    // 5e9 raise while -1 and 4294967295 pass; the result serves both signed and unsigned 32-bit
    // uses.
    if (!ok || !std::isfinite(number) || number != std::trunc(number) || number < double(INT32_MIN) ||
        number > double(UINT32_MAX))
        throw DispatchError("not a whole number");
    return int64_t(number);
}

// An analogue value the control writes: a number.
float AnalogueArgument(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw DispatchError("not a number");
    return float(number);
}

// A range the library takes: 0 .. 2^31 - 1.
int32_t RangeArgument(const QVariant &value)
{
    const int64_t range = WholeArgument(value);
    // Narrower than WholeArgument: 3000000000 passes there but raises here.
    if (range < 0 || range > INT32_MAX)
        throw DispatchError("no such range");
    return int32_t(range);
}

const QVariant &IndexArgument(const QVariantList &index, int position)
{
    // A missing position raises instead of being read as an empty value.
    if (position >= index.size())
        throw DispatchError("an index is missing");
    return index[position];
}

bool IsSelectingProperty(const QString &name)
{
    // The module, PIO and PC20 controls accept these two properties and ignore them.
    return name.compare(QLatin1String("CardId"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("DisableErrors"), Qt::CaseInsensitive) == 0;
}

} // namespace

// --- What the controls share ---------------------------------------------------------------

TLibad4Control::~TLibad4Control() { CloseDevice(); }

QString TLibad4Control::OpenDevice(const QString &device)
{
    // Opening the device that is already open answers success without reopening and without
    // calling Opened again. Another device's handle is closed first without Closed, so stored
    // directions survive the switch.
    if (IsOpen()) {
        if (device == m_device)
            return {};
        CloseHandle();
    }
    DLL_Libad4 &library = Libad4();
    // If loading fails after a switch, the old handle is already closed and the control stays
    // closed.
    if (!library.Library.Load())
        return library.Library.Problem();
    const int32_t handle = library.ad_open(device.toUtf8().constData());
    // Any negative handle counts as failure, not only -1.
    if (handle < 0)
        return DeviceNotFoundText();
    m_handle = handle;
    m_device = device;
    // Opened runs only after the handle is stored, because the derived controls' Direction calls
    // need Handle().
    Opened();
    return {};
}

void TLibad4Control::CloseDevice()
{
    // Closed runs even when nothing was open, so a stop always forgets the stored settings.
    CloseHandle();
    Closed();
}

void TLibad4Control::CloseHandle()
{
    if (!IsOpen())
        return;
    // The answer of ad_close is ignored; the handle is forgotten in any case.
    Libad4().ad_close(m_handle);
    m_handle = -1;
    m_device.clear();
}

int32_t TLibad4Control::Handle() const
{
    // Every library call passes through here, so any read or write before OpenDevice raises.
    if (!IsOpen())
        throw DispatchError("no device is open");
    return m_handle;
}

void TLibad4Control::Check(int32_t code, const char *call)
{
    // For example, Check(5, "ad_digital_in") raises "ad_digital_in answered error 5".
    if (code != 0)
        throw DispatchError(std::string(call) + " answered error " + std::to_string(code));
}

int32_t TLibad4Control::Channel(int32_t type, const QVariant &number)
{
    const int64_t n = WholeArgument(number);
    if (n < 1 || n > Libad4Channel::kMaxNumber)
        throw DispatchError("no such channel");
    // The type sits in the top byte and the number in the low bits: digital channel 2 is
    // 0x03000000 | 2 = 0x03000002.
    return type | int32_t(n);
}

int32_t TLibad4Control::Line(const QVariant &line)
{
    const int64_t l = WholeArgument(line);
    if (l < 1 || l > Libad4Channel::kMaxLine)
        throw DispatchError("no such line");
    return int32_t(l);
}

float TLibad4Control::AnalogIn(int32_t channel, int32_t range) const
{
    float value = 0.0f;
    Check(Libad4().ad_analog_in(Handle(), channel, range, &value), "ad_analog_in");
    // A NaN or infinite reading raises instead of reaching the driver.
    if (!std::isfinite(value))
        throw DispatchError("ad_analog_in answered no number");
    return value;
}

void TLibad4Control::AnalogOut(int32_t channel, int32_t range, float value) const
{
    if (!std::isfinite(value))
        throw DispatchError("no number to write");
    Check(Libad4().ad_analog_out(Handle(), channel, range, value), "ad_analog_out");
}

uint32_t TLibad4Control::DigitalIn(int32_t channel) const
{
    uint32_t word = 0;
    Check(Libad4().ad_digital_in(Handle(), channel, &word), "ad_digital_in");
    return word;
}

void TLibad4Control::DigitalOut(int32_t channel, uint32_t word) const
{
    Check(Libad4().ad_digital_out(Handle(), channel, word), "ad_digital_out");
}

uint32_t TLibad4Control::LineIn(int32_t channel, int32_t line) const
{
    uint32_t level = 0;
    Check(Libad4().ad_get_digital_line(Handle(), channel, line, &level), "ad_get_digital_line");
    return level;
}

void TLibad4Control::LineOut(int32_t channel, int32_t line, uint32_t level) const
{
    Check(Libad4().ad_set_digital_line(Handle(), channel, line, level), "ad_set_digital_line");
}

void TLibad4Control::Direction(int32_t channel, uint32_t inputMask) const
{
    Check(Libad4().ad_set_line_direction(Handle(), channel, inputMask), "ad_set_line_direction");
}

void TLibad4Control::Unknown(int dispId) { throw DispatchError("no member " + std::to_string(dispId)); }

void TLibad4Control::Unknown(const QString &name) { throw DispatchError("no property " + name.toStdString()); }

// --- LIBADX ------------------------------------------------------------------------------------

QVariant TLibadxControl::Call(int dispId, QVariantList &args)
{
    switch (dispId) {
    case LibadxId::kOpen:
        // Answers true when the open succeeded; the problem text is dropped.
        return OpenDevice(args.value(0).toString()).isEmpty();
    case LibadxId::kClose:
        CloseDevice();
        return {};
    default:
        // Unknown never returns, so control never falls off the end of the function.
        Unknown(dispId);
    }
}

QVariant TLibadxControl::Get(int dispId, const QVariantList &index)
{
    // The first index is read before the switch, so an unknown identifier with no index raises "an
    // index is missing" rather than "no member".
    const QVariant &i = IndexArgument(index, 0);
    switch (dispId) {
    case LibadxId::kAnalogIn:
        // The channel and the range come as two indices; a missing range raises.
        return AnalogIn(Channel(Libad4Channel::kAnalogIn, i), RangeArgument(IndexArgument(index, 1)));
    case LibadxId::kDigitalIn:
        return int32_t(DigitalIn(Channel(Libad4Channel::kDigital, i)));
    case LibadxId::kLineIn:
        // The line's level is answered as a boolean.
        return LineIn(Channel(Libad4Channel::kDigital, i), Line(IndexArgument(index, 1))) != 0;
    default:
        Unknown(dispId);
    }
}

void TLibadxControl::Put(int dispId, const QVariantList &index, const QVariant &value)
{
    const QVariant &i = IndexArgument(index, 0);
    switch (dispId) {
    case LibadxId::kAnalogOut:
        return AnalogOut(Channel(Libad4Channel::kAnalogOut, i), RangeArgument(IndexArgument(index, 1)), AnalogueArgument(value));
    case LibadxId::kDigitalOut:
        // The word goes through uint32_t, so -1 is sent as 0xFFFFFFFF.
        return DigitalOut(Channel(Libad4Channel::kDigital, i), uint32_t(WholeArgument(value)));
    case LibadxId::kLineOut:
        // Any value that QVariant converts to true sets the line to 1.
        return LineOut(Channel(Libad4Channel::kDigital, i), Line(IndexArgument(index, 1)), value.toBool() ? 1 : 0);
    case LibadxId::kDirection:
        return Direction(Channel(Libad4Channel::kDigital, i), uint32_t(WholeArgument(value)));
    default:
        Unknown(dispId);
    }
}

void TLibadxControl::SetProperty(const QString &name, const QVariant &) { Unknown(name); }

// --- meM-ADDA, USB-AD12, meM-ADfo ------------------------------------------------------------

QVariant TMemModuleControl::Call(int dispId, QVariantList &)
{
    // Refresh is accepted and does nothing further.
    if (dispId != ModuleId::kRefresh)
        Unknown(dispId);
    return {};
}

QVariant TMemModuleControl::Get(int dispId, const QVariantList &index)
{
    const QVariant &n = IndexArgument(index, 0);
    switch (dispId) {
    case ModuleId::kAnalogIn:
        // The modules always read and write in range 0.
        return AnalogIn(Channel(Libad4Channel::kAnalogIn, n), 0);
    case ModuleId::kDigitalIn:
        return int32_t(DigitalIn(Channel(Libad4Channel::kDigital, n)));
    default:
        Unknown(dispId);
    }
}

void TMemModuleControl::Put(int dispId, const QVariantList &index, const QVariant &value)
{
    const QVariant &n = IndexArgument(index, 0);
    switch (dispId) {
    case ModuleId::kAnalogOut:
        return AnalogOut(Channel(Libad4Channel::kAnalogOut, n), 0, AnalogueArgument(value));
    case ModuleId::kDigitalOut:
        return DigitalOut(Channel(Libad4Channel::kDigital, n), uint32_t(WholeArgument(value)));
    default:
        Unknown(dispId);
    }
}

void TMemModuleControl::SetProperty(const QString &name, const QVariant &)
{
    if (!IsSelectingProperty(name))
        Unknown(name);
}

// --- meM-PIO, USB-PIO --------------------------------------------------------------------------

QVariant TMemPioControl::Call(int dispId, QVariantList &)
{
    if (dispId != PioId::kRefresh)
        Unknown(dispId);
    return {};
}

QVariant TMemPioControl::Get(int dispId, const QVariantList &index)
{
    // PIO reads and writes only whole port words; the port number becomes the digital channel's
    // number.
    if (dispId != PioId::kPortIn)
        Unknown(dispId);
    return int32_t(DigitalIn(Channel(Libad4Channel::kDigital, IndexArgument(index, 0))));
}

void TMemPioControl::Put(int dispId, const QVariantList &index, const QVariant &value)
{
    if (dispId != PioId::kPortOut)
        Unknown(dispId);
    DigitalOut(Channel(Libad4Channel::kDigital, IndexArgument(index, 0)), uint32_t(WholeArgument(value)));
}

void TMemPioControl::SetProperty(const QString &name, const QVariant &value)
{
    const int direction = DirectionIndex(kPioDirections, name);
    if (direction < 0) {
        if (!IsSelectingProperty(name))
            Unknown(name);
        return;
    }
    // 0 input, 1 output.
    m_inputs[direction] = WholeArgument(value) == 0;
    if (IsOpen())
        SendDirection(direction < 2 ? direction + 1 : 3);
}

void TMemPioControl::Opened()
{
    // Ports 1 to 3 are sent, and SendDirection skips any port with nothing stored.
    for (int port = 1; port <= 3; ++port)
        SendDirection(port);
}

void TMemPioControl::Closed()
{
    for (std::optional<bool> &input : m_inputs)
        input.reset();
}

void TMemPioControl::SendDirection(int port) const
{
    if (port < 3) {
        // A port whose direction was never set is left as the library has it.
        if (const std::optional<bool> input = m_inputs[port - 1])
            Direction(Libad4Channel::kDigital | port, *input ? kWholePort : 0);
        return;
    }
    // Port C: bits 0 .. 3 its low half, 4 .. 7 its high half; a half not
    // set yet stays an input.
    if (!m_inputs[2] && !m_inputs[3])
        return;
    // Example: DirPort3L set to output and DirPort3H unset gives 0 for the low half and 0xF0 for
    // the high half, so the mask is 0xF0.
    const uint32_t mask = (m_inputs[2].value_or(true) ? 0x0Fu : 0u) | (m_inputs[3].value_or(true) ? 0xF0u : 0u);
    Direction(Libad4Channel::kDigital | 3, mask);
}

// --- PC16/PC20 ---------------------------------------------------------------------------------

namespace {

// Line 1 .. 32 of the card: its group 1 .. 4 and the line 1 .. 8 in it.
std::pair<int32_t, int32_t> PC20Line(const QVariant &line)
{
    const int64_t l = WholeArgument(line);
    if (l < 1 || l > 32)
        throw DispatchError("no such line");
    return {Libad4Channel::kDigital | int32_t((l - 1) / 8 + 1), int32_t((l - 1) % 8 + 1)};
}

} // namespace

// The PC20 control has no callable methods; every call raises.
QVariant TPC20Control::Call(int dispId, QVariantList &) { Unknown(dispId); }

QVariant TPC20Control::Get(int dispId, const QVariantList &index)
{
    const QVariant &n = IndexArgument(index, 0);
    switch (dispId) {
    case PC20Id::kAnalogIn:
        // Reads in the range last set by AnalogInRange, which is 0 until then.
        return double(AnalogIn(Channel(Libad4Channel::kAnalogIn, n), m_range));
    case PC20Id::kLine: {
        const auto [channel, line] = PC20Line(n);
        return int32_t(LineIn(channel, line));
    }
    default:
        Unknown(dispId);
    }
}

void TPC20Control::Put(int dispId, const QVariantList &index, const QVariant &value)
{
    const QVariant &n = IndexArgument(index, 0);
    switch (dispId) {
    case PC20Id::kAnalogOut:
        return AnalogOut(Channel(Libad4Channel::kAnalogOut, n), 0, AnalogueArgument(value));
    case PC20Id::kLine: {
        const auto [channel, line] = PC20Line(n);
        // Any non-zero whole number sets the line and 0 clears it; a fraction raises.
        return LineOut(channel, line, WholeArgument(value) != 0 ? 1 : 0);
    }
    default:
        Unknown(dispId);
    }
}

void TPC20Control::SetProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QLatin1String("AnalogInRange"), Qt::CaseInsensitive) == 0) {
        // The range is only stored here; no library call is made, and later AnalogIn reads use it.
        m_range = RangeArgument(value);
        return;
    }
    const int group = DirectionIndex(kPC20Directions, name);
    if (group < 0) {
        if (!IsSelectingProperty(name))
            Unknown(name);
        return;
    }
    // 1 output, 0 input.
    m_inputs[group] = WholeArgument(value) != 1;
    if (IsOpen())
        SendDirection(group);
}

void TPC20Control::Opened()
{
    for (int group = 0; group < 4; ++group)
        SendDirection(group);
}

void TPC20Control::Closed()
{
    // The range goes back to 0 at each stop, so a run has to set it again.
    m_range = 0;
    for (std::optional<bool> &input : m_inputs)
        input.reset();
}

void TPC20Control::SendDirection(int group) const
{
    if (const std::optional<bool> input = m_inputs[group])
        Direction(Libad4Channel::kDigital | (group + 1), *input ? kWholePort : 0);
}

// --- The factory -------------------------------------------------------------------------------

namespace BMCControls {

namespace {

bool SameClass(const QString &classId, const char *known) { return classId.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; }

std::unique_ptr<DispatchControl> MakeControl(const QString &classId)
{
    std::unique_ptr<DispatchControl> control;
    // Class names compare without case; an unknown class leaves control empty, and null is
    // returned.
    if (SameClass(classId, TLibadxManager::kControlClass))
        control = std::make_unique<TLibadxControl>();
    else if (SameClass(classId, TBMCMEMADDA::kControlClass) || SameClass(classId, TBMCMEMADFO::kControlClass))
        control = std::make_unique<TMemModuleControl>();
    else if (SameClass(classId, TBMCMEMPIO::kControlClass))
        control = std::make_unique<TMemPioControl>();
    else if (SameClass(classId, TBMC_PC20::kControlClass))
        control = std::make_unique<TPC20Control>();
    // A control stands for the library: without it there is none.
    if (control && !Libad4().Library.Loaded() && Libad4().Library.Locate().isEmpty())
        return nullptr;
    return control;
}

} // namespace

void Install()
{
    static bool added = false;
    // std::exchange answers the old flag, so only the first call adds the maker.
    if (std::exchange(added, true))
        return;
    DispatchControls::AddMaker(&MakeControl);
}

QString LibraryProblem()
{
    MakerLibrary &library = Libad4().Library;
    // Load is tried here, so asking for the problem can load the library.
    return library.Load() ? QString() : library.Problem();
}

QString UnopenedReason()
{
    const QString problem = LibraryProblem();
    // When the library loads, the remaining reason is that no such device was found.
    return problem.isEmpty() ? DeviceNotFoundText() : problem;
}

} // namespace BMCControls
