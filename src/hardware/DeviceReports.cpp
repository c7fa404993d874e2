/*
 * Builds the texts shown when devices cannot be opened, in the current language, and gathers the
 * reports of a start so that they appear in one message. Reports reach StartReports::Add; while a
 * Begin/End pair is open they collect in one static gathering, and the outermost End merges them
 * through UnopenedDevicesText, which groups devices by reason via ReportParagraphs, before handing
 * the text to RunMessages::Report.
 */
#include "hardware/DeviceReports.h"
#include "components/panel_io/RunMessages.h"
#include "core/files/FileErrors.h"
#include "core/text/LineBreaks.h"
#include "core/text/Sprachen.h"
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// A reason as it stands inside a sentence: on one line, without the full
// stop of a sentence of its own.
QString ReasonInSentence(const QString &reason)
{
    QString why = LineBreaks::OneLine(reason).trimmed();
    // Every trailing full stop goes after trimming, so "not found.. " becomes "not found" and the
    // enclosing sentence supplies its own.
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return why;
}

// The device and where it was sought, on one line.
QString DeviceAt(const QString &deviceName, const QString &where)
{
    const QString device = LineBreaks::OneLine(deviceName);
    // Without a place the device name stands alone; with one, "K8055" and "USB" give "K8055 at
    // USB" in English.
    return where.isEmpty() ? device
                           : Sprachen::Pick(QStringLiteral("%1 an %2"), QStringLiteral("%1 at %2"), QStringLiteral("%1 sur %2"))
                                 .arg(device, where);
}

QString OneReport(const UnopenedDevice &device)
{
    // A report with a text of its own is shown as it stands; otherwise its three parts are phrased
    // by UnopenedDeviceText.
    return device.whole.isEmpty() ? UnopenedDeviceText(device.deviceName, device.where, device.reason) : device.whole;
}

// A paragraph of the message of several reports: the devices that share a
// reason, or a text of its own.
struct ReportParagraph {
    QString whole;
    QString reason;
    QStringList devices;
};

std::vector<ReportParagraph> ReportParagraphs(const std::vector<UnopenedDevice> &devices)
{
    std::vector<ReportParagraph> paragraphs;
    for (const UnopenedDevice &d : devices) {
        if (!d.whole.isEmpty()) {
            // Identical whole texts are shown once, at the position where they first appeared.
            if (std::none_of(paragraphs.begin(), paragraphs.end(), [&](const ReportParagraph &p) { return p.whole == d.whole; }))
                paragraphs.push_back({d.whole, {}, {}});
            continue;
        }
        const QString reason = ReasonInSentence(d.reason);
        const QString line = DeviceAt(d.deviceName, d.where);
        // Devices are grouped by the cleaned reason, so "error code 3." and "error code 3" share
        // one paragraph; a whole-text paragraph never takes devices, even though its reason is
        // empty.
        const auto same = std::find_if(paragraphs.begin(), paragraphs.end(), [&](const ReportParagraph &p) {
            return p.whole.isEmpty() && p.reason == reason;
        });
        if (same == paragraphs.end())
            paragraphs.push_back({{}, reason, {line}});
        else if (!same->devices.contains(line))
            same->devices << line;
    }
    return paragraphs;
}

struct StartGathering {
    // Count of Begin calls not yet matched by End; reports gather while it is above zero.
    int depth = 0;
    std::vector<UnopenedDevice> devices;
};

StartGathering &TheStartGathering()
{
    static StartGathering gathering;
    return gathering;
}

} // namespace

QString UnopenedDeviceText(const QString &deviceName, const QString &where, const QString &reason)
{
    // A reason that is a sentence of its own loses its full stop inside the
    // brackets.
    const QString why = ReasonInSentence(reason);
    // An empty reason drops the brackets: with reason "" the English reads "the device cannot be
    // opened." before the closing sentence.
    const QString cannot = why.isEmpty()
                               ? Sprachen::Pick(QStringLiteral("Das Gerät lässt sich nicht öffnen."),
                                                QStringLiteral("the device cannot be opened."),
                                                QStringLiteral("impossible d'ouvrir l'appareil."))
                               : Sprachen::Pick(QStringLiteral("Das Gerät lässt sich nicht öffnen (%1)."),
                                                QStringLiteral("the device cannot be opened (%1)."),
                                                QStringLiteral("impossible d'ouvrir l'appareil (%1)."))
                                     .arg(why);
    const QString goesOn = Sprachen::Pick(QStringLiteral("Die Simulation läuft ohne das Gerät weiter."),
                                          QStringLiteral("The simulation goes on without it."),
                                          QStringLiteral("La simulation continue sans lui."));
    return Sprachen::Pick(QStringLiteral("%1: %2 %3"), QStringLiteral("%1: %2 %3"), QStringLiteral("%1 : %2 %3"))
        .arg(DeviceAt(deviceName, where), cannot, goesOn);
}

QString UnopenedDevicesText(const std::vector<UnopenedDevice> &devices)
{
    const std::vector<ReportParagraph> paragraphs = ReportParagraphs(devices);
    if (paragraphs.empty())
        return {};
    // One device (or the same one twice) reads as it always does.
    if (paragraphs.size() == 1 && (!paragraphs.front().whole.isEmpty() || paragraphs.front().devices.size() == 1))
        return OneReport(devices.front());
    QStringList text;
    // The shared heading appears only when at least one paragraph lists devices; a message made
    // only of whole texts goes without it.
    if (std::any_of(paragraphs.begin(), paragraphs.end(), [](const ReportParagraph &p) { return p.whole.isEmpty(); }))
        text << Sprachen::Pick(QStringLiteral("Diese Geräte lassen sich nicht öffnen; die Simulation läuft ohne sie weiter."),
                               QStringLiteral("These devices cannot be opened; the simulation goes on without them."),
                               QStringLiteral("Ces appareils ne peuvent pas être ouverts ; la simulation continue sans eux."));
    for (const ReportParagraph &p : paragraphs) {
        if (!p.whole.isEmpty()) {
            text << p.whole;
            continue;
        }
        // A paragraph's devices stand one per line, followed by a reason line unless the reason
        // came out empty.
        QString paragraph = p.devices.join(QLatin1Char('\n'));
        if (!p.reason.isEmpty())
            paragraph += QLatin1Char('\n') + Sprachen::Pick(QStringLiteral("Grund: %1."), QStringLiteral("Reason: %1."),
                                                            QStringLiteral("Raison : %1."))
                                                 .arg(p.reason);
        text << paragraph;
    }
    return text.join(QStringLiteral("\n\n"));
}

namespace StartReports {

void Begin() { ++TheStartGathering().depth; }

void End()
{
    StartGathering &gathering = TheStartGathering();
    // An End without a Begin does nothing and inner Ends only count down; only the outermost End
    // empties the gathering and reports.
    if (gathering.depth == 0 || --gathering.depth > 0)
        return;
    // The gathering is emptied before the message is shown, so the next start begins with no
    // leftover reports.
    const std::vector<UnopenedDevice> devices = std::exchange(gathering.devices, {});
    const QString text = UnopenedDevicesText(devices);
    if (!text.isEmpty())
        RunMessages::Report(text);
}

bool Gathering() { return TheStartGathering().depth > 0; }

void Add(const UnopenedDevice &device)
{
    if (Gathering())
        TheStartGathering().devices.push_back(device);
    else
        RunMessages::Report(OneReport(device));
}

} // namespace StartReports

QString DeviceNotFoundText()
{
    return Sprachen::Pick(QStringLiteral("kein solches Gerät gefunden"), QStringLiteral("no such device found"),
                          QStringLiteral("aucun appareil de ce type trouvé"));
}

QString LibraryErrorText(int code)
{
    return Sprachen::Pick(QStringLiteral("Fehlercode %1"), QStringLiteral("error code %1"),
                          QStringLiteral("code d'erreur %1"))
        .arg(code);
}

QString DeviceFileError(const QString &path, int errorNumber)
{
    // The path leads, then FileErrors' text for the number, as in "/dev/ttyUSB0: " followed by
    // that text.
    return path + QStringLiteral(": ") + FileErrors::Text(errorNumber);
}
